// The Realm entrance and the game-over screen built from their scenes over the sample
// tables, on a world connection to a loopback server that records what they send; the
// world map's Realm button choosing between the Maze's entrance and the Realm's.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "RealmMarkersFixture.h"
#include "core/Events.h"
#include "hub/CastleSession.h"
#include "hub/HubComponents.h"
#include "mapmode/realm/RealmModeComponents.h"
#include "mapmode/realm/RealmModeHooks.h"
#include "mapmode/realm/UISystemRealmEntrance.h"
#include "mapmode/realm/UISystemRealmGameOver.h"
#include "model/MerchHelperAccount.h"
#include "model/PawnInstance.h"
#include "net/Timelines.h"
#include "platform/Animator.h"
#include "platform/Button.h"
#include "platform/Scene.h"
#include "platform/SceneManager.h"
#include "state/LocalPlayerTestAccess.h"
#include "tables/MerchType.h"
#include "tables/VipPrivilegeTable.h"
#include "tables/VipPrivilegeType.h"
#include "ui/framework/RegisteredScreen.h"
#include "ui/widgets/UIHelper.h"

namespace realm_entrance_tests {

// Message ids as they are counted among the frames the client sent. The tests compare how often
// each one went out, so a request sent on every tick would show up as a count above one.
constexpr uint16_t kRealmGameOver = 1014;
constexpr uint16_t kSyncTicketRefresh = 1167;
constexpr uint16_t kRealmRevive = 1039;
constexpr uint16_t kRealmParticipantLoad = static_cast<uint16_t>(PlayerMessage::RealmParticipantLoad);

// Fixture for both screens. What the tests set up here (shows, hooks, time-lines, account, message
// box) is static and outlives a test, so the constructor clears or saves it and the destructor
// puts it back. Tests fill the state through the wire handlers where they can and write to the
// account and the saved run directly where that is shorter.
class RealmEntranceTest : public RealmMarkersTest {
 protected:
  RealmEntranceTest() {
    // Short, distinct texts that the tests compare literally. The season-ended line and the
    // passport's line differ on purpose: the popup text tells which of the two checks refused.
    Localization::Load(
        "ok=OK\ncancel=Cancel\nrealm_duration=Ends in {0}\nrealm_postseason=Over\nrealm_ticket_refresh=Refill {0}\n"
        "realm_season_ended=Season ended\nrealm_passport_season_ended=Passport closed\n"
        "purchase_ticket_over_purchase=No more\npurchase_ticket_not_usedout=Tickets left\n"
        "realm_game_over_revive=Revive\nrealm_game_over_revive_limit=Left {0}\n"
        "realm_game_over_revive_confirm=Revive for {0}?\npurchase_not_enough_money=Short of {0}\nmoney_1=Gold\n");
    // The account cache, through which the gold checks read the account.
    (void)GameObject::Create("Caches")->AddComponent<LocalPlayer>();
    LocalPlayer::Clear();
    Timelines::Clear();
    // Must come before the registrations below. Saved any later, the copy would hold recorders
    // that capture this fixture, and restoring it would leave them behind for the next test.
    mSavedShows = RegisteredScreen::SaveShows();
    for (const char* type :
         {"UISystemRealmBrigadeAssembler", "UISystemRealmPassport", "UISystemRealmShop", "UISystemRealmLeaderboard",
          "UISystemRealmTalentViewer", "UISystemPurchaseTicketPopup", "UISystemMazeEntrance"})
      RegisteredScreen::RegisterShow(type, [this, name = std::string(type)](const RegisteredScreen::ShowArguments& a) {
        // Records a show instead of opening the screen, as the type name, a colon and the first
        // argument: a ticket popup shown with 2 becomes "UISystemPurchaseTicketPopup:2". Tests
        // compare the whole list, so order and repeats count too.
        mOpened.push_back(name + ":" + std::to_string(a.value0));
      });
    // Sends the merchandise helper's messages to the popup box, so that PopupText and TapPopup
    // reach them like the screens' own popups. The check covers a Show that yields no box.
    MerchHelper::SetMessageBox([](const std::string& text) {
      if (UISystemPopupBox* box = UISystemPopupBox::Show(text)) box->SetButtonLayout(1);
    });
    // Collects scene names in load order. A scene loaded twice appears twice, which is how the
    // tests tell one load from two.
    SceneManager::AddSceneLoadedListener([this](Scene& scene, LoadSceneMode) { mLoaded.push_back(scene.name()); });
  }
  // Undoes the static changes. The hooks are reset here for the tests that install them, so a test
  // that stops early at a failed ASSERT leaves none behind.
  ~RealmEntranceTest() override {
    MerchHelper::SetMessageBox(nullptr);
    RegisteredScreen::RestoreShows(mSavedShows);
    RealmModeHooks::Reset();
    Timelines::Clear();
    LocalPlayer::Clear();
  }

