// The summon hall after a login against the scripted servers: the pool rules (offer
// order, requirements, batch prices), the pool it opens on and its paging, the prices
// shown, the confirmations and shortfalls up to the pull request on the wire, the pull
// reply, the summon broadcasts and the appointment panel's refresh.

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "hub/UISystemCastle.h"
#include "login/CastleRoadFixture.h"
#include "login/SummonScreensFixture.h"
#include "model/AccountInfo.h"
#include "model/PawnView.h"
#include "net/NetReader.h"
#include "net/ServerReplication.h"
#include "net/ServerRequest.h"
#include "platform/Button.h"
#include "platform/Camera.h"
#include "platform/FakeClock.h"
#include "platform/Image.h"
#include "platform/ParticleSystem.h"
#include "platform/RectTransform.h"
#include "platform/Text.h"
#include "platform/TimelinePlayer.h"
#include "platform/Toggle.h"
#include "platform/ToggleGroup.h"
#include "platform/UITestDriver.h"
#include "render/GlintpassPostProcess.h"
#include "render/PostProcessManual.h"
#include "state/LocalPlayer.h"
#include "state/LocalPlayerTestAccess.h"
#include "state/LocalSettings.h"
#include "summon/SummonComponents.h"
#include "summon/SummonHelper.h"
#include "summon/SummonScene.h"
#include "summon/UISystemSummon.h"
#include "summon/UISystemSummonPopup.h"
#include "summon/UISystemSummonResult.h"
#include "summon/UISystemSummonShowcase.h"
#include "support/SampleTables.h"
#include "tables/PawnTable.h"
#include "tables/SummonPoolTable.h"
#include "ui/framework/ActionHelper.h"
#include "ui/framework/RegisteredScreen.h"
#include "ui/framework/UISystemPopupBox.h"
#include "ui/widgets/UIStateBubble.h"
#include "ui/widgets/UISystemExpeditionLootCollector.h"

namespace summon_hall_tests {

constexpr uint16_t kAlertNotify = 1165;
constexpr uint16_t kPawnPull = 52;
constexpr uint16_t kSummonRecordLoad = 1163;
constexpr uint16_t kSummonRecordUpdate = 1164;
constexpr uint16_t kSummonAppointUpdate = 6072;
constexpr int64_t kNow = 1767000000;  // the server time the login delivers

constexpr const char* kTexts =
    "summon_cost=[{0}]\nsummon_confirm=Pay {0}?\nnot_enough_summon_resource=Short of {0}.\n"
    "summon_by_gold=\\nUse {0} gold?\nskip_gold_purchase_dialog=Ask no more\n"
    "not_enough_summon_gold_resource=Short of gold\nsummon_pool_unavailable=Closed\n"
    "summon_resource_0=Scroll {0}\nsummon_resource_1=Shard {0}\nmoney_1=Gold\n"
    "summon_record_board_row={0} got {1} {2}\nsummon_board_empty=No summons "
    "yet\npawn_filter_rarity_5=Legend\npawn_filter_rarity_3=Rare\n"
    "summonpool_appointquality_count={0} of {1}\nsummon_appoint_tips_no_pawn=Pick a hero\n"
    "summon_bonus_value=+{0}%\nsummon_bonus_desc_for_normalpool=Rare up\nsummon_bonus_desc_for_limitedpool=Featured "
    "up\n";

// One account: chapter and level decide which sample pools are offered (1 and 20000 at
// chapter 1002; 2 also from chapter 1005 and level 10).
std::string Account(int chapter, int scrolls, int shards, int64_t gold, int64_t lastFreePull) {
  return "{mCreateDay=-10 mCurrentChapter=" + std::to_string(chapter) +
         " mLevel=30 mLastFreePullTime=" + std::to_string(lastFreePull) + " mMoney=[5000, " + std::to_string(gold) +
         "] mSummon=[" + std::to_string(scrolls) + ", " + std::to_string(shards) + "] mGuideStep=5}";
}
constexpr int64_t kFreePullReady = 0;            // long past: the free pull is ready
constexpr int64_t kFreePullLater = kNow + 3600;  // an hour to go

class SummonHallTest : public SummonScreensFixture {
 protected:
  SummonHallTest() : SummonScreensFixture(kTexts) {
    LocalPlayer::skipPurchaseGoldDialog(false);
    LocalPlayer::preSkipPurchaseGoldDialog(false);
    // The hall's tests see the card showcase asked for by name, not the screen itself.
    RegisteredScreen::RegisterShow("UISystemPawnCardShowcase",
                                   [this](const RegisteredScreen::ShowArguments&) { ++cardShowcaseOpenings; });
  }
  ~SummonHallTest() override {
    RegisteredScreen::RegisterShow("UISystemPawnCardShowcase", nullptr);
    // The component registry starts afresh for every test; the table of Show functions
    // does not, and later tests run without the hall.
    RegisteredScreen::RegisterShow("UISystemSummon", nullptr);
    RegisteredScreen::RegisterShow("UISystemSummonShowcase", nullptr);
    UISystemSummon::SetDisplaySpecificPool(0);
    LocalPlayer::skipPurchaseGoldDialog(false);
    LocalPlayer::preSkipPurchaseGoldDialog(false);
    ServerReplication::Reset();
    Clock::InstallSystem();
  }

