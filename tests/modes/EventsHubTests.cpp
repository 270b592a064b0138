// The events hub built from its scene over the sample tables, with the account cache awake
// on a world connection to a loopback server: the tabs the hub opens with and the tab it
// opens on, the panel each tag shows, the links it installs while open, and the convene
// and daily bundle lists of its generic event module (the claim replies 201 and 3025 reach
// the module's and the cache's own handlers).

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "LoopbackWorld.h"
#include "ModeScreenStart.h"
#include "OptionRowsSeen.h"
#include "ShopPaymentStandIns.h"
#include "events/EventsComponents.h"
#include "events/ModuleEventsConvene.h"
#include "events/ModuleEventsRechargeDailyBundle.h"
#include "events/UIModuleEventsGeneral.h"
#include "events/UISystemNewEvents.h"
#include "heroes/UISystemBarracksFullPopup.h"
#include "model/OnlineRewardData.h"
#include "model/PlayerConvene.h"
#include "net/NetReader.h"
#include "net/ServerConfiguration.h"
#include "net/ServerProxyManager.h"
#include "net/ServerReplication.h"
#include "net/ServerRequest.h"
#include "platform/Button.h"
#include "platform/GameObject.h"
#include "platform/NativePayment.h"
#include "platform/RectTransform.h"
#include "platform/Routine.h"
#include "platform/SceneManager.h"
#include "platform/Text.h"
#include "shop/CatagoryItem.h"
#include "shop/OptionEntry.h"
#include "state/LocalPlayer.h"
#include "state/LocalPlayerTestAccess.h"
#include "state/OfferLinks.h"
#include "support/ConfigurationBody.h"
#include "support/TestServer.h"
#include "support/WorldLink.h"
#include "tables/AccountLevelTable.h"
#include "tables/ConveneRewardTable.h"
#include "tables/PeriodicalBundleTable.h"
#include "tables/UnlockableFeatureTable.h"
#include "ui/framework/RegisteredScreen.h"
#include "ui/framework/ScreenFixture.h"
#include "ui/framework/UISystemPopupBox.h"
#include "ui/widgets/UIModuleTabBar.h"
#include "ui/widgets/UIStateBubble.h"
#include "ui/widgets/UISystemExpeditionLootCollector.h"

namespace events_hub_tests {

using option_rows_seen::PopupText;
using option_rows_seen::Shown;
using option_rows_seen::TextOf;

using Hub = UISystemNewEvents;
using Tag = Hub::FirstLevelTag;

constexpr uint16_t kOnlineRewardUpdate = 6011, kConveneLoad = 199, kPlayerConveneLoad = 200, kConveneReceive = 201,
                   kRecordUpdate = 163, kPurchaseBundle = 3025;
constexpr int64_t kHour = 3600, kDay = 86400;
// 2027-03-10 12:00 UTC.
constexpr int64_t kNow = 1'804'680'000;
constexpr int32_t kToday = 3000;

using RowSeen = option_rows_seen::OptionRow;

class EventsHubTest : public ScreenTest, protected LoopbackWorld {
 protected:
  EventsHubTest() : LoopbackWorld(kNow), mShows(RegisteredScreen::SaveShows()) {
    StartModeScreens(
        mClock, kNow, &RegisterEventsComponents,
        "early_stage_quest_title=Early\nnewcomer_login_title=Newcomer\ndaily_login_title=Daily\n"
        "convene_title=Convene\ncumulative_recharge=Top-up\ndaily_bundle=Bundles\n"
        "online_reward_title=Online\nredeem_code_btn=Code\nconvene_option_title=Summon {0}\n"
        "events_progress={0}/{1}\nevents_headto_summon=Go summon\nevents_accive=Claim\n"
        "event_reward_accepted=Claimed\nlimit_end_tips=Ended\nconvene_limit_spare_tips=Ends in {0}\n"
        "realm_obtainable_common_title=Obtained\nperiodbundle_refresh_tips=Resets in {0}\n"
        "periodbundle_free=Free\npurchase_limit_vip_tip=Left {0} VIP {1}\n"
        "monthly_bundle_limit_reach=None left\ndisparity_bonus_multiply={0}x\ngear_capacity_overflow=Gear full\n"
        "span_day=d\nspan_hour=h\nspan_min=m\nspan_sec=s\n");
    LocalPlayer::Clear();
    GameObject* caches = GameObject::Create("Caches");
    (void)caches->AddComponent<LocalPlayer>();
    ServerRequest::SetInputBlocker([](PlayerMessage, bool, float) {});
    // Summoning is open (action 1 leads to the summon hall).
    RegisteredScreen::RegisterShow(
        "UISystemSummon", [this](const RegisteredScreen::ShowArguments&) { mOpened.push_back("UISystemSummon"); });
  }
  void SetUp() override {
    test_support::ConnectWorld(mServer, mWorld, mClient);
    Step();  // the account cache wakes, empties its records and subscribes
    Calendar(kNow, 12 * kHour);
    auto& account = LocalPlayerTestAccess::account();
    account.mLevel = 30;
    account.mGuideStep = 4;
    account.mCreateTime = kNow - 400 * kDay;
    account.mDailyLoginClaimCount = 7;  // the newcomer rows all claimed on an earlier day
    account.mDailyLoginLastClaimDay = kToday - 5;
  }
  ~EventsHubTest() override {
    RegisteredScreen::RestoreShows(mShows);
    ServerRequest::SetInputBlocker(nullptr);
    ServerProxyManager::DisconnectWithWorldServer();
    mWorld.Update(0.0f);
    mWorld.Update(0.0f);
    OfferLinks::newEvents = {};
    LocalPlayer::rewardListener = nullptr;
    LocalPlayer::Clear();
    ServerReplication::Reset();
    Clock::InstallSystem();
  }