  // A writable reference into the cached account. A change takes effect without a server message,
  // so a test can alter tickets or gold while a screen is open.
  static DataStructure::AccountInfo& Account() { return LocalPlayerTestAccess::account(); }

  // One time-line as the server replicates it.
  static void LoadTimeline(TimelineType type, int64_t start, int64_t end, int32_t season) {
    // The layout is a count of one, then type, start, end and season. The handler object is a
    // local and gone on return; what it read stays in static state until Timelines::Clear.
    WireBlob body;
    body.I16(1).I16(static_cast<int16_t>(type)).I64(start).I64(end).I32(season);
    NetReader reader(body.bytes());
    Timelines timelines;
    timelines.HandleTimelineReplicate(reader);
  }
  // Only the end of the explore period varies; the Realm period around it runs on to kNow +
  // 100000. With playEnd = kNow - 10 the season is therefore still there but its playing time is
  // over, which is the postseason the tests look at.
  static void LoadSeason(int64_t playEnd, int32_t season = 1) {
    LoadTimeline(TimelineType::RealmPeriod, kNow - 1000, kNow + 100000, season);
    LoadTimeline(TimelineType::RealmExplorePeriod, kNow - 1000, playEnd, season);
  }
  // The participation (which marks the Realm state loaded) and a fresh leaderboard.
  static void LoadParticipant(int32_t season) {
    // Fields go out in the order the handler reads them, with the season second. Passing a season
    // other than the time-line's makes the saved run count as one of another season.
    WireBlob body;
    body.I32(4711).I32(season).I64(kNow - 5000).I16(3).I32(150).I32(20);
    NetReader reader(body.bytes());
    LocalRealm realm;
    realm.HandleParticipantLoad(reader);
    WireBlob board;
    board.I16(0);
    // The board has a fixed number of rows, so every row is written even when empty; a shorter
    // body would end before the reader is done.
    for (int i = 0; i < LocalRealm::kLeaderboardSize; ++i) board.I32(0).I32(0).I64(0).I16(0).I32(0).I32(0);
    NetReader boardReader(board.bytes());
    realm.HandleLeaderboardQuery(boardReader);
  }
  // The revive limit and its initial price of the server configuration.
  static void SetReviveRules(int16_t limit, int16_t initialPrice) {
    // Starts from an otherwise empty configuration and patches only the Realm block. Its offset is
    // found by probing for the place that sets mMaxBrigadeSize, so fields added before the block
    // don't break this helper.
    std::vector<uint8_t> body = test_support::EmptyConfiguration();
    const std::size_t at = test_support::ConfigurationOffset(
        body, [](const ServerConfiguration& c) { return c.mRealmModule.mMaxBrigadeSize == 1; });
    WireBlob rules;
    // Everything before the two values is filler: five 16-bit fields, one 32-bit integer and one
    // float make 18 bytes, which puts the limit at offset 18 of the block and the initial price at
    // 20. The order must follow the module's wire layout.
    rules.I16(0).I16(0).I16(0).I16(0).I16(0).I32(0).F32(0.0f).I16(limit).I16(initialPrice);
    std::copy(rules.bytes().begin(), rules.bytes().end(), body.begin() + static_cast<std::ptrdiff_t>(at));
    NetReader reader(body);
    ServerReplication replication;
    replication.HandleServerConfigurationLoad(reader);
    // Shows that the patch landed on the right bytes. An ASSERT inside a helper leaves only the
    // helper: the test is marked failed but runs on.
    ASSERT_EQ(ServerReplication::realmModule().mReviveInitialPrice, initialPrice);
  }
  // One hero of the run, with just the values the game-over list depends on. Recruited is the
  // default, so the test data spells out only the exception.
  struct Hero {
    int32_t id;
    int32_t kind;
    int32_t battles;
    int32_t kills;
    bool recruited = true;
  };
  static void LoadHeroes(const std::vector<Hero>& heroes) {
    WireBlob body;
    body.I16(static_cast<int16_t>(heroes.size()));
    for (const Hero& h : heroes) {
      // Id and kind are the first 8 bytes of the pawn; the loop pads the rest with zeros up to
      // kWireSize, so the Realm's own fields behind it start at the right place whatever the
      // pawn's size.
      body.I32(h.id).I32(h.kind);
      for (std::size_t i = 8; i < DataStructure::PawnInstance::kWireSize; ++i) body.U8(0);
      body.I32(0).I16(101).I16(1).I16(-1).I16(h.recruited ? 1 : 0).I16(0).I32(h.battles).I32(h.kills).I32(0);
    }
    NetReader reader(body.bytes());
    LocalRealm realm;
    realm.HandlePawnLoad(reader);
  }