  TestConnection& EnterHub(const std::string& account) {
    TestConnection& world = LogIn(account);
    StepUntil([&] {
      UISystemCastle* hub = UISystem::Get<UISystemCastle>();
      return hub && hub->loadFinish();
    });
    (void)world.Expect(kAlertNotify);
    return world;
  }
  // Opens the hall through the go-to action on a pool kind (0: the tray's way) and
  // waits for it to finish loading; the two requests of its preparation go out.
  UISystemSummon* OpenHall(TestConnection& world, int32_t poolKind) {
    if (poolKind == 0) EXPECT_TRUE(UITestDriver::TapPath("Canvas/SystemTray/ButtonLayout/ButtonSummon"));
    else EXPECT_TRUE(ActionHelper::DoAction(static_cast<int32_t>(ActionHelper::ActionType::Summon), poolKind));
    StepUntil([] {
      UISystemSummon* hall = UISystem::Get<UISystemSummon>();
      return hall && hall->LoadFinish();
    });
    openingSent = SentIds(world);
    EXPECT_NE(std::ranges::find(openingSent, kSummonRecordLoad), openingSent.end());
    EXPECT_NE(std::ranges::find(openingSent, kSummonAppointUpdate), openingSent.end());
    return UISystem::Get<UISystemSummon>();
  }
  void DeliverHeroes(TestConnection& world, const std::string& records) {
    Deliver(world, worldProxy, FindServerMessage("PawnLoad")->encode(ParseWireValue("{records=[" + records + "]}")));
  }
  // Every frame the client sent up to now, marked off by an alert request of ours.
  std::vector<ReceivedFrame> Sent(TestConnection& world) {
    ServerRequest::AlertNotifyRequest();
    Step();
    std::vector<ReceivedFrame> frames;
    for (ReceivedFrame frame = world.Receive(); frame.id != kAlertNotify; frame = world.Receive())
      frames.push_back(std::move(frame));
    return frames;
  }
  std::vector<uint16_t> SentIds(TestConnection& world) {
    std::vector<uint16_t> ids;
    for (const ReceivedFrame& frame : Sent(world)) ids.push_back(frame.id);
    return ids;
  }
  // The body of the one pull request sent since the last look; empty when none was.
  std::vector<int32_t> SentPull(TestConnection& world) {
    std::vector<int32_t> fields;
    for (const ReceivedFrame& frame : Sent(world)) {
      if (frame.id != kPawnPull) continue;
      EXPECT_TRUE(fields.empty()) << "one pull request";
      EXPECT_EQ(frame.body().size(), 16u) << "four i32";
      const std::vector<uint8_t> body(frame.body().begin(), frame.body().end());
      NetReader reader(body);
      while (reader.Remaining() >= 4) fields.push_back(reader.ReadI32());
    }
    return fields;
  }
  static std::string TextAt(const UISystem& screen, const std::string& path) {
    Text* text = screen.gameObject().GetComponentAt<Text>(path);
    return text ? text->text() : "<no text at " + path + ">";
  }
  static bool Shown(const UISystem& screen, const std::string& path) {
    GameObject* object = screen.gameObject().Find(path);
    return object && object->activeInHierarchy();
  }
  bool Tap(const UISystem& screen, const std::string& path) {
    const bool found = UITestDriver::TapPath(screen.gameObject().Path() + "/" + path);
    Step();
    return found;
  }
  bool TapPopup(const char* button) {
    UISystemPopupBox* box = UISystem::Get<UISystemPopupBox>();
    if (!box) return false;
    const bool found = UITestDriver::TapPath(box->gameObject().Path() + "/Window/ButtonLayout/" + button);
    Step();
    return found;
  }
  int LogCount(std::string_view text) const { return static_cast<int>(LogLinesHolding(text).size()); }
  int cardShowcaseOpenings = 0;

