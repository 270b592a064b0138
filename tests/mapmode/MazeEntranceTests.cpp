// The Maze entrance built from its scene over the sample tables, on a world connection to
// a loopback server that records what it sends: the save sync of its preparation, the
// season line, the ticket lines with their one refresh per opening, the participate
// checks in their order and the waits for the server that end after a limit.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "MapEntranceBeginFixture.h"
#include "MazeCacheFrames.h"
#include "RealmMarkersFixture.h"
#include "core/Events.h"
#include "hub/CastleSession.h"
#include "mapmode/maze/MazeModeComponents.h"
#include "mapmode/maze/UISystemMazeEntrance.h"
#include "model/PawnInstance.h"
#include "platform/Button.h"
#include "platform/Scene.h"
#include "platform/SceneManager.h"
#include "state/LocalMaze.h"
#include "state/LocalPlayerTestAccess.h"
#include "tables/AccountLevelTable.h"
#include "ui/framework/RegisteredScreen.h"
#include "ui/widgets/UISystemTray.h"

namespace maze_entrance_tests {

// The sync the client sends and the save that answers it share id 7101, so a test counts this id
// among the sent frames and delivers the reply under the same one. The load of the battle works
// alike: 7102 goes out as the request and comes back as the reply.
constexpr uint16_t kMazeSaveUpdate = 7101;
constexpr uint16_t kMazeLoadBattle = 7102;
constexpr uint16_t kSyncTicketRefresh = 1167;

// The Maze save as the server's 7101 sends it, its season from start to end.
void DeliverSave(int64_t start, int64_t end) { maze_frames::DeliverSave(102, 102, start, end); }

// Much of what these tests touch is global: the Maze cache, the account, the registered screen
// shows and row 1 of the account level table. The constructor clears or copies these and the
// destructor clears them or puts them back, so a capacity set to 0 in one test does not reach the
// next.
class MazeEntranceTest : public RealmMarkersTest {
 protected:
  MazeEntranceTest() {
    RegisterMazeModeComponents();
    LocalMaze::Clear();
    // The texts differ from one another so that a popup's text alone tells which check raised it.
    Localization::Load(
        "ok=OK\ncancel=Cancel\nexplore_duration=Ends in {0}\nexplore_postseason=Over\nrealm_ticket_refresh=Refill {0}\n"
        "explore_season_ended=Season ended\nmaze_entrance_timeout=No answer\nbarracks_capacity_overflow=Barracks full\n"
        "gear_capacity_overflow=Gear full\nscroll_capacity_overflow=Scrolls full\ngem_capacity_overflow=Gems full\n"
        "purchase_ticket_not_usedout=Tickets left\npurchase_ticket_over_purchase=No more\n");
    (void)GameObject::Create("Caches")->AddComponent<LocalPlayer>();
    LocalPlayer::Clear();
    // Level 1 matches the row LevelRow() returns, so the capacities a test writes there are the
    // ones that apply to this account.
    Account().mLevel = 1;
    // Has to be taken before the recorders below replace the shows. They capture this fixture, so
    // they must not stay registered after it is gone.
    mSavedShows = RegisteredScreen::SaveShows();
    for (const char* type : {"UISystemBarracksFullPopup", "UISystemPurchaseTicketPopup", "UISystemRealmShop",
                             "UISystemRealmPassport", "UISystemRealmLeaderboard", "UISystemRealmTalentViewer"})
      RegisteredScreen::RegisterShow(type, [this, name = std::string(type)](const RegisteredScreen::ShowArguments& a) {
        // An opened screen is noted as its name and first value, for example
        // "UISystemBarracksFullPopup:1", in the order of opening.
        mOpened.push_back(name + ":" + std::to_string(a.value0));
      });
    mSavedLevel = LevelRow();
  }
  ~MazeEntranceTest() override {
    LevelRow() = mSavedLevel;
    RegisteredScreen::RestoreShows(mSavedShows);
    LocalMaze::Clear();
    LocalPlayer::Clear();
  }

