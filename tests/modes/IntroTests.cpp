// The intro over a small object of its own (the director's timeline given by each test,
// the skip button) on a world connection to a loopback server: a returning account goes
// to the castle at once; the skip confirmation pauses and resumes the timeline and the
// timer; the timer ends the intro at the first frame past the timeline's end plus a
// second; every way out before a character exists goes through character creation, the
// real screen from its scene, whose accepted reply loads the castle (a stand-in scene
// here) once; the timer stands still while creation is open; the timeline's
// BeginFirstBattle asks for a campaign battle with the active team.

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "LoopbackWorld.h"
#include "ModeScreenStart.h"
#include "hub/HubComponents.h"
#include "login/LoginComponents.h"
#include "login/UISystemCharacterCreate.h"
#include "model/AccountInfo.h"
#include "model/TeamInstance.h"
#include "net/NetReader.h"
#include "net/PlayerMessage.h"
#include "net/ServerRequest.h"
#include "platform/Button.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/SceneManager.h"
#include "platform/Timeline.h"
#include "platform/TimelinePlayer.h"
#include "state/LocalPlayer.h"
#include "state/LocalPlayerTestAccess.h"
#include "support/TempFolder.h"
#include "support/TestServer.h"
#include "support/WorldLink.h"
#include "tutorial/Intro.h"
#include "ui/framework/ScreenFixture.h"
#include "ui/framework/UISystemPopupBox.h"

namespace intro_tests {

constexpr int64_t kNow = 1'800'000'000;
constexpr const char* kCastleLoad = "castle session: from Login to Nothing";
using Save = std::pair<int32_t, int32_t>;
using Saves = std::vector<Save>;

void RegisterIntroScreens() {
  RegisterLoginComponents();
  Intro::Register();
}

class IntroTest : public ScreenTest, protected LoopbackWorld {
 protected:
  IntroTest() : LoopbackWorld(kNow) {
    StartModeScreens(mClock, kNow, &RegisterIntroScreens,
                     "ok=OK\ncancel=Cancel\nintro_skip_confirm=Skip the story?\nintro_skip=Skip\n");
    // Character creation's own scene; the castle is a stand-in: the intro's part ends
    // when it asks for it.
    std::filesystem::copy_file(GAME_SOURCE_DIR "/data/Scenes/CharacterCreate.json",
                               mScenes.path() + "/CharacterCreate.json");
    std::ofstream(mScenes.path() + "/Castle.json") << R"({"roots": [{"name": "CastleStandIn"}]})";
    SceneManager::SetSceneRoot(mScenes.path());
    LocalPlayer::Clear();
    ServerRequest::SetInputBlocker([](PlayerMessage, bool, float) {});
  }
  void SetUp() override {
    test_support::ConnectWorld(mServer, mWorld, mClient);
    Step();
  }
  ~IntroTest() override { DisconnectAndForget(); }

  static DataStructure::AccountInfo& Account() { return LocalPlayerTestAccess::account(); }

  // The intro object with its director playing a timeline of `duration` seconds and the
  // signals given; it starts in the next step.
  Intro* Build(double duration, std::vector<TimelineSignal> signals = {}) {
    GameObject* root = GameObject::Create("Intro");
    TimelinePlayer* director = GameObject::Create("Director", root)->AddComponent<TimelinePlayer>();
    director->SetTimeline(std::make_shared<Timeline>("TestIntro", duration, std::move(signals)));
    GameObject* skip = GameObject::Create("ButtonSkip", GameObject::Create("Canvas", root));
    mSkip = skip->AddComponent<Button>();
    return root->AddComponent<Intro>();
  }
  void TapSkip() {
    mSkip->onClick().Invoke();
    Step();
  }

  // The tutorial saves (PlayerUpdateGuideStep) and the battle starts' bodies sent since
  // the last look.
  struct Sent {
    Saves saves;
    std::vector<std::pair<int16_t, int16_t>> battleStarts;  // mode, team
  };
  Sent SentSinceLastLook() {
    Sent sent;
    for (const ReceivedFrame& frame : test_support::SentSinceLastLook(mWorld, *mClient)) {
      NetReader reader(frame.body());
      if (frame.id == static_cast<uint16_t>(PlayerMessage::PlayerUpdateGuideStep)) {
        const int32_t step = reader.ReadI32();
        sent.saves.emplace_back(step, reader.ReadI32());
      } else if (frame.id == static_cast<uint16_t>(PlayerMessage::BattleStart)) {
        const int16_t mode = reader.ReadI16();
        sent.battleStarts.emplace_back(mode, reader.ReadI16());
      }
    }
    return sent;
  }
  int CastleLoads() const {
    int loads = 0;
    for (const LogCapture::Entry& entry : mLog.Entries()) loads += entry.message.find(kCastleLoad) != std::string::npos;
    return loads;
  }
  static bool CreationOpen() { return UISystem::Get<UISystemCharacterCreate>() != nullptr; }
  // The server accepts the character: character creation's success.
  void AcceptCharacter() {
    test_support::PushFrames(
        mWorld, *mClient,
        {TestFrame(static_cast<uint16_t>(PlayerMessage::CharacterCreate)).I32(0).Utf16(u"Ann").I16(1)},
        [this] { Step(); });
  }