  std::vector<uint16_t> openingSent;  // what the hall sent while it opened
};

// ---- Pool rules -------------------------------------------------------------------------

TEST(SummonPriceTest, BatchPricesNeverGoBelowZeroAndTheAppointmentPoolTakesNoDiscount) {
  struct Case {
    int32_t unit;
    SummonPoolType type;
    int32_t helper;
    int32_t hall;
  };
  const Case cases[] = {
      {0, SummonPoolType::Normal, 0, 0},         {1, SummonPoolType::Normal, 5, 5},
      {6, SummonPoolType::Normal, 55, 55},       {30, SummonPoolType::AppointQuality, 295, 300},
      {0, SummonPoolType::AppointQuality, 0, 0}, {1 << 30, SummonPoolType::Normal, INT32_MAX, INT32_MAX},
      {-4, SummonPoolType::FriendLimited, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.unit);
    EXPECT_EQ(SummonHelper::GetBatchSummonPrice(c.unit), c.helper);
    EXPECT_EQ(UISystemSummon::GetBatchSummonPrice(c.unit, c.type), c.hall);
  }
  EXPECT_EQ(UISystemSummon::GetBatchSummonGoldPrice(UISystemSummon::kGoldUnitPrice), 2750);
  EXPECT_EQ(SummonHelper::GetBatchSummonGoldPrice(20), 0);
}

TEST_F(SummonHallTest, OfferListRunsFromTheLastRowAndKeepsOnlyPoolsWhoseGatesArePassed) {
  (void)EnterHub(Account(1002, 0, 0, 500, kFreePullLater));
  EXPECT_EQ(SummonHelper::GetAvailablePools(), (std::vector<int32_t>{20000, 1})) << "pool 2 waits for chapter 1005";

  // A time-limited pool is offered inside its window, both ends included; a type never
  // offered stays out whatever the gates.
  const std::string tail = " summon_pool_1 prefab/summon 4 0.0 0 0 0 0";
  SummonPoolTable table;
  table.Load("1 31001 0 0 0 0 0 1 0 1 1 0 0" + tail + "\n5 31001 0 1 0 0 0 0 0 1 1 " + std::to_string(kNow) + " " +
                 std::to_string(kNow + 10) + tail + "\n6 31001 0 2 0 0 0 0 0 1 1 0 0" + tail +
                 "\n7 31001 1005 0 0 0 0 0 0 1 1 0 0" + tail,
             false);
  ASSERT_NE(SummonPoolTable::Get(5), nullptr);
  for (const auto& [now, expected] : std::vector<std::pair<int64_t, std::vector<int32_t>>>{
           {kNow - 1, {1}}, {kNow, {5, 1}}, {kNow + 10, {5, 1}}, {kNow + 11, {1}}}) {
    ServerReplication::RecordServerTime(now);
    EXPECT_EQ(SummonHelper::GetAvailablePools(), expected) << now;
  }
}

// ---- Opening and paging -----------------------------------------------------------------

TEST_F(SummonHallTest, TheRequestedPoolOpensElseTheFirstAndTheFreePullPicksItsPoolOnlyWithoutARequest) {
  TestConnection& world = EnterHub(Account(1002, 9, 0, 500, kFreePullReady));
  struct Case {
    int32_t requested;
    int32_t shown;
  };
  // Offer list [20000, 1]; only pool 1 takes the free pull, which is ready.
  for (const Case& c : {Case{20000, 20000}, Case{2, 20000}, Case{0, 1}}) {
    SCOPED_TRACE(c.requested);
    UISystemSummon* hall = OpenHall(world, c.requested);
    ASSERT_NE(hall, nullptr);
    EXPECT_EQ(hall->currentPoolIndex(), c.shown);
    EXPECT_EQ(Shown(*hall, "SummonPoolViewer/ButtonAppointQuality"), c.shown == 20000)
        << "the tutorial points at the appointment panel of pool 20000";
    EXPECT_EQ(Shown(*hall, "ButtonRoot/ButtonSummon/FreeNotice"), c.shown == 1);
    hall->Close(0.0f);
    Step(3);
  }
  EXPECT_EQ(UISystemSummon::displaySpecificPool(), 0) << "the tray asks for no pool";
}

TEST_F(SummonHallTest, PagingWrapsBothWaysAndTheIndicatorsFollowThePosition) {
  TestConnection& world = EnterHub(Account(1005, 9, 0, 500, kFreePullLater));
  UISystemSummon* hall = OpenHall(world, 0);
  ASSERT_NE(hall, nullptr);
  ASSERT_EQ(hall->availablePools(), (std::vector<int32_t>{20000, 2, 1}));
  EXPECT_TRUE(Shown(*hall, "SummonPoolViewer/ButtonNext"));
  EXPECT_TRUE(Shown(*hall, "SummonPoolViewer/IndexBar"));
  GameObject* bar = hall->gameObject().Find("SummonPoolViewer/IndexBar");
  const float spacing = 30.0f;  // the bar's layout spacing in the template
  EXPECT_FLOAT_EQ(bar->GetComponent<RectTransform>()->sizeDelta().x, 125.0f + spacing);
  auto onIndex = [&] {
    int on = -1;
    for (int i = 0; i < 3; ++i)
      if (Shown(*hall, "SummonPoolViewer/IndexBar/Indicator" + std::to_string(i) + "/On")) on = (on == -1 ? i : -2);
    return on;
  };
  EXPECT_EQ(onIndex(), 0);
  ASSERT_TRUE(Tap(*hall, "SummonPoolViewer/ButtonPrev"));
  EXPECT_EQ(hall->currentPosition(), 2) << "previous from the first goes to the last";
  EXPECT_EQ(onIndex(), 2);
  ASSERT_TRUE(Tap(*hall, "SummonPoolViewer/ButtonNext"));
  EXPECT_EQ(hall->currentPosition(), 0) << "next from the last goes to the first";
  hall->SetPoolKind(2);
  EXPECT_EQ(hall->currentPoolIndex(), 2);
  hall->SetPoolKind(777);
  EXPECT_EQ(hall->currentPoolIndex(), 2) << "a kind not offered changes nothing";
  // Pool 2 is paid in summon resource 1: the currency section shows it with its purchase
  // button; back on pool 1 (resource 0) the section keeps those figures.
  EXPECT_TRUE(Shown(*hall, "ButtonRoot/SummonResource/Purchase"));
  EXPECT_EQ(TextAt(*hall, "ButtonRoot/SummonResource/Amount"), "0");
  hall->SetPoolKind(1);
  EXPECT_TRUE(Shown(*hall, "ButtonRoot/SummonResource"));
  EXPECT_EQ(TextAt(*hall, "ButtonRoot/SummonResource/Amount"), "0");
  // The free pull is an hour away: its countdown shows over the price.
  EXPECT_EQ(TextAt(*hall, "ButtonRoot/ButtonSummon/RemainTime"), "01:00:00");
  EXPECT_FALSE(Shown(*hall, "ButtonRoot/ButtonSummon/FreeNotice"));
}

// ---- Prices, confirmations and the request ----------------------------------------------

TEST_F(SummonHallTest, AShortScrollOffersGoldWithAskNoMoreAndEveryLaterFallbackPaysWithoutAsking) {
  TestConnection& world = EnterHub(Account(1002, 0, 0, 5000, kFreePullLater));
  UISystemSummon* hall = OpenHall(world, 1);
  ASSERT_EQ(hall->currentPoolIndex(), 1);
  // No scroll: both prices show the gold they cost instead (300 and 2750).
  EXPECT_EQ(TextAt(*hall, "ButtonRoot/ButtonSummon/Price/Label"), "[300]");
  EXPECT_EQ(TextAt(*hall, "ButtonRoot/ButtonBatchSummon/Price/Label"), "[2750]");

  ASSERT_TRUE(Tap(*hall, "ButtonRoot/ButtonSummon"));
  EXPECT_EQ(TopPopupText(), "Short of Scroll.\nUse 300 gold?");
  UISystemPopupBox* box = UISystem::Get<UISystemPopupBox>();
  ASSERT_NE(box, nullptr);
  Toggle* toggle = box->gameObject().GetComponentInChildren<Toggle>(true);
  ASSERT_NE(toggle, nullptr);
  EXPECT_TRUE(toggle->gameObject().activeInHierarchy());
  toggle->SetIsOn(true);
  ASSERT_TRUE(TapPopup("ButtonOK"));
  EXPECT_EQ(SentPull(world), (std::vector<int32_t>{1, 0, 1, 0})) << "pool, one pull, in gold, faction";
  EXPECT_TRUE(LocalPlayer::skipPurchaseGoldDialog());
  Deliver(world, worldProxy, TestFrame(kPawnPull).I16(0));  // the reply lifts the input block

  // From now on the fallback asks nothing: the batch goes out at once, in gold.
  Step(5);
  ASSERT_TRUE(Tap(*hall, "ButtonRoot/ButtonBatchSummon"));
  EXPECT_EQ(UISystem::Get<UISystemPopupBox>(), nullptr);
  EXPECT_EQ(SentPull(world), (std::vector<int32_t>{1, 1, 1, 0}));
}

TEST_F(SummonHallTest, ConfirmationsAndShortfallsDecideWhetherThePullRequestGoesOut) {
  TestConnection& world = EnterHub(Account(1005, 3, 4, 200, kFreePullLater));
  UISystemSummon* hall = OpenHall(world, 1);
  // Three scrolls pay one pull after a confirmation; Cancel sends nothing.
  ASSERT_TRUE(Tap(*hall, "ButtonRoot/ButtonSummon"));
  EXPECT_EQ(TopPopupText(), "Pay <sprite name=\"summon\"> 1?");
  ASSERT_TRUE(TapPopup("ButtonCancel"));
  EXPECT_TRUE(SentPull(world).empty());
  Step(5);
  ASSERT_TRUE(Tap(*hall, "ButtonRoot/ButtonSummon"));
  ASSERT_TRUE(TapPopup("ButtonOK"));
  EXPECT_EQ(SentPull(world), (std::vector<int32_t>{1, 0, 0, 0}));
  Deliver(world, worldProxy, TestFrame(kPawnPull).I16(0));  // the reply lifts the input block
  Step(5);

  // The batch (5) is short of scrolls and the gold (200) short of 2750: a shortfall
  // message, and OK goes on to the gold purchase popup, not to a pull.
  ASSERT_TRUE(Tap(*hall, "ButtonRoot/ButtonBatchSummon"));
  ASSERT_TRUE(TapPopup("ButtonOK"));
  EXPECT_EQ(TopPopupText(), "Short of gold");
  ASSERT_TRUE(TapPopup("ButtonOK"));
  EXPECT_EQ(LogCount("UISystemPurchaseGoldPopup is not in this build"), 1);
  EXPECT_TRUE(SentPull(world).empty());
  Step(5);

  // Pool 2 is paid in summon resource 1 and has no gold fallback: 4 shards buy no batch.
  hall->SetPoolKind(2);
  EXPECT_EQ(TextAt(*hall, "ButtonRoot/ButtonBatchSummon/Price/Label"), "[<color=#F03020>5</color>]");
  ASSERT_TRUE(Tap(*hall, "ButtonRoot/ButtonBatchSummon"));
  EXPECT_EQ(TopPopupText(), "Short of Shard.");
  ASSERT_TRUE(TapPopup("ButtonOK"));
  EXPECT_TRUE(SentPull(world).empty());
}

// A price shows red exactly when the player cannot pay it: in the pool's own currency,
// or in the gold a short scroll pool falls back on.
TEST_F(SummonHallTest, PricesThePlayerCannotPayShowRed) {
  struct Case {
    int scrolls;
    int shards;
    int64_t gold;
    int32_t pool;
    const char* single;
    const char* batch;
  };
  const Case cases[] = {
      {10, 0, 0, 1, "[1]", "[5]"},
      {3, 0, 5000, 1, "[1]", "[2750]"},
      {3, 0, 200, 1, "[1]", "[<color=#F03020>2750</color>]"},
      {0, 0, 200, 1, "[<color=#F03020>300</color>]", "[<color=#F03020>2750</color>]"},
      {0, 5, 0, 2, "[1]", "[5]"},
      {0, 4, 5000, 2, "[1]", "[<color=#F03020>5</color>]"},
      {0, 0, 5000, 2, "[<color=#F03020>1</color>]", "[<color=#F03020>5</color>]"},
  };
  TestConnection& world = EnterHub(Account(1005, 0, 0, 0, kFreePullLater));
  UISystemSummon* hall = OpenHall(world, 1);
  ASSERT_NE(hall, nullptr);
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.scrolls) + " scrolls, " + std::to_string(c.shards) + " shards, " +
                 std::to_string(c.gold) + " gold, pool " + std::to_string(c.pool));
    DataStructure::AccountInfo& account = LocalPlayerTestAccess::account();
    account.mSummon = {c.scrolls, c.shards};
    account.mMoney[1] = c.gold;
    hall->Refresh();  // as a balance update does
    hall->SetPoolKind(c.pool);
    EXPECT_EQ(TextAt(*hall, "ButtonRoot/ButtonSummon/Price/Label"), c.single);
    EXPECT_EQ(TextAt(*hall, "ButtonRoot/ButtonBatchSummon/Price/Label"), c.batch);
  }
}

