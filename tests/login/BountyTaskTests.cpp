// The bounty board's questions asked from outside it: the automatic team for one task,
// the plan of complete teams for every open slot, the red-dot check with its cache, the
// receive and refresh counts and the level colours, over slots delivered as the server
// sends them.

#include <gtest/gtest.h>

#include <array>
#include <map>
#include <memory>
#include <span>
#include <sstream>
#include <string>
#include <vector>

#include "core/EventEnum.h"
#include "core/Events.h"
#include "hub/UISystemBountyTask.h"
#include "model/PawnInstance.h"
#include "model/PawnView.h"
#include "net/NetReader.h"
#include "net/ServerReplication.h"
#include "platform/Clock.h"
#include "platform/Engine.h"
#include "platform/FakeClock.h"
#include "platform/GameObject.h"
#include "state/LocalPlayer.h"
#include "state/LocalPlayerTestAccess.h"
#include "support/SampleTables.h"
#include "support/TestServer.h"
#include "tables/PawnTable.h"
#include "tables/Table.h"
#include "tables/TableRegistry.h"

namespace {

constexpr int64_t kNow = 1767000000;

struct SlotSpec {
  int32_t index;
  int32_t task;
  int32_t state;  // 0 waiting, 1 dispatched, 2 received
  int64_t start = 0;
  std::array<int32_t, 3> pawns{};
  int32_t open = 1;
};

class BountyTaskTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Clock::Install(mClock);
    LoadSampleTables();
    // Tasks: 1 asks Red, Red, Blue (three heroes, one of rarity 5); 2 asks one Red of any
    // rarity at star 4; 3 asks one Blue at star 1 for 2 hours.
    for (const auto& table : TableRegistry::CreateAll())
      if (table->assetname() == "BountyTaskData")
        table->Load(
            "1 n1 2 1 1 5 1 3 1 1 3 1 0 100\n2 n2 4 1 1 0 0 1 1 0 0 1 0 100\n"
            "3 n3 1 1 2 0 0 1 3 0 0 1 0 100\n",
            false);
    mPlayer = GameObject::Create("Caches")->AddComponent<LocalPlayer>();
    LocalPlayer::Clear();
    LocalPlayerTestAccess::account().mCurrentChapter = 1008;  // the board is open from 1008
    ServerReplication::RecordServerTime(kNow);
    UISystemBountyTask::ResetNotificationCache();
    for (int32_t kind = 101; kind <= 112; ++kind)
      if (const auto row = PawnTable::Get(kind)) mKinds[static_cast<int32_t>(row->mFaction)].push_back(kind);
  }
  void TearDown() override {
    UISystemBountyTask::ResetNotificationCache();
    LocalPlayer::Clear();
    Table::ClearAll();
    Clock::InstallSystem();
  }

  // A hero of the nth kind of a faction (1 Red, 3 Blue in the sample).
  int32_t AddHero(int32_t faction, size_t nth, int16_t rarity, int16_t level) {
    EXPECT_LT(nth, mKinds[faction].size()) << "the sample has too few heroes of faction " << faction;
    DataStructure::PawnInstance pi;
    pi.mID = LocalPlayer::NextPawnID();
    pi.mKind = mKinds[faction].at(nth);
    pi.mRarity = rarity;
    pi.mLevel = level;
    LocalPlayer::AddPawn(pi);
    return pi.mID;
  }
  void DeliverSlots(const std::vector<SlotSpec>& slots) {
    TestFrame frame(6062);
    frame.I32(static_cast<int32_t>(slots.size()));
    for (const SlotSpec& s : slots) {
      frame.I32(1).I32(s.index).I32(s.task).I32(0).I32(s.state).I32(s.open).I64(s.start);
      for (int32_t pawn : s.pawns) frame.I32(pawn);
    }
    const std::vector<uint8_t> bytes = frame.bytes();
    NetReader reader(std::span<const uint8_t>(bytes).subspan(4));
    LocalPlayerTestAccess::HandleBountyTaskUpdate(*mPlayer, reader);
  }
  static std::vector<int32_t> Ids(const std::vector<UISystemBountyTask::PawnPtr>& team) {
    std::vector<int32_t> ids;
    for (const auto& pawn : team) ids.push_back(pawn->id());
    return ids;
  }

  std::shared_ptr<FakeClock> mClock = std::make_shared<FakeClock>();
  Engine engine;
  LocalPlayer* mPlayer = nullptr;
  std::map<int32_t, std::vector<int32_t>> mKinds;  // faction -> sample kinds
};

TEST_F(BountyTaskTest, TheAutomaticTeamMeetsTheRarityFirstThenTheFactionsWithTheWeakest) {
  const int32_t red3 = AddHero(1, 0, 3, 10);
  const int32_t red5 = AddHero(1, 1, 5, 1);
  const int32_t red6 = AddHero(1, 2, 6, 1);
  const int32_t blue2 = AddHero(3, 0, 2, 1);
  EXPECT_EQ(Ids(UISystemBountyTask::GetBestDispatchList(1, nullptr)), (std::vector<int32_t>{red5, blue2, red3}));
  // Excluded heroes and heroes on dispatched slots are not candidates.
  const std::vector<int32_t> exclusion{red5};
  EXPECT_EQ(Ids(UISystemBountyTask::GetBestDispatchList(1, &exclusion)), (std::vector<int32_t>{red6, blue2, red3}));
  DeliverSlots({{7, 3, 1, kNow, {blue2, 0, 0}}});
  EXPECT_EQ(UISystemBountyTask::GetDispatchedList(), std::vector<int32_t>{blue2});
  EXPECT_EQ(Ids(UISystemBountyTask::GetBestDispatchList(1, nullptr)), (std::vector<int32_t>{red5, red3}))
      << "no Blue hero left: the team stays short";
  EXPECT_TRUE(UISystemBountyTask::GetBestDispatchList(99, nullptr).empty()) << "a task without a row";

  // Two heroes of one kind never share a team.
  LocalPlayer::Clear();
  const int32_t a = AddHero(1, 0, 5, 1);
  (void)AddHero(1, 0, 5, 2);
  const int32_t b = AddHero(1, 1, 5, 3);
  const int32_t blue = AddHero(3, 0, 1, 1);
  EXPECT_EQ(Ids(UISystemBountyTask::GetBestDispatchList(1, nullptr)), (std::vector<int32_t>{a, blue, b}));
}