  // The screen's scene, stepped until its start sequence is over.
  UISystemRealmEntrance* OpenEntrance() { return LoadScreen<UISystemRealmEntrance>("RealmEntrance"); }
  UISystemRealmGameOver* OpenGameOver() { return LoadScreen<UISystemRealmGameOver>("RealmGameOver"); }

  RegisteredScreen::SavedShows mSavedShows;
  std::vector<std::string> mOpened;
  std::vector<std::string> mLoaded;
};

// ---- The entrance ---------------------------------------------------------------------

TEST_F(RealmEntranceTest, DuringTheSeasonTheEntranceCountsDownAndAsksForATicketRefreshOncePerOpening) {
  Connect();
  LoadSeason(kNow + 3 * 86400);
  LoadParticipant(1);
  Account().mRealmTicketCount = 2;
  Account().mRefreshTicketTimeStamp = kNow + 30;
  UISystemRealmEntrance* entrance = OpenEntrance();
  ASSERT_NE(entrance, nullptr);
  const GameObject* root = &entrance->gameObject();
  // rfind with position 0 matches only at the start, so this checks the prefix and leaves the
  // formatted time open.
  EXPECT_EQ(TextAt(root, "Status").rfind("Ends in ", 0), 0u) << TextAt(root, "Status");
  EXPECT_EQ(TextAt(root, "RealmTicket/Status").rfind("Refill ", 0), 0u) << TextAt(root, "RealmTicket/Status");
  // No configured maximum: the VIP level 0 row of the sample table gives three.
  EXPECT_EQ(TextAt(root, "RealmTicket/Label"), "2/" + std::to_string(UISystemRealmEntrance::MaxTicketCount()));
  EXPECT_TRUE(Interactable(entrance, "ButtonLayout/ButtonParticipate"));
  // The refill is still 30 seconds away, so opening the screen alone must not ask for it.
  EXPECT_EQ(Count(SentIds(), kSyncTicketRefresh), 0);

  // The refill time passes; the line keeps its last text and one refresh goes out,
  // however many ticks follow.
  Advance(40.0);
  const std::string refill = TextAt(root, "RealmTicket/Status");
  Advance(60.0);
  EXPECT_EQ(TextAt(root, "RealmTicket/Status"), refill);
  const std::vector<uint16_t> sent = SentIds();
  EXPECT_EQ(Count(sent, kSyncTicketRefresh), 1);
  EXPECT_EQ(Count(sent, kRealmGameOver), 0);
  // The flag still stands after the request went out; no reply arrives in this test that could
  // change the tickets.
  EXPECT_TRUE(entrance->requestRefresh());
}

TEST_F(RealmEntranceTest, ThePlayingPeriodEndingWhileOpenTurnsTheStatusToPostseasonAndLocksParticipation) {
  Connect();
  // The season ends 5 seconds after opening and the test advances 10, so the change has to come
  // from the open screen's own ticking and not from its start.
  LoadSeason(kNow + 5);
  LoadParticipant(1);
  UISystemRealmEntrance* entrance = OpenEntrance();
  ASSERT_NE(entrance, nullptr);
  ASSERT_TRUE(Interactable(entrance, "ButtonLayout/ButtonParticipate"));
  Advance(10.0);
  EXPECT_EQ(TextAt(&entrance->gameObject(), "Status"), "Over");
  EXPECT_FALSE(Interactable(entrance, "ButtonLayout/ButtonParticipate"));
  // Called directly, since the button is locked by now. The handler has to refuse by itself as
  // well, with the popup and without opening the assembler.
  entrance->OnButtonParticipate();
  EXPECT_EQ(PopupText(), "Season ended");
  EXPECT_TRUE(mOpened.empty());
}

TEST_F(RealmEntranceTest, AfterTheSeasonAStaleRunIsClosedOnTheServerOnceAndTheTicketsRefreshedOnce) {
  Connect();
  LoadSeason(kNow - 10);
  LoadParticipant(1);
  // A saved run at level 4 left over from a season whose playing time ended 10 seconds ago. This
  // is what the entrance has to report as over, once, though it ticks on for 5 seconds.
  SetSave(4, 101, 50);
  UISystemRealmEntrance* entrance = OpenEntrance();
  ASSERT_NE(entrance, nullptr);
  Advance(5.0);
  const std::vector<uint16_t> sent = SentIds();
  EXPECT_EQ(Count(sent, kRealmGameOver), 1);
  EXPECT_EQ(Count(sent, kSyncTicketRefresh), 1);
  EXPECT_EQ(Count(sent, kRealmParticipantLoad), 0) << "the participation was loaded";
  EXPECT_EQ(TextAt(&entrance->gameObject(), "Status"), "Over");
  EXPECT_FALSE(Interactable(entrance, "ButtonLayout/ButtonParticipate"));
}

TEST_F(RealmEntranceTest, APlayingPeriodThatNeverArrivesEndsTheWaitAfterTenSecondsAsAnEndedSeason) {
  Connect();
  LoadParticipant(1);
  // Loaded by hand because OpenEntrance steps until the start sequence is over, and here the
  // sequence is held up by the missing time-line.
  SceneManager::LoadScene("RealmEntrance", LoadSceneMode::Additive);
  Step(5);
  UISystemRealmEntrance* entrance = UISystem::Get<UISystemRealmEntrance>();
  ASSERT_NE(entrance, nullptr);
  EXPECT_FALSE(entrance->postInitFinish()) << "still waiting for the time-line";
  EXPECT_EQ(Popup(), nullptr);
  // One second beyond the limit, so the wait has surely run out. Giving up still completes the
  // start: the screen ends in the postseason state instead of hanging.
  Advance(UISystemRealmEntrance::timelineWaitLimit + 1.0);
  EXPECT_TRUE(entrance->timelineWaitGaveUp());
  EXPECT_EQ(PopupText(), "Season ended");
  EXPECT_TRUE(entrance->postInitFinish());
  EXPECT_EQ(TextAt(&entrance->gameObject(), "Status"), "Over");
  EXPECT_FALSE(Interactable(entrance, "ButtonLayout/ButtonParticipate"));
}

TEST_F(RealmEntranceTest, ParticipatingWithoutARunOfThisSeasonAssemblesANewBrigade) {
  LoadSeason(kNow + 3600);
  UISystemRealmEntrance* entrance = nullptr;
  struct Case {
    const char* name;
    int32_t participantSeason;
    int16_t runLevel;
  };
  // Either condition alone is enough for a new brigade. The first case has a run at level 3 but
  // participation in season 0 while season 1 is on; the second has the right season but level 0,
  // which counts as no run.
  for (const Case& c : {Case{"run of another season", 0, 3}, Case{"no saved run", 1, 0}}) {
    SCOPED_TRACE(c.name);
    LoadParticipant(c.participantSeason);
    SetSave(c.runLevel, 101, 10);
    // Opened once, after the first case's data is in. The second case changes the data under the
    // open screen, so the choice has to be made at the press and not at opening.
    if (!entrance) entrance = OpenEntrance();
    ASSERT_NE(entrance, nullptr);
    mOpened.clear();
    entrance->OnButtonParticipate();
    Step(2);
    EXPECT_EQ(mOpened, std::vector<std::string>{"UISystemRealmBrigadeAssembler:0"});
    EXPECT_EQ(std::count(mLoaded.begin(), mLoaded.end(), "RealmBase"), 0);
  }
}

// The run's own scene stands in for the map: the tests only see that it is loaded.
class RealmEntranceBeginTest : public RealmEntranceTest {
 protected:
  // Builds a scene folder with just the real entrance and an empty run scene. The mScenes
  // initializer has run before this body, so the path is ready. Existing files are overwritten, as
  // a folder from an earlier run may still be there.
  RealmEntranceBeginTest() {
    std::filesystem::create_directories(mScenes);
    std::filesystem::copy_file(GAME_SOURCE_DIR "/data/Scenes/RealmEntrance.json", mScenes / "RealmEntrance.json",
                               std::filesystem::copy_options::overwrite_existing);
    // The stream is a temporary and closes at the end of the statement, so the file is complete
    // before a scene load can read it.
    std::ofstream(mScenes / "RealmBase.json") << "{\"roots\": []}\n";
    SceneManager::SetSceneRoot(mScenes);
  }
  // The scene root is static; without this, later tests in the same process would look for their
  // scenes in the temporary folder.
  ~RealmEntranceBeginTest() override { SceneManager::SetSceneRoot(GAME_SOURCE_DIR "/data/Scenes"); }
  int RunsBegun() const { return static_cast<int>(std::count(mLoaded.begin(), mLoaded.end(), "RealmBase")); }