TEST_F(SummonHallTest, TheReadyFreePullGoesOutWithoutAMessageBox) {
  TestConnection& world = EnterHub(Account(1002, 0, 0, 0, kFreePullReady));
  UISystemSummon* hall = OpenHall(world, 0);
  ASSERT_EQ(hall->currentPoolIndex(), 1);
  ASSERT_TRUE(Tap(*hall, "ButtonRoot/ButtonSummon"));
  EXPECT_EQ(UISystem::Get<UISystemPopupBox>(), nullptr);
  EXPECT_EQ(SentPull(world), (std::vector<int32_t>{1, 0, 0, 0}));
}

TEST_F(SummonHallTest, APoolClosedBeforeTheDecisionSendsNothingAndItsDismissalRefreshesTheHall) {
  TestConnection& world = EnterHub(Account(1002, 9, 0, 500, kFreePullLater));
  // A time-limited pool open for ten more seconds.
  SummonPoolTable table;
  table.Load(
      "1 31001 0 0 0 0 0 1 0 1 1 0 0 summon_pool_1 prefab/summon 4 0.0 0 0 0 0\n"
      "5 31001 0 1 0 0 0 0 0 1 1 " +
          std::to_string(kNow) + " " + std::to_string(kNow + 10) + " summon_pool_1 prefab/summon 4 0.0 0 0 0 0",
      false);
  UISystemSummon* hall = OpenHall(world, 5);
  ASSERT_EQ(hall->availablePools(), (std::vector<int32_t>{5, 1}));
  ASSERT_TRUE(Tap(*hall, "ButtonRoot/ButtonSummon"));
  ServerReplication::RecordServerTime(kNow + 11);
  ASSERT_TRUE(TapPopup("ButtonOK"));
  EXPECT_EQ(TopPopupText(), "Closed");
  EXPECT_TRUE(SentPull(world).empty());
  Step(25);  // the confirmation's box, of the same path, gone
  EXPECT_EQ(hall->availablePools(), (std::vector<int32_t>{5, 1})) << "until the message is dismissed";
  ASSERT_TRUE(TapPopup("ButtonOK"));
  EXPECT_EQ(hall->availablePools(), (std::vector<int32_t>{1}));
  EXPECT_EQ(hall->currentPoolIndex(), 1);
}

// ---- Replies ----------------------------------------------------------------------------

TEST_F(SummonHallTest, ThePullReplyRevealsTheKnownHeroesAndACountBeyondThePayloadReadsNothing) {
  TestConnection& world = EnterHub(Account(1002, 9, 0, 500, kFreePullLater));
  DeliverHeroes(world, "{mID=41 mKind=101 mRarity=3 mLevel=1}, {mID=42 mKind=104 mRarity=1 mLevel=1}");
  UISystemSummon* hall = OpenHall(world, 1);
  // Without the summon animation the reveal opens at once.
  ASSERT_TRUE(Tap(*hall, "ButtonRoot/ToggleSkipAnimation/Toggle"));
  auto ids = [&] {
    std::vector<int32_t> list;
    for (const auto& pawn : hall->pulledPawns()) list.push_back(pawn->id());
    return list;
  };
  Deliver(world, worldProxy, TestFrame(kPawnPull).I16(3).I32(42).I32(999).I32(41));
  EXPECT_EQ(ids(), (std::vector<int32_t>{42, 41})) << "reply order; the unknown id is skipped";
  Step(2);
  EXPECT_EQ(cardShowcaseOpenings, 1);
  Deliver(world, worldProxy, TestFrame(kPawnPull).I16(1).I32(41));
  EXPECT_EQ(ids(), (std::vector<int32_t>{41}));
  Step(2);
  EXPECT_EQ(LogCount("UISystemPawnHandbookDetail is not in this build"), 1);
  // A count the payload cannot hold: the reply is refused before anything changes.
  Deliver(world, worldProxy, TestFrame(kPawnPull).I16(500).I32(42));
  EXPECT_EQ(ids(), (std::vector<int32_t>{41}));
  EXPECT_EQ(cardShowcaseOpenings, 1);
  EXPECT_NE(UISystem::Get<UISystemSummon>(), nullptr);
}