  TempFolder mScenes{"intro-scenes"};
  LogCapture mLog;
  Button* mSkip = nullptr;
};

// An account already in the tutorial never sees the intro: the castle loads at once,
// and step 1, sub-step 2 is saved only when the account is not that far yet.
TEST_F(IntroTest, AReturningAccountGoesToTheCastleAtOnceAndProgressIsNeverLowered) {
  struct Case {
    int32_t step, subStep;
    Saves saved;
  };
  for (const Case& c : {Case{1, 0, {{1, 2}}}, Case{1, 1, {{1, 2}}}, Case{1, 2, {}}, Case{1, 7, {}}, Case{5, 0, {}}}) {
    SCOPED_TRACE(testing::Message() << "saved at " << c.step << ", " << c.subStep);
    mLog.Clear();
    Account().mGuideStep = c.step;
    Account().mSubGuideStep = c.subStep;
    Intro* intro = Build(10.0, {{0.0, "CreateCharacter", {}}});
    Step();
    EXPECT_TRUE(intro->introEnd());
    EXPECT_TRUE(intro->atSkipDecision());
    EXPECT_EQ(intro->director()->state(), TimelinePlayer::State::Stopped) << "the timeline never plays";
    EXPECT_EQ(SentSinceLastLook().saves, c.saved);
    Step(2);
    EXPECT_EQ(CastleLoads(), 1);
    EXPECT_FALSE(CreationOpen());
  }
}

// Cancelling the confirmation resumes the timeline where it paused, and the time the
// question stood open is counted neither by the timeline nor by the timer.
TEST_F(IntroTest, CancellingTheSkipResumesTheTimelineAndThePausedTimeIsNotCounted) {
  Intro* intro = Build(4.0);
  Step(10);
  const double paused = intro->director()->time();
  const float timer = intro->timer();
  EXPECT_NEAR(paused, 1.0, 1e-4);
  TapSkip();
  EXPECT_EQ(PopupText(), "Skip the story?");
  EXPECT_TRUE(intro->atSkipDecision());
  Step(100);  // ten seconds with the question open, past the timeline's end and its grace
  EXPECT_EQ(intro->director()->time(), paused);
  EXPECT_EQ(intro->timer(), timer);
  EXPECT_FALSE(intro->introEnd());

  TapPopup("ButtonCancel");  // steps past the box's linger
  EXPECT_FALSE(intro->atSkipDecision());
  EXPECT_EQ(intro->director()->state(), TimelinePlayer::State::Playing);
  const double played = intro->director()->time() - paused;
  EXPECT_GT(played, 0.0);
  EXPECT_NEAR(intro->timer() - timer, played, 1e-3) << "timer and timeline go on together";
  EXPECT_FALSE(intro->introEnd());
  EXPECT_TRUE(SentSinceLastLook().saves.empty());
}

// With 0.25 s frames the timer reads exact sums: a timeline of d seconds ends the intro in
// the first frame whose timer exceeds d + 1, not in the one that reaches it. The new
// account's intro then opens character creation.
TEST_F(IntroTest, TheTimerEndsTheIntroAtTheFirstFramePastTheTimelinePlusOneSecond) {
  for (double d : {0.0, 2.0, 3.5}) {
    SCOPED_TRACE(testing::Message() << "duration " << d);
    LocalPlayer::UpdateGuideStep(0, 0);  // a new account each time
    Intro* intro = Build(d);
    const int reaching = static_cast<int>((d + Intro::kEndGrace) / 0.25);
    Step(reaching, 0.25f);
    EXPECT_FLOAT_EQ(intro->timer(), static_cast<float>(d + Intro::kEndGrace));
    EXPECT_FALSE(intro->introEnd());
    Step(1, 0.25f);
    EXPECT_TRUE(intro->introEnd());
    EXPECT_TRUE(intro->characterCreationOpen());
    Object::Destroy(&intro->gameObject());
    if (UISystemCharacterCreate* screen = UISystem::Get<UISystemCharacterCreate>()) screen->Close(0.0f);
    Step(2);
    (void)SentSinceLastLook();
  }
}

// Every way out of the intro before the character exists (the confirmed skip, the
// timeline's End before its CreateCharacter, the timer) opens character creation, never
// the castle; the character's acceptance then loads the castle, once, saved at (1, 2).
TEST_F(IntroTest, EveryExitBeforeTheCharacterExistsGoesThroughCharacterCreation) {
  enum class Exit { Skip, End, Timer };
  for (Exit exit : {Exit::Skip, Exit::End, Exit::Timer}) {
    SCOPED_TRACE(testing::Message() << "exit " << static_cast<int>(exit));
    mLog.Clear();
    std::vector<TimelineSignal> signals = {{3.0, "CreateCharacter", {}}};
    if (exit == Exit::End) signals.push_back({0.5, "End", {}});
    Intro* intro = Build(exit == Exit::Timer ? 0.0 : 3.0, signals);
    Step(2);
    if (exit == Exit::Skip) {
      TapSkip();
      TapPopup("ButtonOK");
    } else {
      Step(15);
    }
    EXPECT_TRUE(intro->introEnd());
    EXPECT_TRUE(CreationOpen());
    EXPECT_EQ(CastleLoads(), 0) << "no castle without a character";
    EXPECT_EQ(SentSinceLastLook().saves, (Saves{{1, 1}}));

    // Long past the timeline: the timer does not end the intro again, nor the timeline's
    // own CreateCharacter open a second creation.
    Step(60);
    EXPECT_EQ(CastleLoads(), 0);
    EXPECT_TRUE(SentSinceLastLook().saves.empty());

    AcceptCharacter();
    Step(2);
    EXPECT_EQ(CastleLoads(), 1);
    EXPECT_EQ(SentSinceLastLook().saves, (Saves{{1, 2}}));
    Step(2);
    EXPECT_FALSE(CreationOpen());
    // The stand-in castle replaced the scenes; the next case starts afresh.
    LocalPlayer::UpdateGuideStep(0, 0);
  }
}

// The timeline opens character creation before its end: the timer stands still while the
// player makes the character (it would load the castle with none made), and the
// character's acceptance loads the castle.
TEST_F(IntroTest, TheTimerStandsStillWhileCharacterCreationIsOpen) {
  Intro* intro = Build(1.0, {{0.5, "CreateCharacter", {}}});
  Step(8);
  EXPECT_TRUE(CreationOpen());
  EXPECT_EQ(SentSinceLastLook().saves, (Saves{{1, 1}}));
  const float timer = intro->timer();
  EXPECT_LT(timer, 1.0f);
  Step(100);
  EXPECT_EQ(intro->timer(), timer);
  EXPECT_FALSE(intro->introEnd());
  EXPECT_EQ(CastleLoads(), 0);
  AcceptCharacter();
  Step(2);
  EXPECT_EQ(CastleLoads(), 1);
  EXPECT_EQ(SentSinceLastLook().saves, (Saves{{1, 2}}));
}

// Once the castle is asked for, nothing asks for it again: neither the timeline's End and
// CreateCharacter, nor a skip, nor LoadCastle itself, in the frames before the castle
// replaces the intro; the tutorial is saved once.
TEST_F(IntroTest, TheCastleLoadsOnce) {
  Account().mGuideStep = 1;
  Intro* intro = Build(5.0);
  Step();
  intro->End();
  intro->OnButtonSkip();
  intro->OnSkipDecision(true);
  intro->LoadCastle();
  intro->CreateCharacter();
  EXPECT_EQ(UISystem::Get<UISystemPopupBox>(), nullptr) << "no skip question while the intro is left";
  Step(3);
  EXPECT_EQ(CastleLoads(), 1);
  EXPECT_FALSE(CreationOpen());
  EXPECT_EQ(SentSinceLastLook().saves, (Saves{{1, 2}}));
}

// The timeline's BeginFirstBattle asks for a campaign battle (mode 0) with the active team;
// nothing else happens until the server answers.
TEST_F(IntroTest, BeginFirstBattleAsksForACampaignBattleWithTheActiveTeam) {
  Intro* intro = Build(5.0, {{0.2, "BeginFirstBattle", {}}});
  Step(4);
  const Sent sent = SentSinceLastLook();
  EXPECT_EQ(sent.battleStarts, (std::vector<std::pair<int16_t, int16_t>>{{0, LocalPlayer::activeTeam().mID}}));
  EXPECT_TRUE(sent.saves.empty());
  EXPECT_FALSE(intro->introEnd());
  EXPECT_EQ(CastleLoads(), 0);
}

}  // namespace intro_tests