  // The service day ends `rest` seconds after `now`.
  static void Calendar(int64_t now, int64_t rest, int32_t day = kToday) {
    ServerReplication::RecordServerTime(now);
    TestFrame frame(0);
    frame.I32(day).I64(now + rest).I32(day / 7).I32(day / 30).I16(3).I16(10);
    const std::vector<uint8_t> bytes = frame.bytes();
    const std::vector<uint8_t> body(bytes.begin() + 4, bytes.end());
    NetReader reader(body);
    ServerReplication().HandleServiceEssentialReplicate(reader);
  }
  // A configuration of zeros but for the early events' and the convene's lengths.
  static void Configure(int32_t powerLeveling, int64_t conveneDuration) {
    std::vector<uint8_t> body = test_support::EmptyConfiguration();
    const std::size_t leveling = test_support::ConfigurationOffset(
        body, [](const ServerConfiguration& c) { return c.mPlayerModule.mPowerLevelingDuration == 1; });
    const std::size_t convene = test_support::ConfigurationOffset(
        body, [](const ServerConfiguration& c) { return c.mPlayerModule.mConveneDurationTime == 1; });
    ASSERT_LT(leveling, body.size());
    ASSERT_LT(convene, body.size());
    for (int b = 0; b < 4; ++b)
      body[leveling + b] = static_cast<uint8_t>(static_cast<uint32_t>(powerLeveling) >> (8 * b));
    for (int b = 0; b < 8; ++b)
      body[convene + b] = static_cast<uint8_t>(static_cast<uint64_t>(conveneDuration) >> (8 * b));
    NetReader reader(body);
    ServerReplication().HandleServerConfigurationLoad(reader);
  }
  // The convene event runs for a week from yesterday.
  static void ConveneRunning() {
    UnlockableFeatureTable().Load("21 0 1 10\n", false);
    Configure(0, 7 * kDay);
    LocalPlayerTestAccess::account().mConveneStartTime = kNow - kDay;
  }
  void Push(std::initializer_list<TestFrame> frames) {
    test_support::PushFrames(mWorld, *mClient, frames, [this] { Step(); });
  }
  static TestFrame Convenes(int32_t total) {
    TestFrame frame(kConveneLoad);
    frame.I32(1).I32(ModuleEventsConvene::mPawnRarity).I32(total);
    return frame;
  }
  static TestFrame Claimed(std::initializer_list<int32_t> ids) {
    TestFrame frame(kPlayerConveneLoad);
    frame.I32(static_cast<int32_t>(ids.size()));
    for (int32_t id : ids) frame.I32(id);
    return frame;
  }
  static TestFrame Record(const std::string& product, int32_t repeat, int32_t period) {
    TestFrame frame(kRecordUpdate);
    std::vector<uint8_t> id(65, 0);
    for (std::size_t i = 0; i < product.size(); ++i) id[i] = static_cast<uint8_t>(product[i]);
    frame.Raw(id).I32(repeat).I32(period);
    return frame;
  }
  // The bodies of the frames of the id sent since the last look.
  std::vector<std::vector<uint8_t>> Sent(uint16_t id) {
    std::vector<std::vector<uint8_t>> found;
    for (const ReceivedFrame& frame : test_support::SentSinceLastLook(mWorld, *mClient))
      if (frame.id == id) found.emplace_back(frame.body().begin(), frame.body().end());
    return found;
  }