// A broadcast record: hero kind, rarity, nickname in 17 UTF-16 units.
TestFrame& Record(TestFrame& frame, int32_t kind, int32_t rarity, std::u16string nick) {
  frame.I32(kind).I32(rarity);
  nick.resize(17, u'\0');
  for (char16_t unit : nick) frame.I16(static_cast<int16_t>(unit));
  return frame;
}

TEST_F(SummonHallTest, TheBoardEscapesNamesKeepsUpdatesInFrontAndRefusesAnOverlongCount) {
  TestConnection& world = EnterHub(Account(1002, 9, 0, 500, kFreePullLater));
  UISystemSummon* hall = OpenHall(world, 1);
  const std::string heroName = Localization::Get(PawnTable::Get(101)->mNameID);
  TestFrame load(kSummonRecordLoad);
  load.I16(5);
  Record(load, 101, 5, u"<b>Ann</b>");
  Record(load, 555, 5, u"Ghost");  // no such hero: its line stays empty
  for (int i = 0; i < 3; ++i) Record(load, 101, 3, u"Bo");
  Deliver(world, worldProxy, load);
  ASSERT_EQ(hall->summonRecords().size(), 5u);
  const std::string board = TextAt(*hall, "ButtonRoot/NotiBoard/Label");
  const std::string first = board.substr(0, board.find('\n'));
  EXPECT_EQ(first.find("<b>"), std::string::npos) << "another player's name opens no tag: " << first;
  EXPECT_NE(first.find("Ann"), std::string::npos);
  EXPECT_TRUE(first.ends_with(" got Legend " + heroName)) << first;
  EXPECT_EQ(std::count(board.begin(), board.end(), '\n'), 4);
  EXPECT_NE(board.find("\n\n"), std::string::npos) << "the unknown hero adds only its line break";

  TestFrame update(kSummonRecordUpdate);
  Deliver(world, worldProxy, Record(update, 101, 3, u"Cy"));
  ASSERT_EQ(hall->summonRecords().size(), 5u) << "the last one gives way";
  EXPECT_EQ(hall->summonRecords().front().mNickName, "Cy");

  TestFrame overlong(kSummonRecordLoad);
  overlong.I16(1000);
  Deliver(world, worldProxy, Record(overlong, 101, 3, u"Dee"));
  EXPECT_EQ(hall->summonRecords().size(), 5u);
}

// A board without a line to show (no broadcast yet, or only records of unknown heroes)
// says so instead of standing empty.
TEST_F(SummonHallTest, ABoardWithoutALineShowsItsEmptyText) {
  TestConnection& world = EnterHub(Account(1002, 9, 0, 500, kFreePullLater));
  UISystemSummon* hall = OpenHall(world, 1);
  EXPECT_EQ(TextAt(*hall, "ButtonRoot/NotiBoard/Label"), "No summons yet");
  TestFrame ghosts(kSummonRecordLoad);
  ghosts.I16(1);
  Deliver(world, worldProxy, Record(ghosts, 555, 5, u"Ghost"));
  ASSERT_EQ(hall->summonRecords().size(), 1u);
  EXPECT_EQ(TextAt(*hall, "ButtonRoot/NotiBoard/Label"), "No summons yet");
  TestFrame update(kSummonRecordUpdate);
  Deliver(world, worldProxy, Record(update, 101, 3, u"Cy"));
  EXPECT_TRUE(TextAt(*hall, "ButtonRoot/NotiBoard/Label").starts_with("Cy got Rare ")) << "a line replaces it";
}

TEST_F(SummonHallTest, AnAppointmentPeriodOverIsAskedForAgainEverySecondWhileItsPoolIsShown) {
  TestConnection& world = EnterHub(Account(1002, 9, 0, 500, kFreePullLater));
  UISystemSummon* hall = OpenHall(world, 20000);
  ASSERT_EQ(hall->currentPoolIndex(), 20000);
  // No appointment record was ever loaded: its period (from 0) is long over.
  auto updates = [&] {
    const std::vector<uint16_t> sent = SentIds(world);
    return std::count(sent.begin(), sent.end(), kSummonAppointUpdate);
  };
  (void)updates();
  Step(static_cast<int>(3.0f / kFrame) + 2);
  EXPECT_GE(updates(), 3);
  hall->SetPoolKind(1);
  (void)updates();
  Step(static_cast<int>(3.0f / kFrame) + 2);
  EXPECT_EQ(updates(), 0) << "only while the appointment pool is shown";
}

TEST_F(SummonHallTest, TheTogglesStoreTheAccountSettingsAtOnce) {
  TestConnection& world = EnterHub(Account(1002, 9, 0, 500, kFreePullLater));
  UISystemSummon* hall = OpenHall(world, 1);
  ASSERT_FALSE(LocalSettings::autoSalvage());
  ASSERT_TRUE(Tap(*hall, "ButtonRoot/ByproductExplain/Toggle"));
  EXPECT_TRUE(LocalSettings::autoSalvage());
  EXPECT_FALSE(LocalSettings::skipAnimation());
  ASSERT_TRUE(Tap(*hall, "ButtonRoot/ToggleSkipAnimation/Toggle"));
  EXPECT_TRUE(LocalSettings::skipAnimation());
}

TEST_F(SummonHallTest, TheBonusPanelStartsHiddenAndShowsItsValueTextAndMaxMarksWhenAsked) {
  TestConnection& world = EnterHub(Account(1002, 9, 0, 500, kFreePullLater));
  UISystemSummon* hall = OpenHall(world, 1);
  ASSERT_NE(hall->bonusDisplayer(), nullptr);
  EXPECT_FALSE(Shown(*hall, "SummonPoolViewer/BonusDisplayer")) << "no pity streak";
  UISystemSummon::BonusDisplayer& bonus = *hall->bonusDisplayer();
  auto maxShown = [&] {
    return hall->gameObject().GetComponentAt<Image>("SummonPoolViewer/BonusDisplayer/Max")->enabled() &&
           hall->gameObject().GetComponentAt<Image>("SummonPoolViewer/BonusDisplayer/Bonus/Arrow/Max")->enabled();
  };
  bonus.DisplayBonus(0.125f, SummonPoolType::TimeLimited, true);
  EXPECT_TRUE(Shown(*hall, "SummonPoolViewer/BonusDisplayer"));
  EXPECT_EQ(TextAt(*hall, "SummonPoolViewer/BonusDisplayer/Bonus/Value"), "+0.13%");
  EXPECT_EQ(TextAt(*hall, "SummonPoolViewer/BonusDisplayer/Desc"), "Featured up");
  EXPECT_TRUE(maxShown());
  bonus.DisplayBonus(2.0f, SummonPoolType::FriendLimited, false);
  EXPECT_EQ(TextAt(*hall, "SummonPoolViewer/BonusDisplayer/Bonus/Value"), "+2%");
  EXPECT_EQ(TextAt(*hall, "SummonPoolViewer/BonusDisplayer/Desc"), "Featured up") << "other types keep the text";
  EXPECT_FALSE(maxShown());
  bonus.SetDesc(SummonPoolType::Normal);
  EXPECT_EQ(TextAt(*hall, "SummonPoolViewer/BonusDisplayer/Desc"), "Rare up");
  hall->SetPoolKind(20000);
  EXPECT_FALSE(Shown(*hall, "SummonPoolViewer/BonusDisplayer")) << "a pool without a streak hides it";
}

