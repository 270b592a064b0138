// The castle session and its start-of-session popup chain: a known account's login
// reaching the castle, the chain's order after a login (the 1.2 s wait, the fade, the
// bulletin past the opening tutorial steps, then the destination), a return from a
// battle, and leaving the castle.

#include <string>
#include <vector>

#include "core/TimerEvents.h"
#include "hub/UISystemBulletin.h"
#include "login/CastleRoadFixture.h"
#include "platform/Time.h"
#include "ui/framework/UIStatics.h"
#include "ui/framework/UISystemFade.h"
#include "ui/framework/UISystemInputBlocker.h"

namespace {

using From = CastleSession::FromSessionType;
using To = CastleSession::ToDestinationType;
using Starts = std::vector<SessionStartProbe::Start>;

class CastleSessionTest : public CastleRoadFixture {
 protected:
  // Index of the first log line holding the text, -1 when none.
  int LogIndexOf(std::string_view text) const {
    const std::vector<LogCapture::Entry> entries = log.Entries();
    for (size_t i = 0; i < entries.size(); ++i)
      if (entries[i].message.find(text) != std::string::npos) return static_cast<int>(i);
    return -1;
  }
  // Loads the castle and runs the frame in which its session starts.
  void EnterCastle(From from, To toDest) {
    CastleSession::Load(from, toDest);
    Step();
  }
};

TEST_F(CastleSessionTest, KnownAccountReachesTheCastleAndTheBulletinWaitsForTheFade) {
  (void)LogIn("{mGuideStep=5}");
  StepUntil([&] { return !probe->starts.empty(); });
  EXPECT_EQ(probe->starts, (Starts{{From::Login, To::Nothing}}));
  EXPECT_NE(CastleSession::persistentRoot(), nullptr);
  EXPECT_EQ(CastleSession::from(), From::Nothing) << "the origin is raised once and forgotten";
  EXPECT_TRUE(worldProxy.connected());
  ASSERT_NE(UIStatics::mainCanvas(), nullptr) << "the castle's screens get the castle's canvas";

  // The login's loading fade stays until the hub closes it, 1.2 s of game time after
  // its start; the chain waits for it.
  const float entered = Time::time();
  ASSERT_NE(UISystem::Get<UISystemFade>(), nullptr);
  StepUntil([&] { return !UISystemFade::loading() && UISystem::Get<UISystemFade>() == nullptr; });
  EXPECT_GE(Time::time() - entered, 1.2f - 1e-3f) << "the hub holds the fade 1.2 s";
  EXPECT_EQ(bulletinRequests(), 0);
  StepUntil([&] { return bulletinRequests() == 1; });
  StepUntil([&] { return UISystem::Get<UISystemBulletin>() != nullptr; });
  EXPECT_EQ(UISystemInputBlocker::openCount(), 0) << "the bulletin's blocker closes";
  EXPECT_EQ(probe->starts.size(), 1u);
}

TEST_F(CastleSessionTest, BulletinOnlyPastTheOpeningGuideSteps) {
  struct Case {
    int32_t guideStep;
    int expectedRequests;
  };
  int requests = 0;
  for (const Case& c : {Case{0, 0}, Case{1, 0}, Case{2, 1}, Case{99, 1}}) {
    SCOPED_TRACE(c.guideStep);
    LocalPlayer::UpdateGuideStep(c.guideStep, 0);
    EnterCastle(From::Login, To::Nothing);
    Step(10);
    EXPECT_EQ(bulletinRequests(), requests) << "nothing before 1.2 s of game time";
    Step(10);
    requests += c.expectedRequests;
    EXPECT_EQ(bulletinRequests(), requests);
  }
}

TEST_F(CastleSessionTest, AfterALoginTheDestinationFollowsTheBulletinWhateverItsOutcome) {
  LocalPlayer::UpdateGuideStep(5, 0);
  struct Case {
    int status;
    std::string body;
    bool popup;
  };
  for (const Case& c : {Case{200, "[Notice]\nHello", true}, Case{500, "down", false}, Case{200, "", false}}) {
    SCOPED_TRACE(c.status);
    log.Clear();
    bulletinStatus = c.status;
    bulletinBody = c.body;
    EnterCastle(From::Login, To::Summon);
    bool popup = false;
    StepUntil([&] {
      // The destination waits for the bulletin to close.
      if (UISystemBulletin* bulletin = UISystem::Get<UISystemBulletin>(); bulletin && !bulletin->closing()) {
        EXPECT_LT(LogIndexOf("UISystemSummon"), 0) << "the bulletin comes first";
        popup = true;
        bulletin->OnButtonOK();
      }
      return LogIndexOf("UISystemSummon is not in this build") >= 0;
    });
    EXPECT_EQ(popup, c.popup);
    EXPECT_EQ(UISystemInputBlocker::openCount(), 0);
  }
}

TEST_F(CastleSessionTest, ReturnFromABattleGoesToTheDestinationInTheSameFrame) {
  LocalPlayer::UpdateGuideStep(5, 0);
  // A castle scene loaded any other way raises nothing.
  SceneManager::LoadScene(CastleSession::kSceneName, LoadSceneMode::Single);
  Step(3);
  EXPECT_TRUE(probe->starts.empty());

  // Of two loads before the scene starts, the second wins.
  CastleSession::Load(From::Battle, To::Barracks);
  EnterCastle(From::Battle, To::Summon);
  EXPECT_EQ(probe->starts, (Starts{{From::Battle, To::Summon}}));
  EXPECT_GE(LogIndexOf("UISystemSummon is not in this build"), 0);
  EXPECT_LT(LogIndexOf("UISystemBarracks"), 0);

  // Each destination is its go-to action; the barracks opens through the castle's
  // navigation tray.
  struct Case {
    To toDest;
    const char* logged;  // null: the chain opens nothing
  };
  for (const Case& c : {Case{To::Barracks, "UISystemBarracks is not in this build"},
                        Case{To::Shop, "UISystemMerchant is not in this build"},
                        Case{To::Xarena, "UISystemXarena is not in this build"}, Case{To::BattleEntrance, nullptr},
                        Case{static_cast<To>(42), nullptr}}) {
    SCOPED_TRACE(static_cast<int>(c.toDest));
    log.Clear();
    EnterCastle(From::Realm, c.toDest);
    EXPECT_EQ(LogIndexOf("castle destination") >= 0, c.logged != nullptr);
    if (c.logged) {
      EXPECT_GE(LogIndexOf(c.logged), 0);
    }
  }
  Step(30);
  EXPECT_EQ(bulletinRequests(), 0) << "only a login start fetches the bulletin";
}

TEST_F(CastleSessionTest, LeavingTheCastleDropsTheSessionAndEveryPendingTimer) {
  // The logout's step and the login's restart both leave through CastleSession::Exit.
  const std::vector<std::function<void()>> exits = {[] { ClientSession().ExitCastleSession(); },
                                                    [] { LoginHooks::ExitCastleSession(); }};
  for (const std::function<void()>& exit : exits) {
    EnterCastle(From::Battle, To::Nothing);
    ASSERT_NE(CastleSession::persistentRoot(), nullptr);
    Ref<GameObject> root(CastleSession::persistentRoot());
    int fired = 0;
    TimerEvents::Add(
        1.0f, [&fired] { ++fired; }, true);
    exit();
    EXPECT_EQ(CastleSession::persistentRoot(), nullptr);
    Step(20);
    EXPECT_EQ(fired, 0);
    EXPECT_EQ(root.Get(), nullptr) << "the session object is destroyed";
  }
  // Without a session only the timers go.
  int fired = 0;
  TimerEvents::Add(
      1.0f, [&fired] { ++fired; }, true);
  CastleSession::Exit();
  Step(20);
  EXPECT_EQ(fired, 0);
}

}  // namespace