  Hub* Open(Tag tag) {
    EXPECT_TRUE(RegisteredScreen::OpenScene("UISystemNewEvents", Hub::kSceneName, {static_cast<int32_t>(tag), 0, 0}));
    Step(10);
    Hub* hub = UISystem::Get<Hub>();
    if (hub) (void)Sent(0);
    return hub;
  }
  void Close(Hub& hub) {
    hub.OnButtonClose();
    Step(40);
    ASSERT_EQ(UISystem::Get<Hub>(), nullptr);
  }
  static std::vector<int32_t> Tabs(const Hub& hub) {
    std::vector<int32_t> tags;
    UIModuleTabBar* bar = hub.bundleEntry().mBundleTab.Get();
    for (int i = 0; bar && i < bar->GetButtonsCount(); ++i) tags.push_back(bar->GetTabButton(i)->tabIndex());
    return tags;
  }
  static UIModuleEventsGeneral& General(Hub& hub) { return *hub.moduleGeneral(); }
  static std::vector<RowSeen> Rows(Hub& hub) {
    std::vector<RowSeen> rows;
    for (const auto& entry : General(hub).entries()) rows.push_back(option_rows_seen::ReadRow(*entry));
    return rows;
  }
  static void Tap(Hub& hub, std::size_t row) {
    ASSERT_LT(row, General(hub).entries().size());
    General(hub).entries()[row]->OnTapped();
  }
  static std::string Title(Hub& hub) { return TextOf(&General(hub).gameObject(), "Title"); }
  static std::string RefreshTime(Hub& hub) { return TextOf(&General(hub).gameObject(), "RefreshTime"); }

  RegisteredScreen::SavedShows mShows;
  std::vector<std::string> mOpened;
};

// ---- Opening

// The tab set follows the event windows when the hub opens; Count opens the first tab,
// and a tag without a tab falls back to it.
TEST_F(EventsHubTest, OpensOnTheFirstTabThatExistsAndLeavesAbsentTabsAbsent) {
  ConveneRunning();
  Configure(30 * static_cast<int32_t>(kDay), 0);  // the early events run; the convene has ended
  LocalPlayerTestAccess::account().mCreateTime = kNow - 2 * kDay;
  const struct {
    Tag asked, shown;
  } cases[] = {
      {Tag::Count, Tag::UIEarlyStageQuest},
      {Tag::UIConvene, Tag::UIEarlyStageQuest},
      {Tag::UIOnlineRewardBundle, Tag::UIEarlyStageQuest},
      {Tag::UIDailyBundle, Tag::UIDailyBundle},
      {Tag::Nothing, Tag::UIEarlyStageQuest},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<int32_t>(c.asked));
    Hub* hub = Open(c.asked);
    ASSERT_NE(hub, nullptr);
    EXPECT_EQ(Tabs(*hub), (std::vector<int32_t>{1, 3, 5, 6, 8})) << "no newcomer, convene or online reward tab";
    EXPECT_EQ(hub->curFirstLevelTag(), c.shown);
    EXPECT_EQ(Hub::defaultMode(), c.asked);
    EXPECT_TRUE(Shown(hub->panel(c.shown)));
    Close(*hub);
  }
  // Outside the early window, in the newcomer period: the newcomer tab comes first.
  LocalPlayerTestAccess::account().mCreateTime = kNow - 400 * kDay;
  LocalPlayerTestAccess::account().mDailyLoginClaimCount = 3;
  Hub* hub = Open(Tag::Count);
  ASSERT_NE(hub, nullptr);
  EXPECT_EQ(Tabs(*hub), (std::vector<int32_t>{2, 3, 5, 6, 8}));
  EXPECT_EQ(hub->curFirstLevelTag(), Tag::UINewComerLogin);
  // The set stays as it was opened while the windows change.
  LocalPlayerTestAccess::account().mDailyLoginClaimCount = 7;
  LocalPlayerTestAccess::account().mCreateTime = kNow - kHour;
  hub->SwitchViewer(Tag::UIDailyLogin);
  Step(3);
  EXPECT_EQ(Tabs(*hub), (std::vector<int32_t>{2, 3, 5, 6, 8}));
}