  static DataStructure::AccountInfo& Account() { return LocalPlayerTestAccess::account(); }
  // A reference into the loaded table, not a copy: a write changes the row until the saved copy is
  // assigned back. Row 1 has to exist in the sample table.
  static AccountLevelTable::Data& LevelRow() { return *AccountLevelTable::Get(1); }
  // With the barracks capacity set to 0, this one hero is enough to make the barracks full.
  static void AddHero() {
    DataStructure::PawnInstance pawn;
    pawn.mID = LocalPlayer::NextPawnID();
    pawn.mKind = 101;
    pawn.mRarity = 1;
    pawn.mLevel = 1;
    (void)LocalPlayer::AddPawn(pawn);
  }

  // The scene, stepped until its start sequence is over: the save the server answers the
  // preparation's sync with (a save current beforehand asks for nothing).
  UISystemMazeEntrance* OpenEntrance(int64_t start = kNow - 100, int64_t end = kNow + 86400) {
    (void)SceneManager::LoadScene("MazeEntrance", LoadSceneMode::Additive);
    // These frames bring the scene to the point where its preparation waits for the save. The
    // delivery that follows ends that wait, and the 30 frames after it let the rest of the start
    // sequence run.
    Step(5);
    DeliverSave(start, end);
    Step(30);
    UISystemMazeEntrance* entrance = UISystem::Get<UISystemMazeEntrance>();
    // EXPECT rather than ASSERT, because a fatal assertion cannot be used in a function that
    // returns a value. A failure here does not stop the caller, which is why the tests check the
    // returned pointer themselves.
    EXPECT_TRUE(entrance && entrance->postInitFinish());
    return entrance;
  }

