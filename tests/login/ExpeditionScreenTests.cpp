// The expedition screen, its booster panel, chapter list and quick-loot menu against the
// scripted world server: a whole run (the chapter list, begin, a recall, a move with its
// loot, a collection, a booster), the booster's collect-then-apply, the quick-loot
// prices and their guards, and the screen's rules as tables.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "hub/UIModuleExpeditionBoostApplier.h"
#include "hub/UIModuleExpeditionChapterList.h"
#include "hub/UIModuleExpeditionQuickLoot.h"
#include "hub/UISystemCastle.h"
#include "hub/UISystemExpedition.h"
#include "login/CastleRoadFixture.h"
#include "model/ChapterRecord.h"
#include "model/ExpeditionInstance.h"
#include "model/PawnView.h"
#include "net/NetReader.h"
#include "net/ServerConfiguration.h"
#include "net/ServerReplication.h"
#include "net/ServerRequest.h"
#include "platform/Button.h"
#include "platform/FakeClock.h"
#include "platform/Preferences.h"
#include "platform/RectTransform.h"
#include "platform/Text.h"
#include "state/LocalCampaign.h"
#include "state/LocalCampaignTestAccess.h"
#include "state/LocalExpedition.h"
#include "state/LocalPlayer.h"
#include "state/LocalVip.h"
#include "support/SampleTables.h"
#include "tables/ChapterDesc.h"
#include "tables/ChapterTable.h"
#include "tables/ExpeditionPathTable.h"
#include "ui/framework/ActionHelper.h"
#include "ui/framework/ButtonPresentation.h"
#include "ui/framework/UISystemPopupBox.h"
#include "ui/widgets/UISystemExpeditionLootCollector.h"
#include "ui/widgets/UISystemMultiPawnSelector.h"

namespace expedition_screen_tests {

constexpr uint16_t kAlertNotify = 1165;
constexpr uint16_t kServerConfigurationLoad = 167;
constexpr uint16_t kExpeditionUpdate = 104;
constexpr uint16_t kExpeditionBegin = 105;
constexpr uint16_t kExpeditionCollect = 106;
constexpr uint16_t kBoosterLoad = 1001;
constexpr uint16_t kBoosterRecordUpdate = 1004;
constexpr uint16_t kUseBooster = 1005;
constexpr uint16_t kLootPurchase = 1006;
constexpr int32_t kChapter = 5001001;  // catalog 1, prerequisite 1005
constexpr int64_t kLoginTime = 1767000000;
constexpr const char* kAccount = "{mCreateDay=-10 mCurrentChapter=1005 mLevel=30 mMoney=[5000, 900] mGuideStep=5}";
constexpr const char* kTexts =
    "expedition_empty_team=Pick a hero\nexpedition_change_level_confirm=Move to {0}?\n"
    "expedition_suspend_confirm=Recall?\nexpedition_collect_too_soon=Too soon\nexpedition_loot_title=Loot\n"
    "expedition_cur_range=Levels {0}-{1}\nexpedition_money_rate={0} an hour\nexpedition_quick_loot={0} for {1} h?\n"
    "expedition_booster_collect_confirm=Collect first?\nexpedition_booster_overwrite_confirm=Replace?\n"
    "expedition_booster_money=Silver x{0}\nexpedition_booster_item=Loot x{0}\nspan_hour=h\n"
    "expedition_purchase_loot_option={0} hours\nexpedition_purchase_loot_confirm=Pay {0} for {1}?\n"
    "expedition_purchase_loot_merchandise={0} h of loot\npurchase_not_enough_money=Short of {0}\n"
    "feature_unlock_text_by_catalog=Clear {0} first\nexpedition_current_level=At {0}-{1}\n"
    "vip_expedition_purchase_loot_tips=No quick loot left\n";

using Status = UISystemExpedition::LevelStatus;

// A frame the client sent, read field by field.
struct Sent {
  explicit Sent(const ReceivedFrame& frame) : bytes(frame.body().begin(), frame.body().end()), reader(bytes) {}
  std::vector<uint8_t> bytes;
  NetReader reader;
};

class ExpeditionScreenTest : public CastleRoadFixture {
 protected:
  ExpeditionScreenTest() {
    clock->SetFixedOffset(0);
    Clock::Install(clock);
    LoadSampleTables();
    // The chapter's description comes from its bundle in the client; here from its text.
    std::ifstream desc(GAME_SOURCE_DIR "/data/Bundles/chapterdesc/chapter_5001001.txt");
    std::stringstream text;
    text << desc.rdbuf();
    const auto row = ChapterTable::Get(kChapter);
    row->mDesc = std::make_shared<ChapterDesc>();
    row->mDesc->Load(text.str());
    Localization::Parse(kTexts);
    GameObject* caches = GameObject::Create("ModeCaches");
    SceneManager::KeepAcrossScenes(caches);
    (void)caches->AddComponent<LocalCampaign>();
    (void)caches->AddComponent<LocalExpedition>();
    GameObject* vip = GameObject::Create("Vip");
    SceneManager::KeepAcrossScenes(vip);
    (void)vip->AddComponent<LocalVip>();
    // The quick-loot options arrive through the replication the client's entrance creates.
    GameObject* replication = GameObject::Create("Replication");
    SceneManager::KeepAcrossScenes(replication);
    (void)replication->AddComponent<ServerReplication>();
    CastlePopupChain::currentGuideStep = [] { return 0; };
  }
  ~ExpeditionScreenTest() override {
    ServerReplication::Reset();
    Clock::InstallSystem();
  }