// The newcomer tag opens nothing before the first guides are done; the convene and online
// reward tabs exist while their events do.
TEST_F(EventsHubTest, TheNewcomerTagWaitsForTheGuidesAndRunningEventsAddTheirTabs) {
  LocalPlayerTestAccess::account().mGuideStep = 1;
  LocalPlayerTestAccess::account().mSubGuideStep = 3;
  EXPECT_TRUE(RegisteredScreen::OpenScene("UISystemNewEvents", Hub::kSceneName, {2, 0, 0}));
  Step(10);
  EXPECT_EQ(UISystem::Get<Hub>(), nullptr);
  ConveneRunning();
  Hub* hub = Open(Tag::UIConvene);
  ASSERT_NE(hub, nullptr);
  EXPECT_EQ(Tabs(*hub), (std::vector<int32_t>{3, 4, 5, 6, 8}));
  EXPECT_EQ(hub->curFirstLevelTag(), Tag::UIConvene);
}

// With every event running all eight tabs are there, in the table's order, inside the
// tab column.
TEST_F(EventsHubTest, AllEightTabsFitTheColumnInOrder) {
  ConveneRunning();
  Configure(30 * static_cast<int32_t>(kDay), 7 * kDay);
  LocalPlayerTestAccess::account().mCreateTime = kNow - 2 * kDay;
  LocalPlayerTestAccess::account().mDailyLoginClaimCount = 3;
  TestFrame online(kOnlineRewardUpdate);
  online.I32(1).I32(1).I32(0).I64(kNow - kHour);
  Push({online});
  Hub* hub = Open(Tag::Count);
  ASSERT_NE(hub, nullptr);
  EXPECT_EQ(Tabs(*hub), (std::vector<int32_t>{1, 2, 3, 4, 5, 6, 7, 8}));
  const auto* column = hub->gameObject().GetComponentAt<RectTransform>("Window/Tabs");
  const auto* last = hub->gameObject().GetComponentAt<RectTransform>("Window/Tabs/Tab_8");
  ASSERT_NE(column, nullptr);
  ASSERT_NE(last, nullptr);
  glm::vec2 outer[4], inner[4];
  column->GetWorldCorners(outer);
  last->GetWorldCorners(inner);
  EXPECT_GE(inner[0].y, outer[0].y) << "the last tab ends above the column's bottom";
  EXPECT_LE(inner[0].x + 0.5f, outer[2].x);
}

// Each tag shows exactly one panel; a tag out of range is stored and changes nothing.
TEST_F(EventsHubTest, EachTagShowsExactlyItsPanel) {
  Hub* hub = Open(Tag::Count);
  ASSERT_NE(hub, nullptr);
  const Tag tags[] = {
      Tag::UIEarlyStageQuest, Tag::UINewComerLogin,      Tag::UIDailyLogin, Tag::UIConvene,
      Tag::UIDailyBundle,     Tag::UIOnlineRewardBundle, Tag::UIRedeemCode, Tag::UICumulativeRechargeBundle};
  for (Tag tag : tags) {
    SCOPED_TRACE(static_cast<int32_t>(tag));
    hub->SwitchViewer(tag);
    EXPECT_EQ(hub->curFirstLevelTag(), tag);
    for (Tag other : tags)
      EXPECT_EQ(Shown(hub->panel(other)), hub->panel(other) == hub->panel(tag)) << static_cast<int32_t>(other);
  }
  hub->SwitchViewer(static_cast<Tag>(12));
  EXPECT_EQ(hub->curFirstLevelTag(), static_cast<Tag>(12));
  EXPECT_TRUE(Shown(hub->panel(Tag::UICumulativeRechargeBundle))) << "the last panel stays";
}