  RegisteredScreen::SavedShows mSavedShows;
  std::vector<std::string> mOpened;
  AccountLevelTable::Data mSavedLevel;
};

// ---- Preparation and the season line ----------------------------------------------------

TEST_F(MazeEntranceTest, ThePreparationAsksForTheSaveAndOpensOnItsReply) {
  Connect();
  SceneManager::LoadScene("MazeEntrance", LoadSceneMode::Additive);
  // The scene is loaded by hand, since OpenEntrance would deliver the save itself and the state
  // between request and reply could not be seen.
  Step(5);
  UISystemMazeEntrance* entrance = UISystem::Get<UISystemMazeEntrance>();
  ASSERT_NE(entrance, nullptr);
  EXPECT_FALSE(entrance->postInitFinish()) << "waiting for the save";
  EXPECT_EQ(Count(SentIds(), kMazeSaveUpdate), 1);
  DeliverSave(kNow - 100, kNow + 7200);
  Step(30);
  EXPECT_TRUE(entrance->postInitFinish());
  EXPECT_FALSE(entrance->syncGaveUp());
  // A match of rfind at position 0 is a test for the prefix, so the remaining time after it may
  // have any form.
  EXPECT_EQ(TextAt(&entrance->gameObject(), "Status").rfind("Ends in ", 0), 0u)
      << TextAt(&entrance->gameObject(), "Status");
  EXPECT_FALSE(Shown(&entrance->gameObject(), "ButtonGuide"));
}

TEST_F(MazeEntranceTest, ASaveThatNeverComesEndsTheWaitAfterTenSecondsAndTheScreenStillOpens) {
  Connect();
  SceneManager::LoadScene("MazeEntrance", LoadSceneMode::Additive);
  Step(5);
  UISystemMazeEntrance* entrance = UISystem::Get<UISystemMazeEntrance>();
  ASSERT_NE(entrance, nullptr);
  // The two advances bracket the limit: one second short of it nothing is shown, and two seconds
  // more pass it by one.
  Advance(UISystemMazeEntrance::syncWaitLimit - 1.0);
  EXPECT_EQ(Popup(), nullptr);
  Advance(2.0);
  EXPECT_TRUE(entrance->syncGaveUp());
  EXPECT_EQ(PopupText(), "No answer");
  Step(30);
  EXPECT_TRUE(entrance->postInitFinish());
  // Without a save the season counts as over.
  EXPECT_EQ(TextAt(&entrance->gameObject(), "Status"), "Over");
  EXPECT_FALSE(Interactable(entrance, "ButtonLayout/ButtonParticipate"));
}

TEST_F(MazeEntranceTest, TheSeasonLineFollowsTheSavesEndAndLocksParticipationAtItsEnd) {
  Connect();
  struct Case {
    int64_t end;
    bool open;
  };
  // One second left still counts; none, or a save with no end, is over.
  for (const Case& c : {Case{kNow + 1, true}, Case{kNow, false}, Case{0, false}}) {
    SCOPED_TRACE(c.end);
    // The case without an end gets a start of 0 as well, a save with no season in it. The other
    // two seasons began 100 seconds ago.
    UISystemMazeEntrance* entrance = OpenEntrance(c.end == 0 ? 0 : kNow - 100, c.end);
    ASSERT_NE(entrance, nullptr);
    const std::string status = TextAt(&entrance->gameObject(), "Status");
    EXPECT_EQ(status.rfind(c.open ? "Ends in " : "Over", 0), 0u) << status;
    EXPECT_EQ(Interactable(entrance, "ButtonLayout/ButtonParticipate"), c.open);
    if (!c.open) {
      // A later save moving the end forward opens it again on the next tick.
      DeliverSave(kNow - 100, kNow + 600);
      // The screen stays open here, so the button can change only through the entrance's own
      // repeated look at the cache, and these frames give it time for one.
      Step(70);
      EXPECT_TRUE(Interactable(entrance, "ButtonLayout/ButtonParticipate"));
    }
    // UISystem::Get finds a screen by its type, so the old entrance must be gone before the next
    // case opens its own.
    Object::DestroyImmediate(&entrance->gameObject());
    Step(1);
  }
}

// ---- Tickets ----------------------------------------------------------------------------

TEST_F(MazeEntranceTest, APassedRefillTimeAsksForTheTicketsOncePerOpening) {
  Connect();
  // A save that is current before the scene loads lets the preparation skip its sync, which the
  // count of 0 for 7101 below confirms.
  DeliverSave(kNow - 100, kNow + 86400);
  Account().mRealmTicketCount = 2;
  Account().mRefreshTicketTimeStamp = kNow - 5;
  // Nothing answers the refresh, so the refill time is still past at the second opening. That
  // opening has to ask again, which shows that the limit of one request belongs to the screen and
  // not to the account.
  for (int opening = 0; opening < 2; ++opening) {
    SCOPED_TRACE(opening);
    UISystemMazeEntrance* entrance = OpenEntrance();
    ASSERT_NE(entrance, nullptr);
    // Long enough for a request repeated on every tick to show up as a count above 1.
    Advance(30.0);
    EXPECT_EQ(TextAt(&entrance->gameObject(), "RealmTicket/Label"),
              "2/" + std::to_string(UISystemMazeEntrance::MaxTicketCount()));
    const std::vector<uint16_t> sent = SentIds();
    EXPECT_EQ(Count(sent, kSyncTicketRefresh), 1) << "however long the screen stays";
    EXPECT_EQ(Count(sent, kMazeSaveUpdate), 0) << "the save was current";
    EXPECT_TRUE(entrance->requestRefresh());
    Object::DestroyImmediate(&entrance->gameObject());
    Step(1);
  }
}

TEST_F(MazeEntranceTest, ARefillAheadCountsDownAndAsksNothing) {
  Connect();
  DeliverSave(kNow - 100, kNow + 86400);
  Account().mRefreshTicketTimeStamp = kNow + 3600;
  UISystemMazeEntrance* entrance = OpenEntrance();
  ASSERT_NE(entrance, nullptr);
  Advance(5.0);
  EXPECT_EQ(TextAt(&entrance->gameObject(), "RealmTicket/Status").rfind("Refill ", 0), 0u);
  EXPECT_EQ(Count(SentIds(), kSyncTicketRefresh), 0);
}

TEST_F(MazeEntranceTest, TheTicketIconSellsATicketOnlyWhenUsedUpAndWithinTheVipAllowance) {
  DeliverSave(kNow - 100, kNow + 86400);
  Account().mRefreshTicketTimeStamp = kNow + 3600;
  UISystemMazeEntrance* entrance = OpenEntrance();
  ASSERT_NE(entrance, nullptr);
  // The realm ticket's use is bit 2 of the record, value 4. The second case sets bit 1, value 2,
  // which leaves the realm ticket unused and so gives the same answer as an empty record.
  constexpr int16_t kRealmTicketUsed = 1 << 2;
  struct Case {
    int16_t used;
    int16_t purchases;
    std::string popup;
  };
  for (const Case& c : {Case{0, 0, "Tickets left"}, Case{1 << 1, 0, "Tickets left"},
                        Case{kRealmTicketUsed, 99, "No more"}, Case{kRealmTicketUsed, 0, "<no popup>"}}) {
    SCOPED_TRACE(c.popup);
    mOpened.clear();
    Account().mUsedTicketRecord = c.used;
    Account().mRealmTicketPurchaseCount = c.purchases;
    entrance->OnButtonPurchaseTicket();
    Step(2);
    EXPECT_EQ(PopupText(), c.popup);
    // An open popup would still be there for the next case, whose PopupText() has to read its own.
    if (Popup()) (void)TapPopup("ButtonOK");
    // The allowance of the sample VIP table at level 0 decides the last case.
    if (c.popup == "<no popup>") {
      EXPECT_EQ(mOpened, std::vector<std::string>{"UISystemPurchaseTicketPopup:2"});
    } else {
      EXPECT_TRUE(mOpened.empty());
    }
  }
}

// ---- Participate ------------------------------------------------------------------------

TEST_F(MazeEntranceTest, ParticipateChecksTheBarracksThenGearScrollsGemsThenTheSeasonAndSendsOnlyThen) {
  Connect();
  AddHero();
  struct Case {
    const char* name;
    std::function<void()> arrange;
    std::string popup;
    bool withCancel;
    std::vector<std::string> opened;
    bool sends;
  };
  // Builds a step that runs later, so the flags are captured by copy; the parameters no longer
  // exist when it is called. A capacity of 0 counts as full even for gear, scrolls and gems, of
  // which the test adds none.
  const auto full = [](bool barracks, bool gear, bool scrolls, bool gems) {
    return [=] {
      if (barracks) LevelRow().mBarracksCapacity = 0;
      if (gear) LevelRow().mGearCapacity = 0;
      if (scrolls) LevelRow().mSkillScrollCapacity = 0;
      if (gems) LevelRow().mGemCapacity = 0;
    };
  };
  // Declared outside the table because the season case changes it through a reference.
  int64_t start = kNow - 100;
  const std::vector<Case> cases = {
      {"a full barracks before everything",
       full(true, true, true, true),
       "<no popup>",
       false,
       {"UISystemBarracksFullPopup:1"},
       false},
      {"gear before scrolls and gems", full(false, true, true, true), "Gear full", true, {}, false},
      {"scrolls before gems", full(false, false, true, true), "Scrolls full", true, {}, false},
      {"gems", full(false, false, false, true), "Gems full", true, {}, false},
      {"a season that has not begun", [&start] { start = kNow + 60; }, "Season ended", false, {}, false},
      {"room everywhere in the season", [] {}, "<no popup>", false, {}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The row and the start go back to their defaults before arrange changes them, or the zero
    // capacities of earlier cases would pile up. Arrange in turn comes before the opening, which
    // takes the start as its argument.
    LevelRow() = mSavedLevel;
    start = kNow - 100;
    c.arrange();
    UISystemMazeEntrance* entrance = OpenEntrance(start);
    ASSERT_NE(entrance, nullptr);
    (void)SentIds();
    // Drops what the opening itself caused, so the lists compared below hold the effects of the
    // tap alone.
    mOpened.clear();
    mBlockedUntil.clear();
    ASSERT_TRUE(Tap(entrance->gameObject().Path() + "/ButtonLayout/ButtonParticipate"));
    Step(2);
    EXPECT_EQ(PopupText(), c.popup);
    EXPECT_EQ(PopupHasCancel(), c.withCancel);
    EXPECT_EQ(mOpened, c.opened);
    const std::vector<uint16_t> sent = SentIds();
    EXPECT_EQ(Count(sent, kMazeLoadBattle), c.sends ? 1 : 0);
    if (c.sends) {
      // Input is blocked once, until the reply to the load arrives.
      EXPECT_EQ(mBlockedUntil, std::vector<PlayerMessage>{PlayerMessage::MazeLoadBattle});
    }
    if (Popup()) (void)TapPopup(c.withCancel ? "ButtonCancel" : "ButtonOK");
    Object::DestroyImmediate(&entrance->gameObject());
    Step(1);
  }
}

// Reopened over the hub after a run (the tray on the adventure tab, no mode map below),
// the entrance's Back lands on the hub, and the tray shows the hub's tab again.
TEST_F(MazeEntranceTest, BackWithNoModeMapBelowGivesTheTrayBackToTheHub) {
  UISystemTray::StoreTab(UISystemTray::TrayButton::Adventure);
  UISystemMazeEntrance* entrance = OpenEntrance();
  ASSERT_NE(entrance, nullptr);
  ASSERT_TRUE(Tap(entrance->gameObject().Path() + "/ButtonBack"));
  Step(2);
  EXPECT_TRUE(entrance->closing());
  EXPECT_EQ(UISystemTray::currentActive(), UISystemTray::TrayButton::Castle);
  // The active tab is static and would carry over into later tests.
  UISystemTray::ResetStatics();
}

TEST_F(MazeEntranceTest, TheCastleReopensTheEntranceOnlyAfterAMazeRunWithNowhereElseToGo) {
  InstallMazeModeHooks();
  ExpectEntranceOnlyAfterItsRun<UISystemMazeEntrance>(
      CastleSession::FromSessionType::Maze, CastleSession::FromSessionType::Realm, [this](int n) { Step(n); });
  // The opener is held statically by LocalMaze, so the hook installed above is taken out again
  // here.
  LocalMaze::SetEntranceOpener(nullptr);
}

// The run's base scene stands empty here: the entrance's part ends where it loads.
class MazeEntranceBeginTest : public MapEntranceBeginTest<MazeEntranceTest> {
 protected:
  MazeEntranceBeginTest() : MapEntranceBeginTest("MazeEntrance", "MazeBase") {}
};

TEST_F(MazeEntranceBeginTest, AnUnansweredLoadFreesTheInputAfterTenSecondsAndALaterReplyStartsTheRun) {
  Connect();
  AddHero();
  DeliverSave(kNow - 100, kNow + 86400);
  UISystemMazeEntrance* entrance = OpenEntrance();
  ASSERT_NE(entrance, nullptr);
  entrance->OnButtonParticipate();
  Step(2);
  EXPECT_TRUE(entrance->loadPending());
  entrance->OnButtonParticipate();  // a second tap while waiting asks nothing more
  Step(2);
  // SentIds hands over the frames since its last call. Two taps give 1 here because the second was
  // ignored, and the 1 after the later participate counts a new request, not this one again.
  EXPECT_EQ(Count(SentIds(), kMazeLoadBattle), 1);
  Advance(UISystemMazeEntrance::syncWaitLimit + 1.0);
  EXPECT_FALSE(entrance->loadPending());
  EXPECT_EQ(PopupText(), "No answer");
  (void)TapPopup("ButtonOK");
  EXPECT_EQ(RunsBegun(), 0);

  // The screen still works: the next participate asks again, and the reply starts the run.
  entrance->OnButtonParticipate();
  Step(2);
  EXPECT_EQ(Count(SentIds(), kMazeLoadBattle), 1);
  // The reply is a frame with the bare id and no body.
  mClient->Send(TestFrame(kMazeLoadBattle));
  // The reply crosses a real loopback socket, so its arrival is not tied to a number of frames.
  // Each round polls the connection and steps the scene until the run has begun.
  ASSERT_TRUE(PumpUntil([this] { return RunsBegun() > 0; },
                        [this] {
                          mWorld.Update(0.0f);
                          Step();
                        }));
  // The wait ends at one run or more; this excludes a second one from the request that was given
  // up.
  EXPECT_EQ(RunsBegun(), 1);
}

}  // namespace maze_entrance_tests