TEST_F(BountyTaskTest, DispatchAllPlansCompleteTeamsFromTheHighestStarAndShowsTheRedDot) {
  // One Red hero only: task 2 (star 4) and task 1 (star 2) both want it; task 1 also
  // lacks a Blue and a second Red, so it stays out and excludes nobody.
  const int32_t red = AddHero(1, 0, 5, 1);
  DeliverSlots({{0, 1, 0}, {1, 2, 0}, {2, 3, 2}});
  const UISystemBountyTask::Plan plan = UISystemBountyTask::GetDispatchAllList();
  ASSERT_EQ(plan.size(), 1u);
  EXPECT_EQ(plan.begin()->first, 1);
  EXPECT_EQ(Ids(plan.begin()->second), std::vector<int32_t>{red});
  EXPECT_TRUE(UISystemBountyTask::IsCanDispatched());
  EXPECT_TRUE(UISystemBountyTask::IsNeedBubble());
  EXPECT_EQ(UISystemBountyTask::GetRefreshCount(), 2);
  EXPECT_FALSE(UISystemBountyTask::IsAllFinished());

  // The answer comes from the cache while the dispatchable tasks and the free heroes
  // are the same, even when a hero changed meanwhile; a new hero recomputes it.
  LocalPlayer::Clear();
  LocalPlayerTestAccess::account().mCurrentChapter = 1008;
  DeliverSlots({{0, 1, 0}, {1, 2, 0}});
  (void)AddHero(3, 0, 5, 1);  // one free hero, as before, but Blue: no plan
  EXPECT_TRUE(UISystemBountyTask::IsCanDispatched()) << "the cached answer";
  EXPECT_TRUE(UISystemBountyTask::GetDispatchAllList().empty());
  (void)AddHero(3, 1, 5, 1);
  EXPECT_FALSE(UISystemBountyTask::IsCanDispatched()) << "two free heroes: planned again";

  // Locked board: no red dot whatever waits.
  LocalPlayerTestAccess::account().mCurrentChapter = 1007;
  DeliverSlots({{0, 2, 0}});
  (void)AddHero(1, 0, 5, 1);
  EXPECT_FALSE(UISystemBountyTask::IsNeedBubble());
}

// The red-dot cache belongs to the account that filled it: logging out forgets it, so
// the next account's first check plans afresh even when its key looks the same.
TEST_F(BountyTaskTest, LogoutForgetsTheRedDotCache) {
  UISystemBountyTask::Register();
  (void)AddHero(1, 0, 5, 1);
  DeliverSlots({{0, 2, 0}});
  EXPECT_TRUE(UISystemBountyTask::IsCanDispatched());

  LocalPlayer::Clear();
  LocalPlayerTestAccess::account().mCurrentChapter = 1008;
  DeliverSlots({{0, 2, 0}});
  (void)AddHero(3, 0, 5, 1);  // one free hero again, but Blue: task 2 asks for a Red one
  EXPECT_TRUE(UISystemBountyTask::IsCanDispatched()) << "same key: the cached answer";
  Events::Invoke(EventEnum::Logout);
  EXPECT_FALSE(UISystemBountyTask::IsCanDispatched());
}

TEST_F(BountyTaskTest, FinishedTasksCountByTheServerClockAndLevelsTakeTheirColours) {
  const int32_t blue = AddHero(3, 0, 1, 1);
  DeliverSlots({{0, 3, 1, kNow - 2 * 3600 + 1, {blue, 0, 0}}, {1, 3, 2}, {2, 3, 0, 0, {}, 0}});
  EXPECT_FALSE(UISystemBountyTask::IsCanReceived()) << "a second short of its two hours";
  EXPECT_FALSE(UISystemBountyTask::IsNeedBubble()) << "nothing to receive and no open slot to fill";
  ServerReplication::RecordServerTime(kNow + 1);
  EXPECT_TRUE(UISystemBountyTask::IsCanReceived());
  EXPECT_TRUE(UISystemBountyTask::IsNeedBubble());
  EXPECT_EQ(UISystemBountyTask::GetRefreshCount(), 0) << "a closed slot is never refreshed";
  DeliverSlots({{1, 3, 2}, {2, 3, 0, 0, {}, 0}});
  EXPECT_TRUE(UISystemBountyTask::IsAllFinished());

  struct Case {
    int32_t level;
    glm::vec4 colour;
  };
  for (const Case& c :
       {Case{1, {1.0f, 0.93f, 0.84f, 1.0f}}, Case{2, {1.0f, 0.93f, 0.84f, 1.0f}}, Case{3, {0.86f, 1.0f, 0.84f, 1.0f}},
        Case{6, {0.84f, 0.99f, 1.0f, 1.0f}}, Case{7, {0.88f, 0.84f, 1.0f, 1.0f}}, Case{0, {1.0f, 0.93f, 0.84f, 1.0f}},
        Case{8, {1.0f, 0.93f, 0.84f, 1.0f}}})
    EXPECT_EQ(UISystemBountyTask::GetLevelColor(c.level), c.colour) << c.level;
}

}  // namespace

// ---- The board, opened from the mode map over the hub against the scripted world server --

#include "hub/UIModuleBountyLevel.h"
#include "hub/UIModuleBountyRefresh.h"
#include "hub/UIModuleDispatchAll.h"
#include "hub/UIModuleTaskDispatch.h"
#include "hub/UISystemModeSelection.h"
#include "login/CastleRoadFixture.h"
#include "model/BountyLevelData.h"
#include "platform/Button.h"
#include "platform/RectTransform.h"
#include "platform/Slider.h"
#include "platform/Text.h"
#include "platform/Toggle.h"
#include "platform/UITestDriver.h"
#include "state/LocalVip.h"
#include "support/Golden.h"
#include "ui/framework/ActionHelper.h"
#include "ui/framework/UISystemPopupBox.h"
#include "ui/widgets/UIModuleResourcePanel.h"
#include "ui/widgets/UISystemExpeditionLootCollector.h"
#include "ui/widgets/UISystemRewardReceive.h"