// While open the hub answers the caches and takes the online reward notices, handing
// the others on; closing gives both back, so a later notice reaches only the old listener.
TEST_F(EventsHubTest, TheLinksAndTheRewardListenerAreGivenBackOnClosing) {
  std::vector<int32_t> heard;
  LocalPlayer::rewardListener = [&heard](LocalPlayer::RewardNotice notice) {
    heard.push_back(static_cast<int32_t>(notice));
  };
  Hub* hub = Open(Tag::UIDailyBundle);
  ASSERT_NE(hub, nullptr);
  ASSERT_TRUE(OfferLinks::newEvents.curFirstLevelTag);
  EXPECT_EQ(OfferLinks::newEvents.curFirstLevelTag(), 6);
  OfferLinks::newEvents.SwitchViewer(3);
  EXPECT_EQ(hub->curFirstLevelTag(), Tag::UIDailyLogin);
  LocalPlayer::rewardListener(LocalPlayer::RewardNotice::OnlineRewardViewer);
  LocalPlayer::rewardListener(LocalPlayer::RewardNotice::SummonFaction);
  EXPECT_EQ(heard, (std::vector<int32_t>{2})) << "the viewer's notice stays with the hub";
  Close(*hub);
  EXPECT_FALSE(OfferLinks::newEvents.curFirstLevelTag);
  EXPECT_FALSE(OfferLinks::newEvents.SwitchViewer);
  EXPECT_FALSE(OfferLinks::newEvents.RefreshDailyBundle);
  LocalPlayer::rewardListener(LocalPlayer::RewardNotice::OnlineRewardViewer);
  EXPECT_EQ(heard, (std::vector<int32_t>{2, 1}));
}

// ---- The convene list

// Tiers of 1, 5 and 10 heroes with the 5 claimed and 7 summoned: unclaimed tiers first,
// each part in table order; a reached tier is claimable with its red dot, a tier above
// the total leads to the summon hall, the claimed one is stamped and shut.
TEST_F(EventsHubTest, ConveneTiersListUnclaimedFirstWithTheirProgress) {
  ConveneRunning();
  ConveneRewardTable().Load("1 1 5 1 2 0 100\n2 5 5 1 2 0 200\n3 10 5 1 2 0 300\n", false);
  Push({Convenes(7), Claimed({2})});
  Hub* hub = Open(Tag::UIConvene);
  ASSERT_NE(hub, nullptr);
  EXPECT_EQ(Rows(*hub), (std::vector<RowSeen>{
                            {"Summon 1", "1/1", "<hidden>", "<hidden>", "Claim", true, false, false, true},
                            {"Summon 10", "7/10", "<hidden>", "<hidden>", "Go summon", true, false, false, false},
                            {"Summon 5", "5/5", "<hidden>", "<hidden>", "Claimed", false, false, true, false},
                        }));
  EXPECT_EQ(Title(*hub), "Ends in 6d") << "the time the event has left, once";
  EXPECT_EQ(RefreshTime(*hub), "<hidden>");
  EXPECT_FALSE(Shown(General(*hub).gameObject().Find("Catagory")));
  // The bar covers the part still to do.
  const auto* bar = General(*hub).entries()[1]->root()->GetComponentAt<RectTransform>("Progress/Bar");
  ASSERT_NE(bar, nullptr);
  EXPECT_FLOAT_EQ(bar->transform().localScale().x, 1.0f - 7.0f / 10.0f);
  EXPECT_FLOAT_EQ(bar->transform().localScale().y, 1.0f);

  // Below the amount: the summon hall opens and the hub closes; nothing is claimed.
  Tap(*hub, 1);
  Step(40);
  EXPECT_EQ(mOpened, (std::vector<std::string>{"UISystemSummon"}));
  EXPECT_EQ(UISystem::Get<Hub>(), nullptr);
  EXPECT_TRUE(Sent(kConveneReceive).empty());
}

// A reached tier sends its reward id; the reply (here with no rewards) shows the loot
// popup, records the claim and rebuilds the list with the tier moved to the end.
TEST_F(EventsHubTest, AConveneClaimSendsItsIdAndTheReplyRebuildsTheList) {
  ConveneRunning();
  ConveneRewardTable().Load("1 1 5 1 2 0 100\n2 5 5 1 2 0 200\n3 10 5 1 2 0 300\n", false);
  Push({Convenes(7), Claimed({2})});
  Hub* hub = Open(Tag::UIConvene);
  ASSERT_NE(hub, nullptr);
  Tap(*hub, 0);
  const auto sent = Sent(kConveneReceive);
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0], (std::vector<uint8_t>{1, 0, 0, 0}));
  TestFrame reply(kConveneReceive);
  reply.I16(0).I32(1);
  Push({reply});
  const auto* loot = UISystem::Get<UISystemExpeditionLootCollector>();
  ASSERT_NE(loot, nullptr);
  EXPECT_EQ(loot->title(), "Obtained");
  EXPECT_TRUE(loot->shown().empty());
  ASSERT_EQ(LocalPlayer::playerConvenes().size(), 2u);
  std::vector<std::string> order;
  for (const RowSeen& row : Rows(*hub)) order.push_back(row.title + " " + row.action);
  EXPECT_EQ(order, (std::vector<std::string>{"Summon 10 Go summon", "Summon 1 Claimed", "Summon 5 Claimed"}));
}