  // The hub after the login, with three heroes, chapter 1005 cleared and the expedition
  // chapter won up to `highest`; `expedition` is an ExpeditionLoad record or empty.
  TestConnection& EnterHub(int highest, const std::string& expedition = "") {
    TestConnection& world = LogIn(kAccount);
    Deliver(world, worldProxy,
            FindServerMessage("PawnLoad")
                ->encode(ParseWireValue(
                    "{records=[{mID=11 mKind=101 mRarity=3 mLevel=20}, {mID=12 mKind=104 mRarity=2 mLevel=12}, "
                    "{mID=13 mKind=107 mRarity=4 mLevel=25}]}")));
    std::string records = "{mChapter=1005 mFirstClearTime=1766900000}";
    if (highest > 0) records += ", {mChapter=5001001 mFirstClearTime=1766900000}";
    Deliver(world, worldProxy,
            FindServerMessage("ChapterRecordLoad")->encode(ParseWireValue("{records=[" + records + "]}")));
    // The wire carries no challenge level: the test sets the one the record holds.
    if (highest > 0) LocalCampaignTestAccess::chapterRecords()[kChapter].mHighestChallengeLevel = highest;
    if (!expedition.empty())
      Deliver(world, worldProxy,
              FindServerMessage("ExpeditionLoad")->encode(ParseWireValue("{records=[" + expedition + "]}")));
    StepUntil([] {
      UISystemCastle* hub = UISystem::Get<UISystemCastle>();
      return hub && hub->loadFinish();
    });
    (void)world.Expect(kAlertNotify);
    return world;
  }

  // The server's configuration with the quick-loot options and every other module empty.
  void DeliverLootOptions(TestConnection& world, const std::vector<int16_t>& hours, float rate) {
    std::vector<uint8_t> zeros(8192, 0);
    NetReader probe(zeros);
    ServerConfiguration before;
    before.mPlayerModule.Read(probe);
    before.mPawnModule.Read(probe);
    before.mGrowthModule.Read(probe);
    before.mGachaModule.Read(probe);
    before.mStoreModule.Read(probe);
    before.mMerchantModule.Read(probe);
    before.mRangingModule.Read(probe);
    before.mArenaModule.Read(probe);
    const size_t at = zeros.size() - probe.Remaining();
    NetReader whole(zeros);
    ServerConfiguration all;
    all.Read(whole);
    const size_t total = zeros.size() - whole.Remaining();
    TestFrame frame(kServerConfigurationLoad);
    frame.Raw(std::span<const uint8_t>(zeros.data(), at)).I16(static_cast<int16_t>(hours.size()));
    for (int16_t h : hours) frame.I16(h);
    frame.F32(rate).Raw(std::span<const uint8_t>(zeros.data() + at + 6, total - at - 6));
    Deliver(world, worldProxy, frame);
    ASSERT_EQ(ServerReplication::expeditionModule().mLootPurchaseHours, hours);
  }