  // A folder of the test's own: ctest runs the tests side by side in other processes.
  const std::filesystem::path mScenes =
      std::filesystem::temp_directory_path() /
      ("realm-entrance-scenes-" + std::string(testing::UnitTest::GetInstance()->current_test_info()->name()));
};

TEST_F(RealmEntranceBeginTest, ARunOfThisSeasonIsContinuedStraightIntoTheMap) {
  LoadSeason(kNow + 3600);
  LoadParticipant(1);
  // Level above zero and a participation in the current season together: the one combination that
  // skips the brigade assembler.
  SetSave(3, 101, 10);
  UISystemRealmEntrance* entrance = OpenEntrance();
  ASSERT_NE(entrance, nullptr);
  entrance->OnButtonParticipate();
  Step(2);
  EXPECT_EQ(RunsBegun(), 1);
  EXPECT_TRUE(mOpened.empty());
}

TEST_F(RealmEntranceBeginTest, TheParticipationReplyStartsTheNewRun) {
  Connect();
  LoadSeason(kNow + 3600);
  LoadParticipant(1);
  UISystemRealmEntrance* entrance = OpenEntrance();
  ASSERT_NE(entrance, nullptr);
  // Opening the entrance must not start a run by itself, otherwise the count after the reply would
  // prove nothing.
  EXPECT_EQ(RunsBegun(), 0);
  // The brigade assembler's request is answered; the body is not read.
  mClient->Send(TestFrame(static_cast<uint16_t>(PlayerMessage::RealmParticipate)));
  ASSERT_TRUE(PumpUntil([this] { return RunsBegun() > 0; },
                        [this] {
                          // The world update takes in the frame from the socket and the step then
                          // lets the scene load go through. Both have to repeat, since the frame
                          // may arrive some rounds later.
                          mWorld.Update(0.0f);
                          Step();
                        }));
  EXPECT_EQ(RunsBegun(), 1);
}

TEST_F(RealmEntranceTest, TheSeasonButtonsOpenTheirScreensByNameAndThePassportOnlyWithinTheSeason) {
  LoadSeason(kNow + 3600);
  LoadParticipant(1);
  UISystemRealmEntrance* entrance = OpenEntrance();
  ASSERT_NE(entrance, nullptr);
  // Real taps by path, so these also check that the scene's buttons are wired to their handlers.
  ASSERT_TRUE(Tap(entrance->gameObject().Path() + "/ButtonLayout/ButtonShop"));
  ASSERT_TRUE(Tap(entrance->gameObject().Path() + "/ButtonLayout/ButtonProgress"));
  ASSERT_TRUE(Tap(entrance->gameObject().Path() + "/ButtonLeaderboard"));
  ASSERT_TRUE(Tap(entrance->gameObject().Path() + "/ButtonTalent"));
  EXPECT_EQ(mOpened, (std::vector<std::string>{"UISystemRealmShop:0", "UISystemRealmPassport:0",
                                               "UISystemRealmLeaderboard:0", "UISystemRealmTalentViewer:0"}));
  // The season over: the passport is closed.
  Timelines::Clear();
  // Loads only the Realm period, ended one second ago, since the passport goes by the season and
  // not by the playing time. Its popup is the passport's own text.
  LoadTimeline(TimelineType::RealmPeriod, kNow - 1000, kNow - 1, 1);
  mOpened.clear();
  entrance->OnButtonProgress();
  EXPECT_EQ(PopupText(), "Passport closed");
  EXPECT_TRUE(mOpened.empty());
}

TEST_F(RealmEntranceTest, TheTicketIconSellsTicketsOnlyWhenUsedUpAndWithinTheVipAllowance) {
  LoadSeason(kNow + 3600);
  LoadParticipant(1);
  UISystemRealmEntrance* entrance = OpenEntrance();
  ASSERT_NE(entrance, nullptr);
  const int32_t allowance = VipPrivilegeTable::GetPrivilegeParam1(0, VipPrivilegeType::RealmPurchase);
  // Also guards the cases below, which use allowance - 1 as a purchase count and would go negative
  // with an allowance of 0.
  ASSERT_GT(allowance, 0) << "the sample table lets VIP level 0 buy Realm tickets";
  struct Case {
    int16_t usedRecord;
    int16_t purchased;
    const char* popup;
    bool sells;
  };
  // The edges of both checks. A used record of 3 still refuses and 4 sells. With allowance - 1
  // purchases the last permitted one goes through; with the full allowance it is refused, and by
  // the other text, as the tickets are used up there.
  for (const Case& c : {Case{0, 0, "Tickets left", false}, Case{3, 0, "Tickets left", false},
                        Case{4, static_cast<int16_t>(allowance - 1), "", true},
                        Case{7, static_cast<int16_t>(allowance), "No more", false}}) {
    SCOPED_TRACE(c.usedRecord);
    Account().mUsedTicketRecord = c.usedRecord;
    Account().mRealmTicketPurchaseCount = c.purchased;
    mOpened.clear();
    entrance->OnButtonPurchaseTicket();
    EXPECT_EQ(mOpened,
              c.sells ? std::vector<std::string>{"UISystemPurchaseTicketPopup:2"} : std::vector<std::string>{});
    if (!c.sells) {
      EXPECT_EQ(PopupText(), c.popup);
      // Closes the popup so that the next case reads its own text and not the one left from this
      // case.
      TapPopup("ButtonOK");
    }
  }
}

// ---- The game over --------------------------------------------------------------------

TEST_F(RealmEntranceTest, TheGameOverSumsTheRunUpWithTheHeroesByBattlesAndThePriceOfTheNextRevive) {
  // With limit 3, initial price 100 and one revive already made, two are left (3 - 1) and the next
  // costs (1 + 1)^2 x 100 = 400.
  SetReviveRules(3, 100);
  SetSave(7, 101, 10);
  LocalRealm::saveState().mTotalCurrency = 1234;
  LocalRealm::saveState().mCredit = 56;
  LocalRealm::saveState().mReviveCount = 1;
  LoadZones({{101, 1}, {102, 2}});
  // Given out of order, with battles 2, 5, 9 and 3. The hero with 9 is not recruited: it would
  // head the list if the filter were missing.
  LoadHeroes({{901, 101, 2, 1}, {902, 104, 5, 7}, {903, 107, 9, 9, false}, {904, 103, 3, 0}});
  UISystemRealmGameOver* screen = OpenGameOver();
  ASSERT_NE(screen, nullptr);
  const GameObject* layout = screen->gameObject().Find("Root/Layout");
  EXPECT_EQ(TextAt(layout, "Gain/Currency"), RealmHelper::CurrencyString(1234));
  EXPECT_EQ(TextAt(layout, "Gain/Credit"), "<sprite name=\"realm_credit\"> 56");
  EXPECT_EQ(TextAt(layout, "Zone/Count"), "2");
  EXPECT_EQ(TextAt(layout, "Level/Number"), "7");
  // The recruited heroes only, most battles first, after the hidden template.
  std::vector<std::string> rows;
  // Walks the children in layout order, which is the order on screen. The ids here all start with
  // 9, so the prefix "Pawn9" picks the hero rows and passes over PawnTemplate.
  for (int i = 0; i < layout->childCount(); ++i)
    if (const GameObject* child = layout->GetChild(i); child->name().rfind("Pawn9", 0) == 0 && child->activeSelf())
      rows.push_back(TextAt(child, "Battle"));
  EXPECT_EQ(rows, (std::vector<std::string>{"5", "3", "2"}));
  EXPECT_FALSE(Shown(layout, "PawnTemplate"));
  EXPECT_EQ(screen->revivePrice(), 400) << "(1 + 1)^2 x 100";
  EXPECT_TRUE(screen->canRevive());
  EXPECT_EQ(TextAt(&screen->gameObject(), "Window/Limits"), "Left 2");
  EXPECT_EQ(TextAt(&screen->gameObject(), "Window/ButtonLayout/ButtonRevive/Label"),
            UIHelper::GetResourceTagRichText(MerchType::Money1, 0, 400) + " Revive");
  EXPECT_TRUE(Interactable(screen, "Window/ButtonLayout/ButtonRevive"));
}

TEST_F(RealmEntranceTest, AtTheReviveLimitTheReviveButtonIsOffWithoutAPrice) {
  SetReviveRules(2, 100);
  SetSave(5, 101, 0);
  // As many revives as the limit allows: none are left, and the label drops the price instead of
  // showing what a further revive would cost.
  LocalRealm::saveState().mReviveCount = 2;
  UISystemRealmGameOver* screen = OpenGameOver();
  ASSERT_NE(screen, nullptr);
  EXPECT_FALSE(screen->canRevive());
  EXPECT_FALSE(Interactable(screen, "Window/ButtonLayout/ButtonRevive"));
  EXPECT_EQ(TextAt(&screen->gameObject(), "Window/ButtonLayout/ButtonRevive/Label"), "Revive");
  EXPECT_EQ(TextAt(&screen->gameObject(), "Window/Limits"), "Left 0");
}

TEST_F(RealmEntranceTest, TheOptionsShowOnTheFirstTapAndTheReviveChargesThePriceFixedAtOpening) {
  Connect();
  SetReviveRules(3, 100);
  SetSave(5, 101, 0);
  Account().mMoney = {0, 300};
  UISystemRealmGameOver* screen = OpenGameOver();
  ASSERT_NE(screen, nullptr);
  ASSERT_EQ(screen->revivePrice(), 100);
  // Drops the triggers recorded while the screen opened, so that the count below covers the two
  // taps only.
  Animator::ClearRecords();
  ASSERT_TRUE(screen->gameObject().Find("Root/Tip")->activeSelf());
  ASSERT_TRUE(Tap(screen->gameObject().Path() + "/InputDetector"));
  // The second tap lands with the options already up and must not start the popup animation again.
  ASSERT_TRUE(Tap(screen->gameObject().Path() + "/InputDetector"));
  EXPECT_TRUE(screen->optionShown());
  EXPECT_FALSE(screen->gameObject().Find("Root/Tip")->activeSelf()) << "the tap hint goes with the choice up";
  int popups = 0;
  for (const AnimatorRecord& record : Animator::Records())
    if (record.call == "SetTrigger" && record.detail == "Popup") ++popups;
  EXPECT_EQ(popups, 1);

  // A revive bought elsewhere raises the next price; this screen still asks the price it
  // showed, and the gold held covers it.
  LocalRealm::saveState().mReviveCount = 2;
  Account().mMoney = {0, 99};
  ASSERT_TRUE(Tap(screen->gameObject().Path() + "/Window/ButtonLayout/ButtonRevive"));
  EXPECT_EQ(PopupText(), "Short of Gold");
  TapPopup("ButtonOK");
  Account().mMoney = {0, 100};
  ASSERT_TRUE(Tap(screen->gameObject().Path() + "/Window/ButtonLayout/ButtonRevive"));
  EXPECT_EQ(PopupText(), "Revive for " + UIHelper::GetResourceTagRichText(MerchType::Money1, 0, 100) + "?");
  // Cancelling sends nothing, and the button can be tapped again afterwards; only the confirmed
  // revive reaches the server.
  TapPopup("ButtonCancel");
  EXPECT_EQ(Count(SentIds(), kRealmRevive), 0);
  ASSERT_TRUE(Tap(screen->gameObject().Path() + "/Window/ButtonLayout/ButtonRevive"));
  TapPopup("ButtonOK");
  ASSERT_TRUE(Tap(screen->gameObject().Path() + "/Window/ButtonLayout/ButtonGiveUp"));
  const std::vector<uint16_t> sent = SentIds();
  EXPECT_EQ(Count(sent, kRealmRevive), 1);
  EXPECT_EQ(Count(sent, kRealmGameOver), 1);
}

TEST_F(RealmEntranceTest, TheModesHooksOpenAndCloseTheGameOverWithItsLinger) {
  InstallRealmModeHooks();
  EXPECT_FALSE(RealmModeHooks::CloseGameOver()) << "none open";
  RealmModeHooks::OpenGameOver();
  // The hook only starts the scene load; a few frames pass before the screen can be found.
  Step(5);
  UISystemRealmGameOver* screen = UISystem::Get<UISystemRealmGameOver>();
  ASSERT_NE(screen, nullptr);
  EXPECT_TRUE(RealmModeHooks::CloseGameOver());
  EXPECT_TRUE(screen->closing());
  // The scene is still loaded at this point, so the result depends on the closing state and not on
  // whether a screen exists.
  EXPECT_FALSE(RealmModeHooks::CloseGameOver()) << "already closing";
  // Stops three frames short of the linger, which leaves room for rounding in the division. The
  // ten steps after it go well past the end.
  Step(static_cast<int>(UISystemRealmGameOver::closeLinger / kFrame) - 3);
  EXPECT_NE(SceneManager::GetSceneByName("RealmGameOver"), nullptr) << "lingers";
  Step(10);
  EXPECT_EQ(SceneManager::GetSceneByName("RealmGameOver"), nullptr);
}

// ---- The world map's way in -------------------------------------------------------------

// A stand-in registered under the Maze entrance's type name, as a build with the Maze has.
class MazeEntranceStandIn : public Component {};

// Leaving a Realm run for the castle with nowhere else to go reopens the entrance.
TEST_F(RealmEntranceTest, TheCastleSessionAfterARealmRunReopensTheEntrance) {
  InstallRealmModeHooks();
  using From = CastleSession::FromSessionType;
  using To = CastleSession::ToDestinationType;
  // The counter-check: the same event with the same destination, but coming from the Maze, must
  // leave the entrance closed.
  Events::Invoke(EventEnum::CastleSessionStart, From::Maze, To::Nothing);
  Step(2);
  EXPECT_EQ(std::count(mLoaded.begin(), mLoaded.end(), "RealmEntrance"), 0);
  Events::Invoke(EventEnum::CastleSessionStart, From::Realm, To::Nothing);
  Step(2);
  EXPECT_EQ(std::count(mLoaded.begin(), mLoaded.end(), "RealmEntrance"), 1);
  // The opener is static too, so the test takes it out again at its end.
  LocalRealm::SetEntranceOpener(nullptr);
}

TEST_F(RealmEntranceTest, TheWorldMapsRealmButtonOpensTheMazesEntranceWhereItExistsElseTheRealms) {
  RegisterHubComponents();
  RegisterRealmModeComponents();
  // The order matters. The second pass replaces the recording show with an empty one, and only the
  // fixture's destructor brings the recorder back, so the pass that needs it has to come first.
  for (const bool mazeBuilt : {true, false}) {
    SCOPED_TRACE(mazeBuilt ? "with the Maze's entrance" : "without it");
    const ComponentRegistry::Saved registry = ComponentRegistry::Save();
    if (mazeBuilt) ComponentRegistry::Register<MazeEntranceStandIn>("UISystemMazeEntrance");
    else RegisteredScreen::RegisterShow("UISystemMazeEntrance", nullptr);
    mOpened.clear();
    SceneManager::LoadScene("ModeSelection", LoadSceneMode::Additive);
    Step(5);
    ASSERT_NE(UISystem::GetTopAny(), nullptr);
    // Goes through whichever screen is on top, as the test has no type at hand for the mode
    // selection.
    ASSERT_TRUE(Tap(UISystem::GetTopAny()->gameObject().Path() + "/Scroll/Viewport/WorldRoot/ButtonRealm/Button"));
    Step(2);
    if (mazeBuilt) {
      EXPECT_EQ(mOpened, std::vector<std::string>{"UISystemMazeEntrance:0"});
      // Checks that the two are exclusive: the Realm's entrance must not open along with the
      // Maze's.
      EXPECT_EQ(UISystem::Get<UISystemRealmEntrance>(), nullptr);
    } else {
      EXPECT_TRUE(mOpened.empty());
      EXPECT_NE(UISystem::Get<UISystemRealmEntrance>(), nullptr);
    }
    ComponentRegistry::Restore(registry);
    UISystem::CloseAll();
    // Gives the closed screens time to go, so the next pass starts without a leftover screen on
    // top.
    Step(30);
  }
}

}  // namespace realm_entrance_tests