// A reward that cannot be stored holds the claim: a hero with the roster full opens the
// roster-full popup, a weapon with the gear storage full says so; nothing is sent. The
// tab shown again after the event's end reads "limit_end_tips".
TEST_F(EventsHubTest, ARewardWithoutRoomHoldsTheClaimAndAnEndedConveneSaysSo) {
  ConveneRunning();
  ConveneRewardTable().Load("1 1 5 1 100 101 1\n2 1 5 1 200 40101 1\n", false);
  AccountLevelTable::Data& level = *AccountLevelTable::Get(30);
  level.mBarracksCapacity = 0;
  level.mGearCapacity = 0;
  Push({Convenes(3)});
  Hub* hub = Open(Tag::UIConvene);
  ASSERT_NE(hub, nullptr);
  Tap(*hub, 0);
  Step(5);
  EXPECT_NE(SceneManager::GetSceneByName(UISystemBarracksFullPopup::kSceneName), nullptr);
  Tap(*hub, 1);
  Step(3);
  EXPECT_EQ(PopupText(), "Gear full");
  EXPECT_TRUE(Sent(kConveneReceive).empty());
  LocalPlayerTestAccess::account().mConveneStartTime = kNow - 30 * kDay;
  hub->SwitchViewer(Tag::UIDailyBundle);
  hub->SwitchViewer(Tag::UIConvene);
  EXPECT_EQ(Title(*hub), "Ended");
}

// ---- The daily bundle list

// The free daily gift (1 take a day) and the paid pack: the take is sent; the record
// update and the reply redraw the same rows' availability only; a tap then says none
// is left, and the next day of service makes the gift takeable again.
TEST_F(EventsHubTest, AFreeDailyTakeRefreshesTheRowsAvailabilityAndTheNextDayCountsAgain) {
  Hub* hub = Open(Tag::UIDailyBundle);
  ASSERT_NE(hub, nullptr);
  EXPECT_EQ(Title(*hub), "Bundles");
  EXPECT_EQ(RefreshTime(*hub), "Resets in 12h") << "the first step runs at once";
  EXPECT_TRUE(General(*hub).refreshTimeRunning());
  std::vector<RowSeen> rows = Rows(*hub);
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0], (RowSeen{"<hidden>", "<hidden>", "Left 1 VIP 0", "<hidden>", "Free", true, false, false, true}));
  EXPECT_EQ(rows[1].limit, "Left 1 VIP 10");
  EXPECT_EQ(rows[1].discount, "50x") << "a discount of 0 shows no badge, of 50 its figure";
  const Ref<GameObject> first(General(*hub).entries()[0]->root());

  Tap(*hub, 0);
  const auto sent = Sent(kPurchaseBundle);
  ASSERT_EQ(sent.size(), 1u);
  TestFrame reply(kPurchaseBundle);
  reply.I32(1).I32(1).I32(0).I32(10000);
  Push({Record("sample.periodical.1", 1, kToday), reply});
  EXPECT_EQ(first.Get(), General(*hub).entries()[0]->root()) << "the rows stay; only their state follows";
  rows = Rows(*hub);
  EXPECT_EQ(rows[0], (RowSeen{"<hidden>", "<hidden>", "Left 0 VIP 0", "<hidden>", "Free", false, true, false, false}));
  EXPECT_EQ(TextOf(first.Get(), "SoldMask/Stamp/Label"), "Claimed") << "a free gift is received, not sold out";
  (void)Sent(0);
  Tap(*hub, 0);
  Step(3);
  EXPECT_EQ(PopupText(), "None left");
  EXPECT_TRUE(Sent(kPurchaseBundle).empty());

  Calendar(kNow + kDay, 12 * kHour, kToday + 1);
  hub->SwitchViewer(Tag::UIDailyLogin);
  hub->SwitchViewer(Tag::UIDailyBundle);
  rows = Rows(*hub);
  EXPECT_EQ(rows[0].limit, "Left 1 VIP 0");
  EXPECT_TRUE(rows[0].pressable);
  EXPECT_FALSE(rows[0].sold);
}