// The tray's summon tab is marked by a batch some offered pool can pay for, not only by
// the free pull: pool 1's batch costs 5 scrolls.
TEST_F(SummonHallTest, TheTraysSummonMarkerLightsForAnAffordableBatch) {
  (void)EnterHub(Account(1002, 5, 0, 500, kFreePullLater));
  GameObject* root = FindRoot("Canvas")->Find("SystemTray/ButtonLayout/ButtonSummon/BubbleRoot");
  ASSERT_NE(root, nullptr);
  UIStateBubble* bubble = root->GetComponent<UIStateBubble>();
  ASSERT_NE(bubble, nullptr);
  Step(5);  // past the bubble's tick
  EXPECT_TRUE(bubble->popOut());
  EXPECT_TRUE(SummonHelper::IsPoolBatchAvailable(1));
  LocalPlayer::SetSummonResource(0, 4);
  Step(5);
  EXPECT_FALSE(bubble->popOut());
  EXPECT_FALSE(SummonHelper::IsPoolBatchAvailable(1));
  EXPECT_FALSE(SummonHelper::IsPoolBatchAvailable(777)) << "no such pool";
}

// An appointment record: pool, appointed hero, used and total chances, rarity count,
// start of its period.
TestFrame Appointment(int32_t pool, int32_t hero, int16_t used, int16_t total, int64_t start) {
  TestFrame frame(kSummonAppointUpdate);
  frame.I32(pool).I32(hero).I16(used).I16(total).I16(0).I64(start);
  return frame;
}

TEST_F(SummonHallTest, AnAppointmentIsShownToTheLastSecondOfItsPeriodAndItsButtonsFollowItsChances) {
  TestConnection& world = EnterHub(Account(1002, 9, 0, 500, kFreePullLater));
  UISystemSummon* hall = OpenHall(world, 20000);
  auto pullable = [&] {
    return hall->gameObject().GetComponentAt<Button>("ButtonRoot/ButtonSummon")->interactable() &&
           hall->gameObject().GetComponentAt<Button>("ButtonRoot/ButtonBatchSummon")->interactable();
  };
  auto updatesIn = [&](int frames) {
    (void)SentIds(world);
    Step(frames);
    const std::vector<uint16_t> sent = SentIds(world);
    return std::count(sent.begin(), sent.end(), kSummonAppointUpdate);
  };
  // Started exactly one period ago: still shown, and not asked for again.
  Deliver(world, worldProxy, Appointment(20000, 103, 1, 3, kNow - UISystemSummon::kAppointPeriod));
  EXPECT_TRUE(Shown(*hall, "SummonPoolViewer/ButtonAppointQuality"));
  EXPECT_EQ(TextAt(*hall, "SummonPoolViewer/ButtonAppointQuality/AppointHelp/ChanceCount/ChanceLabel"), "2 of 3");
  EXPECT_TRUE(pullable());
  EXPECT_FALSE(Shown(*hall, "SummonPoolViewer/ButtonAppointQuality/AppointTips"));
  ServerReplication::RecordServerTime(kNow);
  EXPECT_EQ(updatesIn(12), 0);
  // One second later the period is over: a fresh record is asked for.
  ServerReplication::RecordServerTime(kNow + 1);
  EXPECT_GE(updatesIn(12), 1);

  // No pool kind in the record: no pull, the tips shown with the text they had.
  Deliver(world, worldProxy, Appointment(0, 103, 0, 3, kNow));
  EXPECT_FALSE(pullable());
  EXPECT_TRUE(Shown(*hall, "SummonPoolViewer/ButtonAppointQuality/AppointTips"));
  EXPECT_EQ(TextAt(*hall, "SummonPoolViewer/ButtonAppointQuality/AppointTips/Label"), "");
  // No hero appointed: the tips say so.
  Deliver(world, worldProxy, Appointment(20000, 0, 0, 3, kNow));
  EXPECT_FALSE(pullable());
  EXPECT_EQ(TextAt(*hall, "SummonPoolViewer/ButtonAppointQuality/AppointTips/Label"), "Pick a hero");
  // Back to an ordinary pool: both buttons work again, the panel hides.
  hall->SetPoolKind(1);
  EXPECT_TRUE(pullable());
  EXPECT_FALSE(Shown(*hall, "SummonPoolViewer/ButtonAppointQuality"));
}

TEST_F(SummonHallTest, AnExpiredFactionChoiceIsAskedForOnceAndItsReplyRebuildsThePoolForTheNewFaction) {
  TestConnection& world = EnterHub(Account(1002, 9, 0, 500, kFreePullLater));
  // A faction pool of its own, first in the offer list.
  SummonPoolTable table;
  table.Load(
      "1 31001 0 0 0 0 0 1 0 1 1 0 0 summon_pool_1 prefab/summon 4 0.0 0 0 0 0\n"
      "9 31001 0 5 0 0 0 0 0 1 1 0 0 summon_pool_faction prefab/summon 4 0.0 0 0 0 0",
      false);
  UISystemSummon* hall = OpenHall(world, 9);
  ASSERT_EQ(hall->currentPoolIndex(), 9);
  EXPECT_TRUE(Shown(*hall, "SummonPoolViewer/ButtonSwitch"));
  EXPECT_EQ(LogCount("assetName summon_pool_faction_0 bundleName prefab/summon"), 1) << "the faction shown: none yet";
  // No faction choice was loaded: it has expired. One request, whatever the seconds.
  EXPECT_EQ(std::count(openingSent.begin(), openingSent.end(), uint16_t{6051}), 1);
  Step(40);
  std::vector<uint16_t> sent = SentIds(world);
  EXPECT_EQ(std::count(sent.begin(), sent.end(), uint16_t{6051}), 0);
  EXPECT_TRUE(hall->factionUpdatePending());

  TestFrame reply(6051);
  reply.I32(4711).I32(1).I32(2).I64(kNow + 100);
  for (int i = 0; i < 8; ++i) reply.I16(0);
  Deliver(world, worldProxy, reply);
  EXPECT_FALSE(hall->factionUpdatePending());
  EXPECT_EQ(LogCount("assetName summon_pool_faction_2 bundleName prefab/summon"), 1) << "rebuilt for faction 2";
  Step(40);
  sent = SentIds(world);
  EXPECT_EQ(std::count(sent.begin(), sent.end(), uint16_t{6051}), 0);
}

}  // namespace summon_hall_tests