namespace {

constexpr uint16_t kAlert = 1165;
constexpr int64_t kLogin = 1767000000;  // the fixture's PlayerLoginFinish
constexpr int32_t kToday = 20450;
const std::string kBoard = "Canvas/BountyTask/";
const std::string kMain = kBoard + "Window/MainGroup/";

struct Slot6062 {
  int32_t index;
  int32_t task;
  int32_t state = 0;
  int64_t start = 0;
  std::array<int32_t, 3> pawns{};
  int32_t open = 1;
};

std::vector<int32_t> Ids(const std::vector<UISystemBountyTask::PawnPtr>& team) {
  std::vector<int32_t> ids;
  for (const auto& pawn : team) ids.push_back(pawn->id());
  return ids;
}

TestFrame SlotsFrame(const std::vector<Slot6062>& slots) {
  TestFrame frame(6062);
  frame.I32(static_cast<int32_t>(slots.size()));
  for (const Slot6062& s : slots) {
    frame.I32(4711).I32(s.index).I32(s.task).I32(kToday).I32(s.state).I32(s.open).I64(s.start);
    for (int32_t pawn : s.pawns) frame.I32(pawn);
  }
  return frame;
}

TestFrame LevelFrame(int32_t level, int32_t refreshDays, std::array<int32_t, 7> finished = {}) {
  TestFrame frame(6061);
  frame.I32(4711).I32(level).I32(refreshDays).I32(0);
  for (int32_t n : finished) frame.I32(n);
  return frame;
}

class BountyBoardTest : public CastleRoadFixture {
 protected:
  BountyBoardTest() {
    clock->SetFixedOffset(0);
    Clock::Install(clock);
    LoadSampleTables();
    // The board's texts as the English bundle has them.
    std::string texts;
    std::istringstream lines(golden::ReadFile(GAME_SOURCE_DIR "/data/Bundles/localization/English.txt"));
    for (std::string line; std::getline(lines, line);)
      for (const char* prefix : {"bounty_", "num_", "result_rewards=", "not_enough_summon_gold_resource="})
        if (line.starts_with(prefix)) texts += line + "\n";
    Localization::Parse(texts);
    GameObject* vip = GameObject::Create("Vip");
    SceneManager::KeepAcrossScenes(vip);
    (void)vip->AddComponent<LocalVip>();
    // The service calendar's handler, as the client's network object carries it.
    GameObject* calendar = GameObject::Create("Calendar");
    SceneManager::KeepAcrossScenes(calendar);
    (void)calendar->AddComponent<ServerReplication>();
    CastlePopupChain::currentGuideStep = [] { return 0; };
    UISystemBountyTask::ResetNotificationCache();
  }
  ~BountyBoardTest() override {
    UISystemBountyTask::ResetNotificationCache();
    Clock::InstallSystem();
  }

  // Logs in at chapter 1008 (the board's feature is open) with VIP 5 (dispatch all), the
  // given heroes and the server day, and runs until the hub is up.
  TestConnection& EnterHub(const std::string& heroes, int64_t money1 = 120) {
    TestConnection& world = LogIn("{mCreateDay=-10 mCurrentChapter=1008 mLevel=30 mMoney=[5000, " +
                                  std::to_string(money1) + "] mGuideStep=5}");
    StepUntil([&] {
      UISystemCastle* hub = UISystem::Get<UISystemCastle>();
      return hub && hub->loadFinish();
    });
    (void)world.Expect(kAlert);
    world.Ignore(2201);  // the Legion cache's time query, unrelated to the board
    Deliver(world, worldProxy, FindServerMessage("VipLoad")->encode(ParseWireValue("{level=5 point=0 privileges=[]}")));
    Deliver(world, worldProxy, FindServerMessage("PawnLoad")->encode(ParseWireValue("{records=[" + heroes + "]}")));
    Deliver(world, worldProxy,
            FindServerMessage("ServiceEssentialReplicate")
                ->encode(ParseWireValue("{dayOfService=20450 dayEndTime=" + std::to_string(kLogin + 3600) + "}")));
    return world;
  }
  // The tray's Adventure tab, then the map's bounty button.
  UISystemBountyTask* OpenBoard() {
    EXPECT_TRUE(UITestDriver::TapPath("Canvas/SystemTray/ButtonLayout/ButtonAdventure"));
    StepUntil([] { return UISystem::Get<UISystemModeSelection>() != nullptr; });
    Step(30);
    EXPECT_TRUE(UITestDriver::TapPath("Canvas/ModeSelection/Scroll/Viewport/WorldRoot/ButtonBountyTask/Button"));
    StepUntil([] {
      UISystemBountyTask* board = UISystem::Get<UISystemBountyTask>();
      return board && board->postInitFinish();
    });
    return UISystem::Get<UISystemBountyTask>();
  }
  // The next frame the client sends after a step, or the alert marker when it sent none.
  uint16_t NextSentAfterStep(TestConnection& world, int frames = 1) {
    ServerRequest::AlertNotifyRequest();
    Step(frames);
    const uint16_t id = world.Receive().id;
    if (id != kAlert) (void)world.Expect(kAlert);
    return id;
  }
  bool Tap(const std::string& path) {
    const bool tapped = UITestDriver::TapPath(path);
    Step();
    return tapped;
  }
  static bool Shown(const std::string& path) {
    GameObject* o = UITestDriver::Resolve(path);
    return o && o->activeInHierarchy();
  }
  static std::string TextAt(const std::string& path) {
    GameObject* o = UITestDriver::Resolve(path);
    Text* text = o ? o->GetComponent<Text>() : nullptr;
    return text ? text->text() : "<none>";
  }
  static std::string Notice() {
    UISystemRewardReceive* notice = UISystem::Get<UISystemRewardReceive>();
    if (!notice) return "";
    Text* text = notice->gameObject().GetComponentInChildren<Text>();
    return text ? text->text() : "<no text>";
  }
  // A request's body as i32 values.
  static std::vector<int32_t> Words(const ReceivedFrame& frame) {
    std::vector<int32_t> words;
    NetReader reader(frame.body());
    while (reader.Remaining() >= 4) words.push_back(reader.ReadI32());
    return words;
  }
  void AdvanceSeconds(int seconds) {
    for (int i = 0; i < seconds * 8; ++i) {
      clock->Advance(0.125);
      engine.Step(0.125f);
    }
  }