// A tap on the paid pack starts its payment with the hub as the result's listener; the
// free gift's tap starts none.
TEST_F(EventsHubTest, APaidDailyBundleTapStartsItsPaymentToTheHub) {
  shop_payment_stand_ins::AddCatalogueItem("sample.periodical.2", 6, 0.99);
  const auto standIns = shop_payment_stand_ins::InstallPayment();
  Hub* hub = Open(Tag::UIDailyBundle);
  ASSERT_NE(hub, nullptr);
  ASSERT_EQ(Rows(*hub).size(), 2u);
  Tap(*hub, 0);
  Tap(*hub, 1);
  std::vector<std::string> asked;
  for (const auto& call : standIns->calls())
    if (call.method == NativePayment::kPurchaseMethod && call.args.size() == 3)
      asked.push_back(call.args[0].AsText() + " " + call.args[2].AsText());
  EXPECT_EQ(asked, (std::vector<std::string>{"sample.periodical.2 " + hub->gameObject().name()}));
}

// A bundle with no takes at all is never available; a bundle reply while another tag is
// shown leaves that tag's rows alone.
TEST_F(EventsHubTest, ABundleWithoutTakesIsShutAndARepliesElsewhereLeaveTheRowsAlone) {
  PeriodicalBundleTable().Load("7 1 0 0 0 0.0 n7 sample.periodical.7 3 1 1 0 50\n", false);
  Hub* hub = Open(Tag::UIDailyBundle);
  ASSERT_NE(hub, nullptr);
  const std::vector<RowSeen> rows = Rows(*hub);
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0], (RowSeen{"<hidden>", "<hidden>", "Left 0 VIP 0", "3x", "Free", false, true, false, false}));
  ConveneRunning();
  ConveneRewardTable().Load("1 1 5 1 2 0 100\n", false);
  hub->SwitchViewer(Tag::UIConvene);
  const Ref<GameObject> convene(General(*hub).entries()[0]->root());
  OfferLinks::Tell(OfferLinks::newEvents.RefreshDailyBundle);
  EXPECT_EQ(Rows(*hub)[0].title, "Summon 1");
  EXPECT_EQ(convene.Get(), General(*hub).entries()[0]->root());
}

// ---- The module's frame

// The convene tag lists under the first layout, the daily bundles under the second; each
// switch rebuilds the rows from that layout's template. The top border, once shown, stays.
TEST_F(EventsHubTest, TheTwoTagsUseTheirOwnLayoutsAndTheTopBorderStaysOnceShown) {
  ConveneRunning();
  Hub* hub = Open(Tag::UIConvene);
  ASSERT_NE(hub, nullptr);
  GameObject& module = General(*hub).gameObject();
  auto under = [&](const char* layout) {
    for (const auto& entry : General(*hub).entries())
      if (entry->root()->transform().parent() != &module.Find(layout)->transform()) return false;
    return !General(*hub).entries().empty();
  };
  EXPECT_TRUE(Shown(module.Find("Options")));
  EXPECT_FALSE(Shown(module.Find("Options1")));
  EXPECT_TRUE(under("Options/Viewport/Layout"));
  EXPECT_FALSE(Shown(module.Find("TopBorder")));
  hub->SwitchViewer(Tag::UIDailyBundle);
  EXPECT_FALSE(Shown(module.Find("Options")));
  EXPECT_TRUE(Shown(module.Find("Options1")));
  EXPECT_TRUE(under("Options1/Viewport/Layout"));
  hub->SwitchViewer(Tag::UIConvene);
  EXPECT_TRUE(under("Options/Viewport/Layout"));
  EXPECT_EQ(General(*hub).entries().size(), 4u) << "the four sample tiers";
  EXPECT_TRUE(Shown(module.Find("TopBorder")));
  // Another panel's tag hides the module, which stops its countdown.
  hub->SwitchViewer(Tag::UIDailyBundle);
  ASSERT_TRUE(General(*hub).refreshTimeRunning());
  hub->SwitchViewer(Tag::UIRedeemCode);
  EXPECT_FALSE(General(*hub).refreshTimeRunning());
}