  void DeliverExpedition(TestConnection& world, int16_t level, int16_t status, int64_t collectTime,
                         std::array<int32_t, 4> pawns) {
    TestFrame frame(kExpeditionUpdate);
    frame.I32(kChapter).I16(level).I16(status).I64(collectTime);
    for (int32_t id : pawns) frame.I32(id);
    Deliver(world, worldProxy, frame.I32(7));
  }

  UISystemExpedition* OpenAtChapterList() {
    ActionHelper::DoAction(static_cast<int32_t>(ActionHelper::ActionType::Expedition), 0);
    StepUntil([] { return UISystem::Get<UISystemExpedition>() != nullptr; });
    Step(3);
    return UISystem::Get<UISystemExpedition>();
  }
  UISystemExpedition* OpenAt(int32_t chapter) {
    UISystemExpedition::Show(chapter);
    StepUntil([] {
      UISystemExpedition* screen = UISystem::Get<UISystemExpedition>();
      return screen && screen->atCoreMenu() && screen->ready();
    });
    return UISystem::Get<UISystemExpedition>();
  }
  void Tap(UISystemExpedition* screen, const std::string& path) {
    ASSERT_TRUE(UITestDriver::TapPath(screen->gameObject().Path() + "/" + path)) << path;
    Step();
  }
  static bool Shown(UISystemExpedition* screen, const std::string& path) {
    GameObject* object = screen->gameObject().Find(path);
    return object && object->activeInHierarchy();
  }
  static std::string TextAt(UISystemExpedition* screen, const std::string& path) {
    Text* text = screen->gameObject().GetComponentAt<Text>(path);
    return text ? text->text() : "<none>";
  }
  static int IndexOfLevel(UISystemExpedition* screen, int32_t level) {
    const auto& entries = screen->levelEntries();
    for (size_t i = 0; i < entries.size(); ++i)
      if (entries[i].mLevel == level) return static_cast<int>(i);
    return -1;
  }
  void TapLevel(UISystemExpedition* screen, int32_t level) {
    const int index = IndexOfLevel(screen, level);
    ASSERT_GE(index, 0) << "level " << level << " is not on the page";
    ASSERT_TRUE(UITestDriver::TapPath(screen->levelEntries()[static_cast<size_t>(index)].mRoot->Path()));
    Step();
  }
  // Taps OK on the open popup box and lets it go (its object lingers 2 s after closing,
  // and a later tap by path would find it first).
  void AcceptPopup() {
    TapPopupOK();
    Step(150);
  }
  // The next frame the client sent, or the alert marker when it sent none.
  uint16_t NextSent(TestConnection& world) {
    ServerRequest::AlertNotifyRequest();
    Step();
    const uint16_t id = world.Receive().id;
    if (id != kAlertNotify) (void)world.Expect(kAlertNotify);
    return id;
  }
  void Advance(double seconds) {
    clock->Advance(seconds);
    Step();
  }