// ---- Stage and reveal -------------------------------------------------------------------

namespace summon_reveal_tests {
using summon_hall_tests::Account;
using summon_hall_tests::kFreePullLater;
using summon_hall_tests::kPawnPull;
constexpr uint16_t kPawnSalvage = 55;

// The hall over a stage built in place (the login servers list no bundles).
class SummonRevealTest : public summon_hall_tests::SummonHallTest {
 protected:
  // The stage's parts under their names, as the stage scene holds them.
  static SummonScene* MakeStage() {
    GameObject* root = GameObject::Create("SummonHall");
    auto child = [](GameObject* parent, const char* name) {
      GameObject* object = GameObject::Create(name);
      object->SetParent(parent, false);
      return object;
    };
    // The stage camera's post-process pass, which the tone shifters register with.
    GameObject* camera = child(root, "StageCamera");
    (void)camera->AddComponent<Camera>();
    (void)camera->AddComponent<Glintpass::GlintpassPostProcess>();
    (void)child(root, "ActionDirector")->AddComponent<TimelinePlayer>();
    (void)child(root, "IdleDirector")->AddComponent<TimelinePlayer>();
    GameObject* stones = child(root, "Stones");
    for (const char* name : {"Stone0", "Stone1", "Stone2", "Stone3"}) (void)child(stones, name);
    (void)child(child(root, "Orbit"), "Outer");
    GameObject* effects = child(root, "Effects");
    (void)child(effects, "Dust")->AddComponent<ParticleSystem>();
    (void)child(child(effects, "E_Ray"), "E_Ray_Rainbow")->AddComponent<ParticleSystem>();
    for (const char* name : {"ToneShifter", "ToneShifterDesat", "ToneShifterDesat2"})
      (void)child(root, name)->AddComponent<PostProcessManual>();
    return root->AddComponent<SummonScene>();
  }
  // Ten heroes 51..60 of rarities 1, 2, 3, 4, 5, 1, 2, 3, 4, 5.
  UISystemSummon* OpenWithHeroes(TestConnection& world) {
    std::string records;
    for (int i = 0; i < 10; ++i)
      records += (i ? ", " : "") + std::string("{mID=") + std::to_string(51 + i) + " mKind=" + (i % 2 ? "104" : "101") +
                 " mRarity=" + std::to_string(1 + i % 5) + " mLevel=1}";
    DeliverHeroes(world, records);
    UISystemSummon* hall = OpenHall(world, 1);
    // The stage's bundle loads on a worker: frames of no time until it is up.
    MakeStage();
    Step();
    return hall;
  }
  // A reply of ten ids, the fourth unknown.
  void DeliverBatch(TestConnection& world) {
    TestFrame frame(kPawnPull);
    frame.I16(10);
    for (int32_t id : {51, 52, 53, 999, 55, 56, 57, 58, 59, 60}) frame.I32(id);
    Deliver(world, worldProxy, frame);
  }
  static std::vector<int32_t> Ids(const std::vector<UISystemSummon::PawnPtr>& pawns) {
    std::vector<int32_t> ids;
    for (const auto& pawn : pawns) ids.push_back(pawn->id());
    return ids;
  }
  int CardShowcases() const { return cardShowcaseOpenings; }
};

TEST_F(SummonRevealTest, TheStageIdlesDesaturatedPlaysItsStonesAndResetsToTheIdleState) {
  TestConnection& world = EnterHub(Account(1002, 9, 0, 500, kFreePullLater));
  (void)OpenWithHeroes(world);
  SummonScene* stage = SummonScene::Find();
  ASSERT_NE(stage, nullptr);
  ASSERT_EQ(stage->stones().size(), 4u);
  EXPECT_FALSE(stage->stoneRoot()->activeSelf());
  EXPECT_FALSE(stage->GetDesatManual()) << "pool 1 is paid with summon resource 0";
  EXPECT_TRUE(stage->Applied(stage->toneShifterDesat()));
  EXPECT_FALSE(stage->Applied(stage->toneShifterDesat2()));
  EXPECT_EQ(stage->idleDirector()->state(), TimelinePlayer::State::Playing);

  // The rainbow follows the hero's rarity; with no hero it stays hidden.
  struct Case {
    int rarity;  // 0: no hero
    bool rainbow;
  };
  for (const Case& c : {Case{3, false}, Case{4, true}, Case{0, false}, Case{5, true}}) {
    const auto pawn = c.rarity ? std::make_shared<Wrapper::Pawn>(101, 0, c.rarity, 1) : nullptr;
    stage->Play(pawn);
    EXPECT_EQ(stage->rainbow()->gameObject().activeSelf(), c.rainbow) << "rarity " << c.rarity;
  }
  EXPECT_TRUE(stage->stoneRoot()->activeSelf());
  EXPECT_EQ(stage->actionDirector()->state(), TimelinePlayer::State::Playing);
  EXPECT_NE(stage->idleDirector()->state(), TimelinePlayer::State::Playing);

  // Woken, then asked for the desaturation already in use: nothing comes back.
  stage->Wake();
  stage->SetDesatManual(false);
  EXPECT_FALSE(stage->Applied(stage->toneShifterDesat()));
  EXPECT_FALSE(stage->Applied(stage->toneShifterDesat2()));
  stage->SetDesatManual(true);
  EXPECT_TRUE(stage->GetDesatManual());
  EXPECT_FALSE(stage->Applied(stage->toneShifterDesat()));
  EXPECT_TRUE(stage->Applied(stage->toneShifterDesat2()));
  stage->SetDesatManual(false);

  // The action sequence's events: copies go to the outer orbit, the stones hide.
  stage->StoneInPlace();
  stage->SkyChange();
  ASSERT_EQ(stage->stoneClones().size(), 4u);
  for (const auto& clone : stage->stoneClones()) EXPECT_EQ(clone->parent(), stage->outerOrbitRoot());
  for (const auto& stone : stage->stones()) EXPECT_FALSE(stone->activeSelf());
  EXPECT_TRUE(stage->Applied(stage->toneShifter()));
  stage->Reset();
  Step();
  EXPECT_TRUE(stage->stoneClones().empty());
  EXPECT_EQ(stage->outerOrbitRoot()->childCount(), 0) << "the copies are destroyed";
  for (const auto& stone : stage->stones()) EXPECT_TRUE(stone->activeSelf());
  EXPECT_FALSE(stage->stoneRoot()->activeSelf()) << "the stones stay out of sight";
  EXPECT_FALSE(stage->Applied(stage->toneShifter()));
  EXPECT_TRUE(stage->Applied(stage->toneShifterDesat()));
}

TEST_F(SummonRevealTest, TheBatchRevealWaitsForTheWholeAnimationUnlessATapOrTheToggleSkipsIt) {
  TestConnection& world = EnterHub(Account(1002, 9, 0, 500, kFreePullLater));
  UISystemSummon* hall = OpenWithHeroes(world);
  DeliverBatch(world);
  EXPECT_EQ(Ids(hall->pulledPawns()), (std::vector<int32_t>{51, 52, 53, 55, 56, 57, 58, 59, 60}))
      << "the unknown id is skipped";
  // Fade (0.7 s) then 5.7 s of animation, on the frame clock.
  StepUntil([&] { return hall->duringSummon(); });
  EXPECT_FALSE(SummonScene::Find()->Applied(SummonScene::Find()->toneShifterDesat())) << "woken";
  Step(static_cast<int>(5.0f / kFrame));
  EXPECT_EQ(CardShowcases(), 0) << "still animating";
  StepUntil([&] { return CardShowcases() == 1; });
  EXPECT_FALSE(hall->duringSummon());
  StepUntil([] { return SummonScene::Find()->Applied(SummonScene::Find()->toneShifterDesat()); });

  // A tap on the stage cuts the next animation short; outside the animation it does nothing.
  hall->OnTappedSkip();
  DeliverBatch(world);
  StepUntil([&] { return hall->duringSummon(); });
  ASSERT_TRUE(Tap(*hall, "OverlayCanvas/Overlay")) << "the stage's picture is moved over the hall while it plays";
  Step(2);
  EXPECT_EQ(CardShowcases(), 2) << "the showcase opens at once after the tap";

  // The skip-animation toggle: no animation at all.
  ASSERT_TRUE(Tap(*hall, "ButtonRoot/ToggleSkipAnimation/Toggle"));
  Step(static_cast<int>(1.0f / kFrame));
  DeliverBatch(world);
  Step(2);
  EXPECT_FALSE(hall->duringSummon());
  EXPECT_EQ(CardShowcases(), 3);
}

TEST_F(SummonRevealTest, AutoSalvageSendsOneRequestForTheLowHeroesAndWaitsForItsLootPopup) {
  TestConnection& world = EnterHub(Account(1002, 9, 0, 500, kFreePullLater));
  UISystemSummon* hall = OpenWithHeroes(world);
  ASSERT_TRUE(Tap(*hall, "ButtonRoot/ToggleSkipAnimation/Toggle"));
  ASSERT_TRUE(Tap(*hall, "ButtonRoot/ByproductExplain/Toggle"));
  (void)Sent(world);
  DeliverBatch(world);
  StepUntil([] { return UISystem::Get<UISystemExpeditionLootCollector>() != nullptr; });
  EXPECT_EQ(Ids(hall->salvagePawns()), (std::vector<int32_t>{51, 52, 56, 57})) << "rarity 2 or less, pull order";
  std::vector<std::vector<int32_t>> salvages;
  for (const ReceivedFrame& frame : Sent(world)) {
    if (frame.id != kPawnSalvage) continue;
    const std::vector<uint8_t> body(frame.body().begin(), frame.body().end());
    NetReader reader(body);
    std::vector<int32_t> ids(reader.ReadI16());
    for (int32_t& id : ids) id = reader.ReadI32();
    EXPECT_EQ(reader.Remaining(), 0u);
    salvages.push_back(ids);
  }
  EXPECT_EQ(salvages, (std::vector<std::vector<int32_t>>{{51, 52, 56, 57}}));
  EXPECT_EQ(UISystem::Get<UISystemExpeditionLootCollector>()->title(), Localization::Get("autosalvage_loot_title"));
}

TEST_F(SummonRevealTest, TheSummonAgainButtonAsksForAnotherBatchOnceTheRevealEnds) {
  TestConnection& world = EnterHub(Account(1002, 90, 0, 500, kFreePullLater));
  UISystemSummon* hall = OpenWithHeroes(world);
  ASSERT_TRUE(Tap(*hall, "ButtonRoot/ToggleSkipAnimation/Toggle"));
  DeliverBatch(world);
  hall->SetContinueBatchSummon(true);
  EXPECT_EQ(UISystem::Get<UISystemPopupBox>(), nullptr);
  StepUntil([] { return UISystem::Get<UISystemPopupBox>() != nullptr; });
  EXPECT_EQ(CardShowcases(), 1);
  ASSERT_TRUE(TapPopup("ButtonOK"));
  EXPECT_EQ(SentPull(world), (std::vector<int32_t>{1, 1, 0, 0})) << "a new batch pull";
}

TEST_F(SummonRevealTest, SkipAllListsThePullAndClosesAnOpenShowcaseOnce) {
  TestConnection& world = EnterHub(Account(1002, 9, 0, 500, kFreePullLater));
  UISystemSummon* hall = OpenWithHeroes(world);
  ASSERT_TRUE(Tap(*hall, "ButtonRoot/ToggleSkipAnimation/Toggle"));
  DeliverBatch(world);
  Step(2);
  UISystemSummonShowcase::Show(LocalPlayer::GetPawn(53), false, false, false);
  StepUntil([] { return UISystem::Get<UISystemSummonShowcase>() != nullptr; });
  UISystemSummonShowcase* showcase = UISystem::Get<UISystemSummonShowcase>();
  ASSERT_NE(showcase, nullptr);
  int closes = 0;
  showcase->OnClose.AddListener([&closes] { ++closes; });
  for (int press = 0; press < 2; ++press) {
    hall->OnButtonSkipAll();
    Step();
  }
  EXPECT_TRUE(showcase->closedForcefully());
  EXPECT_EQ(closes, 1);
  StepUntil([] { return UISystem::Get<UISystemSummonResult>() != nullptr; });
  EXPECT_EQ(Ids(UISystemSummonResult::mPawns), Ids(hall->pulledPawns()));
  EXPECT_EQ(UISystemSummonResult::mPawns.size(), 9u);
}

// The rate popup takes no message: a pull reply while it is open still reaches the hall.
TEST_F(SummonRevealTest, APullReplyWhileTheRatePopupIsOpenStillReachesTheHall) {
  TestConnection& world = EnterHub(Account(1002, 9, 0, 500, kFreePullLater));
  UISystemSummon* hall = OpenWithHeroes(world);
  UISystemSummonPopup::Show();
  StepUntil([] { return UISystem::Get<UISystemSummonPopup>() != nullptr; });
  DeliverBatch(world);
  EXPECT_EQ(hall->pulledPawns().size(), 9u);
}
}  // namespace summon_reveal_tests