// Two category items with index 1: the first tab's callback runs, then the second's, in
// the same call; index 0 runs the first only; no items hide the strip.
TEST_F(EventsHubTest, CategoryItemsTapTheFirstTabThenTheAskedOne) {
  Hub* hub = Open(Tag::UIDailyBundle);
  ASSERT_NE(hub, nullptr);
  std::vector<int32_t> ran;
  std::vector<CatagoryItem> items(2);
  for (int32_t i = 0; i < 2; ++i) {
    items[i].mCaption = "Tab " + std::to_string(i);
    items[i].mIndex = i;
    items[i].mChangeCallback = [&ran, i](TabBarButton&) { ran.push_back(i); };
  }
  General(*hub).SetCatagoryItems(&items, 1);
  EXPECT_EQ(ran, (std::vector<int32_t>{0, 1}));
  ran.clear();
  General(*hub).SetCatagoryItems(&items, 0);
  EXPECT_EQ(ran, (std::vector<int32_t>{0}));
  EXPECT_TRUE(Shown(General(*hub).gameObject().Find("Catagory")));
  General(*hub).SetCatagoryItems(nullptr, -1);
  EXPECT_FALSE(Shown(General(*hub).gameObject().Find("Catagory")));
}

// Writes the seconds left from `from` down, one a second; 0 empties the line.
Routine Countdown(std::vector<std::string>* steps, UIModuleEventsGeneral* module, int32_t from) {
  for (int32_t left = from;; --left) {
    steps->push_back(std::to_string(left));
    module->UpdateRefreshTime(left > 0 ? std::to_string(left) : std::string());
    co_await WaitSeconds(1.0f);
  }
}

// A countdown's first step runs before the start returns, its next after its wait; a new
// start replaces the running one, an empty text stops it, and hiding the module stops it.
TEST_F(EventsHubTest, CountdownsStartAtOnceAndStopWhenReplacedEmptiedOrHidden) {
  Hub* hub = Open(Tag::UIDailyBundle);
  ASSERT_NE(hub, nullptr);
  UIModuleEventsGeneral& module = General(*hub);
  std::vector<std::string> steps;
  // The factory only makes the routine: its frame holds its own arguments.
  auto countdown = [&steps, &module](int32_t from) { return Countdown(&steps, &module, from); };
  module.StartUpdateRefreshTime(countdown, 2);
  EXPECT_EQ(steps, (std::vector<std::string>{"2"}));
  EXPECT_EQ(RefreshTime(*hub), "2");
  Step(5);  // half a second
  EXPECT_EQ(steps.size(), 1u);
  Step(10);
  Step(10);
  EXPECT_EQ(steps, (std::vector<std::string>{"2", "1", "0"}));
  EXPECT_EQ(RefreshTime(*hub), "<hidden>") << "an empty text hides the line";
  EXPECT_FALSE(module.refreshTimeRunning()) << "and stops the countdown";
  steps.clear();
  module.StartUpdateRefreshTime(countdown, 5);
  module.StartUpdateRefreshTime(countdown, 9);
  Step(11);
  EXPECT_EQ(steps, (std::vector<std::string>{"5", "9", "8"})) << "only the last one runs on";
  hub->SwitchViewer(Tag::UIDailyLogin);
  EXPECT_FALSE(module.refreshTimeRunning());
  Step(20);
  EXPECT_EQ(steps.size(), 3u);
}

// The progress line caps the count at the target; the bar covers what is still to do,
// and a target of 0 shows an empty bar.
TEST_F(EventsHubTest, ProgressCapsTheCountAndATargetOfZeroShowsAnEmptyBar) {
  Hub* hub = Open(Tag::UIDailyBundle);
  ASSERT_NE(hub, nullptr);
  ASSERT_FALSE(General(*hub).entries().empty());
  OptionEntry& entry = *General(*hub).entries()[0];
  const struct {
    int32_t done, total;
    std::string text;
    float scale;
  } cases[] = {{5, 10, "5/10", 0.5f}, {12, 10, "10/10", 0.0f}, {3, 0, "0/0", 1.0f}, {0, 4, "0/4", 1.0f}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    entry.SetProgress(c.done, c.total);
    EXPECT_EQ(TextOf(entry.root(), "Progress/Text"), "<hidden>") << "the daily rows have no progress line";
  }
  ConveneRunning();
  hub->SwitchViewer(Tag::UIConvene);
  OptionEntry& tier = *General(*hub).entries()[0];
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    tier.SetProgress(c.done, c.total);
    EXPECT_EQ(TextOf(tier.root(), "Progress/Text"), c.text);
    const auto* bar = tier.root()->GetComponentAt<RectTransform>("Progress/Bar");
    EXPECT_FLOAT_EQ(bar->transform().localScale().x, c.scale);
  }
}

}  // namespace events_hub_tests