  std::shared_ptr<FakeClock> clock = std::make_shared<FakeClock>(DateTime::kUnixEpochTicks);
};

// One hero of each kind the tests need; ids 1 to 12.
const std::string kTwelveHeroes =
    "{mID=1 mKind=101 mRarity=3 mLevel=10}, {mID=2 mKind=104 mRarity=2 mLevel=5}, {mID=3 mKind=107 mRarity=5 "
    "mLevel=20}, "
    "{mID=4 mKind=108 mRarity=3 mLevel=8}, {mID=5 mKind=109 mRarity=4 mLevel=12}, {mID=6 mKind=110 mRarity=5 "
    "mLevel=15}, "
    "{mID=7 mKind=111 mRarity=2 mLevel=3}, {mID=8 mKind=112 mRarity=6 mLevel=30}, {mID=9 mKind=107 mRarity=2 "
    "mLevel=2}, "
    "{mID=10 mKind=110 mRarity=3 mLevel=6}, {mID=11 mKind=112 mRarity=4 mLevel=9}, {mID=12 mKind=105 mRarity=5 "
    "mLevel=25}";

TEST_F(BountyBoardTest, TheBoardListsOpenSlotsWaitingFirstRunningLastAndFinishesOnTheClock) {
  TestConnection& world = EnterHub(kTwelveHeroes);
  // Slot 0 runs (task 102, 2 h) with 5 s left, slot 1 waits, 2 was received, 3 is closed,
  // slot 4 is finished.
  Deliver(world, worldProxy, LevelFrame(2, kToday));
  Deliver(world, worldProxy,
          SlotsFrame({{0, 102, 1, kLogin - 2 * 3600 + 5, {3, 0, 0}},
                      {1, 202},
                      {2, 302, 2},
                      {3, 402, 0, 0, {}, 0},
                      {4, 101, 1, kLogin - 3 * 3600, {4, 0, 0}}}));
  UISystemBountyTask* board = OpenBoard();
  ASSERT_NE(board, nullptr);
  EXPECT_EQ(TextAt(kMain + "ButtonLevel/LabelBG/Level"), "Local Board");
  EXPECT_EQ(TextAt(kMain + "RefreshTime/TimeBG/Time"), "01:00:00") << "the day ends in an hour";
  EXPECT_TRUE(Shown(kMain + "ButtonGroup/ButtonDispatchAll")) << "VIP 5 has the dispatch-all privilege";
  EXPECT_FALSE(Shown(kMain + "TaskList/TaskFinished"));

  struct Row {
    int32_t index;
    bool shown;
    bool dispatch;
    bool dispatchEnabled;
    bool receive;
    const char* time;                     // "" when the time is hidden
    const char* dispatchLabel = nullptr;  // the shown dispatch button's text, when checked
  };
  auto check = [&](const std::vector<Row>& rows) {
    for (const Row& r : rows) {
      SCOPED_TRACE(r.index);
      GameObject* row = board->taskRow(r.index);
      ASSERT_NE(row, nullptr);
      EXPECT_EQ(row->name(), "Template(Clone)") << "the guide finds rows by the copy name";
      EXPECT_EQ(row->activeSelf(), r.shown);
      if (!r.shown) continue;
      EXPECT_EQ(row->Find("ButtonDispatch")->activeSelf(), r.dispatch);
      EXPECT_EQ(row->GetComponentAt<Button>("ButtonDispatch")->interactable(), r.dispatchEnabled);
      EXPECT_EQ(row->Find("ButtonReceive")->activeSelf(), r.receive);
      if (r.dispatchLabel) {
        EXPECT_EQ(row->GetComponentAt<Text>("ButtonDispatch/Label")->text(), r.dispatchLabel);
      }
      EXPECT_EQ(row->Find("TimeIcon")->activeSelf(), std::string(r.time) != "");
      if (std::string(r.time) != "") {
        EXPECT_EQ(row->GetComponentAt<Text>("TimeIcon/Time")->text(), r.time);
      }
    }
  };
  // A running row's disabled button says the team is out; a waiting row's offers dispatch.
  check({{0, true, true, false, false, "00:00:05", "Under way"},
         {1, true, true, true, false, "04:00:00", "Dispatch"},
         {2, false, false, false, false, ""},
         {3, false, false, false, false, ""},
         {4, true, false, false, true, ""}});
  EXPECT_EQ(board->taskRow(1)->GetSiblingIndex(), 0) << "waiting first";
  EXPECT_EQ(board->taskRow(0)->GetSiblingIndex(), static_cast<int>(board->taskRow(0)->parent()->childCount()) - 1)
      << "running last";
  EXPECT_EQ(board->taskRow(1)->GetComponentAt<Text>("TaskName")->text(), "Guard the Granary");
  EXPECT_EQ(board->taskRow(1)->GetComponentAt<Text>("TaskName")->color(), UISystemBountyTask::GetLevelColor(2));

  // The running task's time runs out on the server clock: on the next tick its disabled
  // dispatch button gives way to the receive button, with no message from the server.
  AdvanceSeconds(3);
  EXPECT_FALSE(board->taskRow(0)->Find("ButtonReceive")->activeSelf()) << "still running";
  AdvanceSeconds(3);
  check({{0, true, false, false, true, ""}});
  // A row's receive on a slot that is not finished sends nothing; on one that is, 6065.
  board->TaskReceived(1);
  EXPECT_EQ(NextSentAfterStep(world), kAlert);
  board->TaskReceived(0);
  ReceivedFrame receive = world.Expect(6065);
  EXPECT_EQ(Words(receive), std::vector<int32_t>{0});

  // The server replaces the slot set: the rows follow it on the reply's refresh.
  Deliver(world, worldProxy, SlotsFrame({{7, 202}}));
  Deliver(world, worldProxy, TestFrame(6063));
  EXPECT_EQ(board->taskRow(0), nullptr);
  ASSERT_NE(board->taskRow(7), nullptr);
  EXPECT_TRUE(board->taskRow(7)->activeSelf());

  // Every slot received: the all-done panel and no rows.
  Deliver(world, worldProxy, SlotsFrame({{7, 202, 2}}));
  Deliver(world, worldProxy, TestFrame(6063));
  EXPECT_FALSE(Shown(kMain + "TaskList/Scroll"));
  EXPECT_TRUE(Shown(kMain + "TaskList/TaskFinished"));
  EXPECT_EQ(TextAt(kMain + "TaskList/TaskFinished/Label"), "Every task is done for today.");
}

TEST_F(BountyBoardTest, DispatchAllSendsThePlannedTeamsOfFiveSlotsInOneRequest) {
  TestConnection& world = EnterHub(kTwelveHeroes);
  Deliver(world, worldProxy, LevelFrame(5, kToday));
  Deliver(world, worldProxy, SlotsFrame({{0, 102}, {1, 202}, {2, 302}, {3, 402}, {4, 502}}));
  UISystemBountyTask* board = OpenBoard();
  ASSERT_NE(board, nullptr);
  ASSERT_TRUE(Tap(kMain + "ButtonGroup/ButtonDispatchAll"));
  UIModuleDispatchAll* panel = board->dispatchAllModule();
  ASSERT_TRUE(panel->IsOpen());

  // Highest star first; slot 2 (star 3) finds no Purple hero left and slot 0 (star 1) no
  // Yellow one: both stay out and exclude nobody.
  std::vector<std::pair<int32_t, std::vector<int32_t>>> plan;
  for (const auto& [index, team] : panel->dispatchList()) plan.emplace_back(index, Ids(team));
  EXPECT_EQ(plan,
            (std::vector<std::pair<int32_t, std::vector<int32_t>>>{{4, {6, 3, 8}}, {3, {11, 5, 7}}, {1, {9, 10}}}));
  // Listed last planned first.
  EXPECT_LT(panel->taskCell(1)->object()->GetSiblingIndex(), panel->taskCell(3)->object()->GetSiblingIndex());
  EXPECT_LT(panel->taskCell(3)->object()->GetSiblingIndex(), panel->taskCell(4)->object()->GetSiblingIndex());
  EXPECT_EQ(panel->taskCell(3)->object()->GetComponentAt<Text>("RarityIcon/Count")->text(), "2/2");
  EXPECT_FALSE(panel->taskCell(1)->object()->Find("PawnGroup/Pawn3")->activeSelf()) << "two planned heroes";

  ASSERT_TRUE(Tap(panel->gameObject().Path() + "/Window/ButtonDispatch"));
  ReceivedFrame sent = world.Expect(6064);
  EXPECT_EQ(sent.bytes, TestFrame(6064)
                            .I32(3)
                            .I32(4)
                            .I32(6)
                            .I32(3)
                            .I32(8)
                            .I32(3)
                            .I32(11)
                            .I32(5)
                            .I32(7)
                            .I32(1)
                            .I32(9)
                            .I32(10)
                            .I32(0)
                            .bytes());
  EXPECT_EQ(NextSentAfterStep(world), kAlert) << "exactly one request";
  EXPECT_FALSE(panel->IsOpen());
  Deliver(world, worldProxy, TestFrame(6064));  // the server turned the teams down

  // Reopened with every toggle off, confirming sends nothing and says so.
  ASSERT_TRUE(Tap(kMain + "ButtonGroup/ButtonDispatchAll"));
  Step(5);
  for (int32_t index : {1, 3, 4}) ASSERT_TRUE(Tap(panel->taskCell(index)->object()->Path() + "/Toggle"));
  ASSERT_TRUE(Tap(panel->gameObject().Path() + "/Window/ButtonDispatch"));
  EXPECT_EQ(Notice(), "No task is selected.");
  EXPECT_TRUE(panel->IsOpen());
  EXPECT_EQ(NextSentAfterStep(world), kAlert);

  // A new plan without slot 1: its row is hidden; the replies refresh the board.
  Deliver(world, worldProxy, SlotsFrame({{0, 102}, {1, 202, 1, kLogin, {9, 10, 0}}, {2, 302}, {3, 402}, {4, 502}}));
  Deliver(world, worldProxy, TestFrame(6064));
  panel->TransitionOut();
  Step(10);
  ASSERT_TRUE(Tap(kMain + "ButtonGroup/ButtonDispatchAll"));
  EXPECT_FALSE(panel->dispatchList().contains(1));
  EXPECT_FALSE(panel->taskCell(1)->object()->activeSelf());
  EXPECT_FALSE(board->taskRow(1)->GetComponentAt<Button>("ButtonDispatch")->interactable()) << "slot 1 runs now";
}

TEST_F(BountyBoardTest, ReceiveAllOnTheClockShowsTheRewardsThenTheLevelUp) {
  TestConnection& world = EnterHub(kTwelveHeroes);
  Deliver(world, worldProxy, LevelFrame(2, kToday, {5, 4, 0, 0, 0, 0, 0}));
  Deliver(world, worldProxy,
          SlotsFrame({{0, 102, 1, kLogin - 2 * 3600 + 3, {3, 0, 0}}, {1, 202, 1, kLogin, {4, 0, 0}}}));
  UISystemBountyTask* board = OpenBoard();
  ASSERT_NE(board, nullptr);
  ASSERT_TRUE(Tap(kMain + "ButtonGroup/ButtonReceiveAll"));
  EXPECT_EQ(Notice(), "No task is finished yet.");
  EXPECT_EQ(NextSentAfterStep(world), kAlert);

  AdvanceSeconds(3);
  ASSERT_TRUE(Tap(kMain + "ButtonGroup/ButtonReceiveAll"));
  EXPECT_EQ(Words(world.Expect(6065)), std::vector<int32_t>{-1});
  // The server sends the new records, then the reply: the level rose, task 102 paid.
  Deliver(world, worldProxy, SlotsFrame({{0, 102, 2}, {1, 202, 1, kLogin, {4, 0, 0}}}));
  Deliver(world, worldProxy, LevelFrame(3, kToday, {6, 4, 0, 0, 0, 0, 0}));
  Deliver(world, worldProxy, TestFrame(6065).I32(1).I32(2).I32(102).I32(999));
  Step(5);
  EXPECT_FALSE(board->taskRow(0)->activeSelf()) << "refreshed before the popup";
  UISystemExpeditionLootCollector* loot = UISystem::Get<UISystemExpeditionLootCollector>();
  ASSERT_NE(loot, nullptr);
  EXPECT_EQ(loot->title(), "Rewards");
  ASSERT_EQ(loot->shown().size(), 1u) << "task 999 has no row";
  EXPECT_EQ(loot->shown()[0].mData1, 4000);
  UIModuleBountyLevel* level = board->levelModule();
  EXPECT_FALSE(level->IsOpen()) << "the level-up waits for the popup";
  StepUntil([&] { return loot->postInitFinish(); });
  ASSERT_TRUE(Tap(loot->gameObject().Path() + "/Window/ButtonLayout/ButtonOK"));
  Step(3);
  ASSERT_TRUE(level->IsOpen());
  EXPECT_TRUE(level->showLevelup());
  EXPECT_EQ(TextAt(level->gameObject().Path() + "/Window/Header/Title"), "Board level up!");
  EXPECT_EQ(level->levelReach()->starRows(), (std::vector<int>{1, 2, 3})) << "level 2, the one left";
  EXPECT_EQ(level->levelNext()->starRows(), (std::vector<int>{2, 3, 4})) << "level 3, the one reached";
  EXPECT_FALSE(Shown(level->gameObject().Path() + "/Window/Condition"));
  EXPECT_TRUE(Shown(level->gameObject().Path() + "/Window/ButtonOK"));
  EXPECT_EQ(level->gameObject().GetComponentAt<RectTransform>("Window")->sizeDelta().y,
            level->windowHeight() + UIModuleBountyLevel::kLevelupExtra);
  ASSERT_TRUE(Tap(level->gameObject().Path() + "/Window/ButtonOK"));
  EXPECT_FALSE(level->showLevelup());

  // A reply with no task ids, whatever its flag, shows neither popup; a count past the
  // body reads only the ids sent.
  Step(10);
  Deliver(world, worldProxy, TestFrame(6065).I32(1).I32(0));
  Step(3);
  EXPECT_EQ(UISystem::Get<UISystemExpeditionLootCollector>(), nullptr);
  EXPECT_FALSE(level->IsOpen());
  Deliver(world, worldProxy, TestFrame(6065).I32(0).I32(1000000).I32(202));
  Step(3);
  loot = UISystem::Get<UISystemExpeditionLootCollector>();
  ASSERT_NE(loot, nullptr);
  EXPECT_EQ(loot->shown().size(), 1u);
}

TEST_F(BountyBoardTest, TheLevelPanelShowsConditionsUntilTheHighestLevel) {
  TestConnection& world = EnterHub(kTwelveHeroes);
  Deliver(world, worldProxy, LevelFrame(3, kToday, {5, 4, 3, 2, 1, 0, 0}));
  Deliver(world, worldProxy, SlotsFrame({{0, 102}}));
  UISystemBountyTask* board = OpenBoard();
  ASSERT_NE(board, nullptr);
  UIModuleBountyLevel* level = board->levelModule();
  const std::string path = level->gameObject().Path();
  ASSERT_TRUE(Tap(kMain + "ButtonLevel"));
  ASSERT_TRUE(level->IsOpen());
  EXPECT_EQ(TextAt(path + "/Window/Header/Title"), "Board level");
  // Level 3 asks for 10 tasks of 3 stars or more (3 + 2 + 1 received) and 20 of 2 or more.
  ASSERT_EQ(level->conditions().size(), 2u);
  EXPECT_EQ(level->conditions()[0].mDescribe->text(), "Receive 10 tasks rated 3+ stars");
  EXPECT_EQ(level->conditions()[0].mLabelValue->text(), "6/10");
  EXPECT_FLOAT_EQ(level->conditions()[0].mProgress->value(), 0.6f);
  EXPECT_EQ(level->conditions()[1].mLabelValue->text(), "10/20");
  EXPECT_FALSE(Shown(path + "/Window/ButtonOK"));
  const float base = level->windowHeight();
  EXPECT_EQ(level->gameObject().GetComponentAt<RectTransform>("Window")->sizeDelta().y,
            base + UIModuleBountyLevel::kConditionExtra);
  EXPECT_EQ(level->levelReach()->starRows(), (std::vector<int>{2, 3, 4}));
  ASSERT_TRUE(Tap(path + "/Window/ButtonClose"));
  Step(10);
  EXPECT_FALSE(level->gameObject().activeSelf()) << "hidden half a second after closing";

  // Level 2 has one condition pair; level 5 is the last row: no conditions, no OK, the
  // base height, and no next column.
  struct Case {
    int32_t level;
    size_t conditions;
    float extra;
    bool nextShown;
  };
  for (const Case& c : {Case{2, 1, UIModuleBountyLevel::kConditionExtra, true}, Case{5, 0, 0.0f, false}}) {
    SCOPED_TRACE(c.level);
    Deliver(world, worldProxy, LevelFrame(c.level, kToday));
    ASSERT_TRUE(Tap(kMain + "ButtonLevel"));
    EXPECT_EQ(Shown(path + "/Window/Condition"), c.conditions > 0);
    if (c.conditions > 0) {
      EXPECT_EQ(level->conditions().size(), c.conditions);
    }
    EXPECT_FALSE(Shown(path + "/Window/ButtonOK"));
    EXPECT_EQ(level->gameObject().GetComponentAt<RectTransform>("Window")->sizeDelta().y, base + c.extra);
    EXPECT_EQ(level->levelNext()->root()->activeSelf(), c.nextShown);
    level->OnButtonClose();
    Step(10);
  }
}

TEST_F(BountyBoardTest, TheRefreshIsPricedPerWaitingSlotAndNeedsTheMoney) {
  TestConnection& world = EnterHub(kTwelveHeroes, 150);
  Deliver(world, worldProxy, LevelFrame(1, kToday));
  Deliver(world, worldProxy, SlotsFrame({{0, 101}, {1, 102}, {2, 201}, {3, 202}, {4, 301, 1, kLogin, {1, 0, 0}}}));
  UISystemBountyTask* board = OpenBoard();
  ASSERT_NE(board, nullptr);
  UIModuleBountyRefresh* refresh = board->refreshModule();
  ASSERT_TRUE(Tap(kMain + "ButtonRefresh"));
  ASSERT_TRUE(refresh->IsOpen());
  EXPECT_EQ(refresh->refreshPrice(), 200) << "four slots wait";
  EXPECT_EQ(TextAt(refresh->gameObject().Path() + "/Window/Content/PriceBG/Price"),
            "Spend 200 gold to refresh 4 tasks?");
  // 150 gold: the panel closes, the box offers the purchase, nothing is sent.
  ASSERT_TRUE(Tap(refresh->gameObject().Path() + "/Window/ButtonOK"));
  Step(2);
  EXPECT_FALSE(refresh->IsOpen());
  EXPECT_EQ(TopPopupText(), "Not enough gold. Buy gold now?");
  EXPECT_EQ(NextSentAfterStep(world), kAlert);
  UISystem::Get<UISystemPopupBox>()->Close(0.0f);
  Step(10);

  // Three slots now: 150 is enough.
  Deliver(world, worldProxy, SlotsFrame({{0, 101}, {1, 102}, {2, 201}, {3, 202, 2}, {4, 301, 1, kLogin, {1, 0, 0}}}));
  ASSERT_TRUE(Tap(kMain + "ButtonRefresh"));
  EXPECT_EQ(refresh->refreshPrice(), 150);
  ASSERT_TRUE(Tap(refresh->gameObject().Path() + "/Window/ButtonOK"));
  EXPECT_TRUE(world.Expect(6063).body().empty());

  // Nothing waiting: a notice and no panel.
  Deliver(world, worldProxy, SlotsFrame({{4, 301, 1, kLogin, {1, 0, 0}}}));
  Deliver(world, worldProxy, TestFrame(6063));
  Step(10);
  ASSERT_TRUE(Tap(kMain + "ButtonRefresh"));
  EXPECT_EQ(Notice(), "No task is waiting to be refreshed.");
  EXPECT_FALSE(refresh->IsOpen());
}

TEST_F(BountyBoardTest, TheDispatchPanelPlacesHeroesByKindAndSendsItsCells) {
  TestConnection& world = EnterHub(kTwelveHeroes);
  Deliver(world, worldProxy, LevelFrame(4, kToday));
  // Task 402: three heroes, two of rarity 4, factions Tide, Dawn, Dusk. Hero 4 is away.
  Deliver(world, worldProxy, SlotsFrame({{0, 402}, {1, 101, 1, kLogin, {4, 0, 0}}}));
  UISystemBountyTask* board = OpenBoard();
  ASSERT_NE(board, nullptr);
  ASSERT_TRUE(Tap(board->gameObject().Path() +
                  "/Window/MainGroup/TaskList/Scroll/Viewport/Layout/Template(Clone)/ButtonDispatch"));
  UIModuleTaskDispatch* panel = board->taskDispatchModule();
  ASSERT_TRUE(panel->IsOpen());
  EXPECT_EQ(panel->taskIndex(), 0);
  Step(5);
  std::vector<int32_t> listed;
  for (const auto& pawn : panel->pawnListing()->filteredList()) listed.push_back(pawn->id());
  EXPECT_EQ(listed, (std::vector<int32_t>{8, 12, 3, 6, 5, 1, 11, 10, 2, 7, 9}))
      << "level first, highest first; the hero on a task is left out";
  EXPECT_FALSE(panel->dispatchButton()->interactable());

  const auto pawn = [](int32_t id) {
    for (const auto& p : LocalPlayer::pawns())
      if (p->id() == id) return p;
    return UISystemBountyTask::PawnPtr();
  };
  auto cells = [&] {
    std::vector<int32_t> ids;
    for (const auto& cell : panel->cells()) ids.push_back(cell.mPawn ? cell.mPawn->id() : 0);
    return ids;
  };
  panel->OnTapListEntry(pawn(3));  // Tide rarity 5
  panel->OnTapListEntry(pawn(6));  // Dawn rarity 5
  panel->OnTapListEntry(pawn(9));  // same kind as 3: replaces it
  EXPECT_EQ(cells(), (std::vector<int32_t>{9, 6, 0}));
  EXPECT_EQ(panel->highlightCount(), 2);
  panel->OnTapListEntry(pawn(8));  // Dusk rarity 6
  EXPECT_EQ(cells(), (std::vector<int32_t>{9, 6, 8}));
  EXPECT_TRUE(panel->dispatchButton()->interactable()) << "three marks met, two of rarity 4+";
  panel->OnTapListEntry(pawn(12));  // no cell empty nor of its kind
  EXPECT_EQ(Notice(), "The team is full.");
  EXPECT_EQ(cells(), (std::vector<int32_t>{9, 6, 8}));
  panel->OnTapListEntry(pawn(6));  // a placed hero comes out
  EXPECT_EQ(cells(), (std::vector<int32_t>{9, 0, 8}));
  EXPECT_FALSE(panel->dispatchButton()->interactable()) << "the Dawn mark is open";
  EXPECT_EQ(panel->gameObject().GetComponentAt<Text>("Window/PawnsNeed/Content/Condition/RarityIcon/Count")->text(),
            "1/2");

  // A tap on a filled cell empties it; on an empty one it does nothing.
  ASSERT_TRUE(Tap(panel->gameObject().Path() + "/Window/PawnsNeed/Content/PawnGroup/Pawn1"));
  EXPECT_EQ(cells(), (std::vector<int32_t>{0, 0, 8}));
  ASSERT_TRUE(Tap(panel->gameObject().Path() + "/Window/PawnsNeed/Content/PawnGroup/Pawn1"));
  EXPECT_EQ(cells(), (std::vector<int32_t>{0, 0, 8}));

  // Auto-fill puts the board's automatic team in the cells; the request carries them.
  panel->OnButtonDispatchAll();
  EXPECT_EQ(cells(), (std::vector<int32_t>{11, 5, 7}));
  // The faction tab filters the list; the cells stay.
  panel->OnFactionFilter(3);
  listed.clear();
  for (const auto& p : panel->pawnListing()->filteredList()) listed.push_back(p->id());
  EXPECT_EQ(listed, (std::vector<int32_t>{3, 5, 9}));
  panel->OnFactionFilter(0);
  ASSERT_TRUE(Tap(panel->gameObject().Path() + "/Window/ButtonGroup/ButtonDispatch"));
  EXPECT_EQ(world.Expect(6064).bytes, TestFrame(6064).I32(1).I32(0).I32(11).I32(5).I32(7).bytes());
  EXPECT_FALSE(panel->IsOpen());

  // Task 102 takes two heroes, Tide and Dawn, one of any rarity: a lone Tide hero leaves
  // the Dawn mark open; a team of two goes with 0 for the hidden third cell.
  Deliver(world, worldProxy, SlotsFrame({{0, 102}, {1, 101, 1, kLogin, {4, 0, 0}}}));
  Deliver(world, worldProxy, TestFrame(6064));
  Step(10);
  board->TaskDispatch(0);
  EXPECT_FALSE(panel->cells()[2].mObject->activeSelf());
  panel->OnTapListEntry(pawn(3));
  EXPECT_FALSE(panel->dispatchButton()->interactable());
  panel->OnTapListEntry(pawn(7));
  EXPECT_TRUE(panel->dispatchButton()->interactable());
  panel->OnButtonDispatch();
  EXPECT_EQ(Words(world.Expect(6064)), (std::vector<int32_t>{1, 0, 3, 7, 0}));
}

// The feature action (a quest's or a notice's "go to") opens the board over the hub and
// closes the screens between them.
TEST_F(BountyBoardTest, TheBountyActionOpensTheBoardOverTheHubAlone) {
  TestConnection& world = EnterHub(kTwelveHeroes);
  Deliver(world, worldProxy, LevelFrame(1, kToday));
  Deliver(world, worldProxy, SlotsFrame({{0, 102}}));
  ASSERT_TRUE(UITestDriver::TapPath("Canvas/SystemTray/ButtonLayout/ButtonAdventure"));
  StepUntil([] { return UISystem::Get<UISystemModeSelection>() != nullptr; });
  UISystemModeSelection* map = UISystem::Get<UISystemModeSelection>();
  EXPECT_TRUE(ActionHelper::DoAction(static_cast<int32_t>(ActionHelper::ActionType::BountyTask), 0));
  StepUntil([] {
    UISystemBountyTask* board = UISystem::Get<UISystemBountyTask>();
    return board && board->postInitFinish();
  });
  EXPECT_TRUE(map->closing());
  EXPECT_NE(UISystem::Get<UISystemCastle>(), nullptr);
  EXPECT_NE(UISystem::Get<UISystemBountyTask>()->taskRow(0), nullptr);

  // Without the VIP privilege dispatch all goes, receive all stays.
  EXPECT_TRUE(Shown(kMain + "ButtonGroup/ButtonDispatchAll"));
  Deliver(world, worldProxy, FindServerMessage("VipLoad")->encode(ParseWireValue("{level=0 point=0 privileges=[]}")));
  Deliver(world, worldProxy, TestFrame(6063));
  EXPECT_FALSE(Shown(kMain + "ButtonGroup/ButtonDispatchAll"));
  EXPECT_TRUE(Shown(kMain + "ButtonGroup/ButtonReceiveAll"));
}

// The board covers the hub: the hub's side menus leave while it is shown and come back
// with the map, and every window of the board stands between the account bar and the tray.
TEST_F(BountyBoardTest, TheBoardAndItsPanelsStandClearOfTheHubsBarsAndMenus) {
  TestConnection& world = EnterHub(kTwelveHeroes);
  Deliver(world, worldProxy, LevelFrame(2, kToday));
  Deliver(world, worldProxy, SlotsFrame({{0, 102}, {1, 201}}));
  auto menusShown = [] {
    for (auto* menu : {UIModuleResourcePanel::communityDropDown(), UIModuleResourcePanel::bonusDropDown()})
      if (!menu || !menu->root() || !menu->root()->activeInHierarchy()) return false;
    return true;
  };
  UISystemBountyTask* board = OpenBoard();
  ASSERT_NE(board, nullptr);
  EXPECT_FALSE(menusShown()) << "the side menus would cover the board's close button";

  // Canvas space, y up: the band below the account bar and above the tray.
  const UIRect account = UITestDriver::Resolve("Canvas/Dashboard/Account")->GetComponent<RectTransform>()->CanvasRect();
  const UIRect tray = UITestDriver::Resolve("Canvas/SystemTray")->GetComponent<RectTransform>()->CanvasRect();
  auto standsInBand = [&](const std::string& window) {
    SCOPED_TRACE(window);
    GameObject* object = UITestDriver::Resolve(board->gameObject().Path() + "/" + window);
    ASSERT_NE(object, nullptr);
    const UIRect rect = object->GetComponent<RectTransform>()->CanvasRect();
    EXPECT_LE(rect.max().y, account.min().y);
    EXPECT_GE(rect.min().y, tray.max().y);
  };
  standsInBand("Window");
  // The level panel at its tallest (two conditions), then the level-up display.
  ASSERT_TRUE(Tap(kMain + "ButtonLevel"));
  standsInBand("LevelModule/Window");
  board->levelModule()->OnButtonClose();
  Step(10);
  board->levelModule()->ShowLevelup();
  Step();
  standsInBand("LevelModule/Window");
  board->levelModule()->OnButtonClose();
  Step(10);
  for (const char* window : {"TaskDispatchModule/Window", "DispatchAllModule/Window", "RefreshModule/Window"})
    standsInBand(window);
  // The two wide panels cover the board's close button, so that only their own shows.
  const UIRect boardClose = UITestDriver::Resolve(board->gameObject().Path() + "/Window/ButtonClose")
                                ->GetComponent<RectTransform>()
                                ->CanvasRect();
  for (const char* window : {"TaskDispatchModule/Window", "DispatchAllModule/Window"}) {
    SCOPED_TRACE(window);
    const UIRect rect =
        UITestDriver::Resolve(board->gameObject().Path() + "/" + window)->GetComponent<RectTransform>()->CanvasRect();
    EXPECT_LE(rect.min().x, boardClose.min().x);
    EXPECT_GE(rect.max().x, boardClose.max().x);
    EXPECT_LE(rect.min().y, boardClose.min().y);
    EXPECT_GE(rect.max().y, boardClose.max().y);
  }

  ASSERT_TRUE(Tap(board->gameObject().Path() + "/Window/ButtonClose"));
  Step(30);
  EXPECT_TRUE(menusShown()) << "the map shows its menus again";
}

TEST_F(BountyBoardTest, TheDayUpdateIsAskedOncePerDayAndClosesTheDispatchPanel) {
  TestConnection& world = EnterHub(kTwelveHeroes);
  Deliver(world, worldProxy, LevelFrame(1, kToday - 1));
  Deliver(world, worldProxy, SlotsFrame({{0, 102}}));
  UISystemBountyTask* board = OpenBoard();
  ASSERT_NE(board, nullptr);
  (void)world.Expect(6066);
  EXPECT_TRUE(board->isUpdating());
  EXPECT_EQ(NextSentAfterStep(world, 40), kAlert) << "five ticks, no second request";
  board->TaskDispatch(0);
  ASSERT_TRUE(board->taskDispatchModule()->IsOpen());
  // The reply arrives while the level record still names yesterday: the panel closes with
  // the notice, and the board's refresh asks again.
  Deliver(world, worldProxy, TestFrame(6066));
  EXPECT_FALSE(board->taskDispatchModule()->IsOpen());
  Step(2);
  EXPECT_EQ(Notice(), "A new day: the bounty tasks have been renewed.");
  (void)world.Expect(6066);
  EXPECT_TRUE(board->isUpdating());
  Deliver(world, worldProxy, LevelFrame(1, kToday));
  Deliver(world, worldProxy, TestFrame(6066));
  EXPECT_FALSE(board->isUpdating());
  EXPECT_EQ(NextSentAfterStep(world, 40), kAlert) << "today's record: no more requests";
}

}  // namespace