  std::shared_ptr<FakeClock> clock = std::make_shared<FakeClock>(DateTime::kUnixEpochTicks);
};

// ---- The screen's rules --------------------------------------------------------------

TEST(ExpeditionRulesTest, LevelStatusPageAndSelectorDirection) {
  DataStructure::ChapterRecord record;
  record.mHighestChallengeLevel = 25;
  struct StatusCase {
    int32_t level;
    bool withRecord;
    int32_t expeditionLevel;
    Status expected;
  };
  const StatusCase statuses[] = {
      {25, true, 0, Status::ChallengePassed},
      {26, true, 0, Status::CanChallenge},
      {27, true, 0, Status::Unreachable},
      {1, false, 0, Status::CanChallenge},
      {2, false, 0, Status::Unreachable},
      {12, true, 12, Status::OnExpedition},
      {26, true, 12, Status::CanChallenge},
      // An expedition ahead of the chapter's record: the levels up to it are cleared.
      {11, false, 12, Status::ChallengePassed},
      {13, false, 12, Status::CanChallenge},
      {14, false, 12, Status::Unreachable},
      {11, true, 30, Status::ChallengePassed},
  };
  for (const StatusCase& c : statuses)
    EXPECT_EQ(UISystemExpedition::StatusOf(c.level, c.withRecord ? &record : nullptr, c.expeditionLevel), c.expected)
        << "level " << c.level;

  DataStructure::ExpeditionInstance ongoing;
  ongoing.mStatus = ExpeditionStatus::Ongoing;
  ongoing.mLevel = 21;
  DataStructure::ChapterRecord ten;
  ten.mHighestChallengeLevel = 10;
  EXPECT_EQ(UISystemExpedition::PageOf(&ongoing, &record), 2);
  EXPECT_EQ(UISystemExpedition::PageOf(nullptr, &ten), 0) << "level 10 is the last of page 0";
  EXPECT_EQ(UISystemExpedition::PageOf(nullptr, nullptr), 0);
  ongoing.mStatus = ExpeditionStatus::Suspended;
  EXPECT_EQ(UISystemExpedition::PageOf(&ongoing, &ten), 0) << "a suspended expedition follows the record";

  struct TurnCase {
    int current, next, count, offset;
  };
  const TurnCase turns[] = {{0, 1, 3, 1}, {1, 0, 3, -1}, {2, 0, 3, 1}, {0, 2, 3, -1}, {0, 0, 1, 0}};
  for (const TurnCase& t : turns)
    EXPECT_EQ(UISystemExpedition::SelectorOffset(t.current, t.next, t.count), t.offset)
        << t.current << " to " << t.next << " of " << t.count;
}

TEST(ExpeditionRulesTest, MoneyAndQuickLootPricesInSinglePrecision) {
  // The waiting money: the span's share plus the booster's share, the boost only above 0.01.
  EXPECT_FLOAT_EQ(UISystemExpedition::WaitingMoney(3600, 120.0f, 1800, 0.5f), 150.0f);
  EXPECT_FLOAT_EQ(UISystemExpedition::WaitingMoney(3600, 120.0f, 1800, 0.01f), 120.0f);
  EXPECT_FLOAT_EQ(UISystemExpedition::WaitingMoney(1800, 120.0f, 0, 0.5f), 60.0f);
  // Options of 2 and 8 hours: prices in the ratio of their hours before rounding up.
  const float boost = 1.21f;
  const int32_t two = UIModuleExpeditionQuickLoot::OptionPrice(0.37f, 2, boost, 12, 1, 1.0f);
  const int32_t eight = UIModuleExpeditionQuickLoot::OptionPrice(0.37f, 8, boost, 12, 1, 1.0f);
  EXPECT_EQ(two, 11);    // 10.7448
  EXPECT_EQ(eight, 43);  // 42.979
  EXPECT_EQ(UIModuleExpeditionQuickLoot::OptionPrice(1.0f, 1, 1.0f, 10, 2, 1.5f), 30);
}

// ---- A whole run ---------------------------------------------------------------------

TEST_F(ExpeditionScreenTest, AScriptedRunBeginsRecallsMovesCollectsAndBoosts) {
  TestConnection& world = EnterHub(25);
  Deliver(world, worldProxy, TestFrame(kBoosterLoad).I16(2).I32(1).I32(2).I32(3).I32(0));

  // The go-to action opens the chapter list; the chapter view shows once one is chosen.
  UISystemExpedition* screen = OpenAtChapterList();
  ASSERT_NE(screen, nullptr);
  EXPECT_FALSE(Shown(screen, "Core"));
  UIModuleExpeditionChapterList* list = screen->chapterList();
  ASSERT_EQ(list->entries().size(), 1u);
  EXPECT_TRUE(list->entries()[0].mButton->interactable()) << "its prerequisite 1005 is cleared";
  Tap(screen, "ChapterList/Frame/Scroll/Viewport/Layout/Chapter_5001001");
  StepUntil([&] { return screen->ready() && Shown(screen, "Core"); });
  EXPECT_FALSE(Shown(screen, "ChapterList"));
  EXPECT_EQ(Preferences::GetInt(LocalExpedition::NewOpenChapterKey(kChapter)), 1);
  EXPECT_EQ(screen->curPage(), 2);
  EXPECT_EQ(screen->selectedLevel(), 26);
  EXPECT_EQ(screen->selectedLevelStatus(), Status::CanChallenge);
  EXPECT_EQ(TextAt(screen, "Core/Page/Levels/CurRange/Label"), "Levels 21-30");
  EXPECT_TRUE(Shown(screen, "Core/Page/BottomSection/Locked"));
  EXPECT_FALSE(Shown(screen, "Core/Page/Stage/BoostArea")) << "no expedition runs";

  // A level already won: the team section. Without heroes, starting is refused.
  TapLevel(screen, 23);
  EXPECT_EQ(screen->selectedLevelStatus(), Status::ChallengePassed);
  EXPECT_TRUE(Shown(screen, "Core/Page/BottomSection/Unlocked"));
  EXPECT_FALSE(Shown(screen, "Core/Page/BottomSection/Locked"));
  screen->OnButtonStart();
  Step();
  EXPECT_EQ(TopPopupText(), "Pick a hero");
  AcceptPopup();

  // A team member opens the hero picker over every hero; its confirmation sets the team.
  Tap(screen, "Core/Page/BottomSection/Unlocked/Team/Slot_0");
  StepUntil([] { return UISystem::Get<UISystemMultiPawnSelector>() != nullptr; });
  UISystemMultiPawnSelector* picker = UISystem::Get<UISystemMultiPawnSelector>();
  std::vector<int32_t> offered;
  for (const auto& pawn : picker->PawnsOfClass(0)) offered.push_back(pawn->id());
  EXPECT_EQ(offered, (std::vector<int32_t>{13, 11, 12})) << "higher rarity first";
  picker->Close(0.0f);
  Step();
  screen->SetTeam({LocalPlayer::GetPawn(13), LocalPlayer::GetPawn(11)});
  EXPECT_GT(screen->moneyRateForSelectedLevel(), 0.0f);

  // Begin: chapter, level and the four slots.
  Tap(screen, "Core/Page/BottomSection/Unlocked/ButtonStart");
  {
    Sent begin(world.Expect(kExpeditionBegin));
    EXPECT_EQ(begin.reader.ReadI32(), kChapter);
    EXPECT_EQ(begin.reader.ReadI16(), 23);
    for (int32_t id : {13, 11, 0, 0}) EXPECT_EQ(begin.reader.ReadI32(), id);
  }
  DeliverExpedition(world, 23, 1, kLoginTime, {13, 11, 0, 0});
  Deliver(world, worldProxy, TestFrame(kExpeditionBegin).I32(kChapter));
  Step();
  EXPECT_EQ(screen->selectedLevelStatus(), Status::OnExpedition);
  EXPECT_TRUE(Shown(screen, "Core/Page/BottomSection/Collectible"));
  EXPECT_TRUE(Shown(screen, "Core/Page/Stage/LevelFrame"));
  EXPECT_EQ(TextAt(screen, "Core/Page/Stage/LevelFrame/Level"), "1-23");
  EXPECT_GT(screen->moneyRate(), 0.0f);

  // 59 s on, the recall goes out at once and its empty reply shows no popup.
  clock->Advance(59);
  Step(4);
  Tap(screen, "Core/Page/BottomSection/Collectible/ButtonLayout/ButtonStop");
  {
    Sent stop(world.Expect(kExpeditionCollect));
    EXPECT_EQ(stop.reader.ReadI32(), kChapter);
    EXPECT_EQ(stop.reader.ReadI16(), 1);
  }
  DeliverExpedition(world, 23, 0, kLoginTime + 59, {13, 11, 0, 0});
  Deliver(world, worldProxy, TestFrame(kExpeditionCollect).I16(1).I32(0));
  Step();
  EXPECT_EQ(TopPopupText(), "") << "a suspension without money is not too soon";
  EXPECT_EQ(screen->selectedLevelStatus(), Status::ChallengePassed);
  EXPECT_FALSE(Shown(screen, "Core/Page/Stage/LevelFrame"));

  // Begin again, and after two minutes move to level 24: asked first, then collected
  // with the suspension, the loot shown and the team sent on to 24.
  Tap(screen, "Core/Page/BottomSection/Unlocked/ButtonStart");
  (void)world.Expect(kExpeditionBegin);
  DeliverExpedition(world, 23, 1, kLoginTime + 60, {13, 11, 0, 0});
  Deliver(world, worldProxy, TestFrame(kExpeditionBegin).I32(kChapter));
  Advance(120);
  TapLevel(screen, 24);
  EXPECT_EQ(screen->selectedLevelStatus(), Status::ChallengePassed);
  Tap(screen, "Core/Page/BottomSection/Unlocked/ButtonStart");
  EXPECT_EQ(TopPopupText(), "Move to 1-24?");
  EXPECT_EQ(NextSent(world), kAlertNotify) << "nothing before the confirmation";
  AcceptPopup();
  {
    Sent move(world.Expect(kExpeditionCollect));
    EXPECT_EQ(move.reader.ReadI32(), kChapter);
    EXPECT_EQ(move.reader.ReadI16(), 1);
  }
  EXPECT_EQ(screen->nextExpeditionLevel(), 24);
  // Money 750 and one acquired record (type 3, data 40101, amount 1) with its new id.
  Deliver(world, worldProxy, TestFrame(kExpeditionCollect).I16(1).I32(750).I16(1).I32(3).I32(40101).I32(1).I32(91));
  {
    Sent begin(world.Expect(kExpeditionBegin));
    EXPECT_EQ(begin.reader.ReadI32(), kChapter);
    EXPECT_EQ(begin.reader.ReadI16(), 24);
  }
  StepUntil([] { return UISystem::Get<UISystemExpeditionLootCollector>() != nullptr; });
  UISystemExpeditionLootCollector* loot = UISystem::Get<UISystemExpeditionLootCollector>();
  EXPECT_EQ(loot->title(), "Loot");
  ASSERT_EQ(loot->shown().size(), 2u);
  EXPECT_TRUE(std::any_of(loot->shown().begin(), loot->shown().end(),
                          [](const MerchInfo& m) { return m.mType == MerchType::Money0 && m.mData1 == 750; }));
  loot->Close(0.0f);
  DeliverExpedition(world, 24, 1, kLoginTime + 180, {13, 11, 0, 0});
  Deliver(world, worldProxy, TestFrame(kExpeditionBegin).I32(kChapter));
  Step();
  EXPECT_EQ(TextAt(screen, "Core/Page/Stage/LevelFrame/Level"), "1-24");

  // A collection the server finds too soon.
  TapLevel(screen, 24);
  Tap(screen, "Core/Page/BottomSection/Collectible/ButtonLayout/ButtonCollect");
  {
    Sent collect(world.Expect(kExpeditionCollect));
    EXPECT_EQ(collect.reader.ReadI32(), kChapter);
    EXPECT_EQ(collect.reader.ReadI16(), 0);
  }
  Deliver(world, worldProxy, TestFrame(kExpeditionCollect).I16(0).I32(0));
  Step();
  EXPECT_EQ(TopPopupText(), "Too soon");
  AcceptPopup();

  // The booster panel lists the three kinds; with under three minutes waiting the held
  // silver booster is applied at once.
  Advance(100);
  Tap(screen, "Core/Page/Stage/BoostArea/ButtonBoost");
  UIModuleExpeditionBoostApplier* applier = screen->boostApplier();
  ASSERT_TRUE(applier->gameObject().activeSelf());
  ASSERT_EQ(applier->boosters().size(), 3u);
  EXPECT_EQ(applier->boosters()[0].mInfo.mData1, 2);
  for (const auto& entry : applier->boosters()) EXPECT_FALSE(entry.mUseMask->activeSelf()) << "nothing in effect";
  // The apply button both refuses and looks disabled on a kind not held.
  const auto* applyLook = applier->gameObject().GetComponentAt<ButtonPresentation>("Window/ButtonApply");
  ASSERT_NE(applyLook, nullptr);
  applier->SelectEntry(2);
  EXPECT_FALSE(applier->gameObject().GetComponentAt<Button>("Window/ButtonApply")->interactable())
      << "kind 3 is not held";
  EXPECT_FALSE(applyLook->interactable());
  applier->SelectEntry(0);
  EXPECT_TRUE(applyLook->interactable());
  Tap(screen, "BoostApplier/Window/ButtonApply");
  {
    Sent use(world.Expect(kUseBooster));
    EXPECT_EQ(use.reader.ReadI32(), kChapter);
    EXPECT_EQ(use.reader.ReadI32(), 1);
  }
  Deliver(world, worldProxy, TestFrame(kBoosterRecordUpdate).I32(kChapter).I32(1).I32(7200).I64(kLoginTime + 300));
  Deliver(world, worldProxy, TestFrame(kUseBooster));
  Step();
  EXPECT_TRUE(applier->hasEffect());
  EXPECT_TRUE(applier->boosters()[0].mUseMask->activeSelf());
  EXPECT_EQ(applier->gameObject().GetComponentAt<Text>("Window/ScrollBg/Cur/Effect")->text(), "Silver x1.5")
      << "kind 1 boosts silver by half";
  Tap(screen, "BoostApplier/Window/ButtonClose");
  Step(40);
  EXPECT_FALSE(applier->gameObject().activeSelf());
  EXPECT_TRUE(Shown(screen, "Core/Page/Stage/BoostArea/Effect"));
}

// Applying with loot waiting collects first; the booster goes out after the reply, at
// once when the reply brought nothing, after the loot popup closed otherwise.
TEST_F(ExpeditionScreenTest, CollectThenApplyContinuesAfterTheCollectReply) {
  TestConnection& world =
      EnterHub(25, "{mChapter=5001001 mLevel=20 mStatus=1 mCollectTime=1767000000 mPawns=[11, 0, 0, 0] mSeed=7}");
  Deliver(world, worldProxy, TestFrame(kBoosterLoad).I16(1).I32(1).I32(3));
  UISystemExpedition* screen = OpenAt(kChapter);
  EXPECT_EQ(screen->selectedLevel(), 20) << "the running expedition's level";
  EXPECT_EQ(screen->curPage(), 1);

  Advance(180);
  screen->OnButtonBoost();
  Step();
  UIModuleExpeditionBoostApplier* applier = screen->boostApplier();
  Tap(screen, "BoostApplier/Window/ButtonApply");
  EXPECT_EQ(TopPopupText(), "Collect first?");
  AcceptPopup();
  (void)world.Expect(kExpeditionCollect);
  EXPECT_TRUE(applier->applying());
  Deliver(world, worldProxy, TestFrame(kExpeditionCollect).I16(0).I32(0));
  Step(2);
  {
    Sent use(world.Expect(kUseBooster));
    EXPECT_EQ(use.reader.ReadI32(), kChapter);
  }
  Deliver(world, worldProxy, TestFrame(kUseBooster));
  AcceptPopup();  // the too-soon notice of the empty collection

  // Again with loot: the booster waits for the popup.
  Tap(screen, "BoostApplier/Window/ButtonApply");
  AcceptPopup();
  (void)world.Expect(kExpeditionCollect);
  Deliver(world, worldProxy, TestFrame(kExpeditionCollect).I16(0).I32(300).I16(0));
  Step(3);
  ASSERT_NE(screen->lootPopup(), nullptr);
  EXPECT_EQ(NextSent(world), kAlertNotify) << "no booster while the loot shows";
  screen->lootPopup()->Close(0.0f);
  Step(2);
  (void)world.Expect(kUseBooster);
}

// ---- Quick loot ----------------------------------------------------------------------

TEST_F(ExpeditionScreenTest, QuickLootMenuPricesOptionsAndGuardsItsInputs) {
  TestConnection& world =
      EnterHub(25, "{mChapter=5001001 mLevel=12 mStatus=1 mCollectTime=1767000000 mPawns=[11, 12, 0, 0] mSeed=7}");
  DeliverLootOptions(world, {2, 8}, 0.5f);
  UISystemExpedition* screen = OpenAt(kChapter);

  // Crew rarity 5 and level 32: boost (5 x 0.03 + 1) x (32 x 0.0025 + 1) = 1.242.
  screen->OpenQuickLootMenu();
  Step();
  UIModuleExpeditionQuickLoot* menu = screen->quickLoot();
  ASSERT_EQ(menu->entries().size(), 2u);
  EXPECT_EQ(menu->entries()[0].mPrice, 15);  // 0.5 x 2 x 1.242 x 12 = 14.9
  EXPECT_EQ(menu->entries()[1].mPrice, 60);  // 59.6
  EXPECT_EQ(menu->entries()[0].mSpan->text(), "2 hours");
  // The menu opens over the booster panel and, once its opening has settled, covers the
  // panel's close button: one close shows.
  Step(30);
  {
    auto rectOf = [&](const char* path) {
      return screen->gameObject().Find(path)->GetComponent<RectTransform>()->CanvasRect();
    };
    const UIRect menuWindow = rectOf("QuickLoot/Window");
    const UIRect boosterClose = rectOf("BoostApplier/Window/ButtonClose");
    EXPECT_LE(menuWindow.min().x, boosterClose.min().x);
    EXPECT_GE(menuWindow.max().x, boosterClose.max().x);
    EXPECT_LE(menuWindow.min().y, boosterClose.min().y);
    EXPECT_GE(menuWindow.max().y, boosterClose.max().y);
  }

  // Tapping asks first; its OK buys that option.
  Tap(screen, "QuickLoot/Window/Options/Option_1");
  EXPECT_NE(TopPopupText().find("8 h of loot"), std::string::npos) << TopPopupText();
  AcceptPopup();
  {
    Sent purchase(world.Expect(kLootPurchase));
    EXPECT_EQ(purchase.reader.ReadI32(), kChapter);
    EXPECT_EQ(purchase.reader.ReadI16(), 1);
  }
  Deliver(world, worldProxy, TestFrame(kLootPurchase).I32(0));
  Step(40);
  EXPECT_FALSE(menu->gameObject().activeSelf());

  // The main screen's quick loot: today's tenth purchase is the last; the eleventh does
  // nothing at all.
  Deliver(world, worldProxy,
          FindServerMessage("VipLoad")->encode(ParseWireValue(
              "{level=5 point=900 privileges=[{mType=9 mPeriod=" + std::to_string(ServerReplication::dayOfService()) +
              " mParam0=0 mParam1=10}]}")));
  screen->QuickLootConfirm(kChapter);
  Step();
  EXPECT_EQ(TopPopupText(), "");
}

TEST_F(ExpeditionScreenTest, FewerThanTwoOptionsAndAMissingPathRowAreBoundsChecked) {
  TestConnection& world = EnterHub(0);
  DeliverLootOptions(world, {4}, 0.5f);
  ExpeditionPathTable::Clear();
  UISystemExpedition* screen = OpenAt(kChapter);
  // Without a record: page 0, level 1 to challenge; without a path row, the first path.
  EXPECT_EQ(screen->curPage(), 0);
  EXPECT_EQ(screen->selectedLevel(), 1);
  EXPECT_EQ(screen->selectedLevelStatus(), Status::CanChallenge);
  EXPECT_EQ(screen->curPath(), 1);
  EXPECT_FALSE(LogLinesHolding("has no path").empty());

  screen->QuickLootConfirm(kChapter);
  Step();
  EXPECT_EQ(TopPopupText(), "") << "no second option to sell";
  EXPECT_FALSE(LogLinesHolding("no second quick-loot option").empty());
  EXPECT_EQ(NextSent(world), kAlertNotify);
}

}  // namespace expedition_screen_tests
