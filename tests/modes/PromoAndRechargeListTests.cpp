// The promotion bundle screen and the classic recharge list, built from their scenes
// over the sample tables (the promotion screen over bundle rows of its own) on a world
// connection to a loopback server. The server clock stands still at kNow unless a test
// moves it; purchases reach the merchant cache as the server sends them.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "WorldScreenFixture.h"
#include "core/Localization.h"
#include "model/PlayerRoster.h"
#include "net/ServerReplication.h"
#include "net/StringHelper.h"
#include "platform/Button.h"
#include "platform/CanvasGroup.h"
#include "platform/GameObject.h"
#include "platform/Text.h"
#include "shop/ShopComponents.h"
#include "shop/UISystemEventsRecharge.h"
#include "shop/UISystemMissionShop.h"
#include "shop/UISystemPromoBundle.h"
#include "shop/UISystemPurchasePeriodicalBundle.h"
#include "state/LocalMerchants.h"
#include "state/LocalPlayer.h"
#include "state/LocalPlayerTestAccess.h"
#include "tables/BundleTable.h"
#include "tables/PeriodicalBundleSubType.h"
#include "tables/UnlockableFeatureTable.h"
#include "ui/framework/RegisteredScreen.h"
#include "ui/framework/UISystemPopupBox.h"
#include "ui/framework/UnlockableFeatureManager.h"
#include "ui/widgets/ServerWait.h"
#include "ui/widgets/UIStateBubble.h"

namespace promo_and_recharge_list_tests {

// Inside the sample's recharge mission (1766966400 to 1768176000).
constexpr int64_t kNow = 1'767'000'000;
constexpr uint16_t kBundleLoad = 159, kBundleAdd = 160, kBundlePurchase = 161;

class PromoAndRechargeListTest : public WorldScreenTest {
 protected:
  PromoAndRechargeListTest() : WorldScreenTest(kNow), mShows(RegisteredScreen::SaveShows()) {
    RegisterShopComponents();
    Localization::Load(
        "promo_bundle_countdown=Ends in {0}\npromo_bundle_expired=Over\npromo_bundle_purchase_confirm=Buy {1} for "
        "{0}?\npurchase_not_enough_money=Short of {0}\nmoney_1=Gold\nmission_shop_not_start=No mission\n"
        "server_disconnect=Lost\nspan_day=d\nspan_hour=h\nspan_min=m\nspan_sec=s\npromo_a=A\npromo_b=B\npromo_bundle_"
        "purchased=Bought\n");
    GameObject* caches = GameObject::Create("Caches");
    (void)caches->AddComponent<LocalMerchants>();
  }
  void SetUp() override {
    WorldScreenTest::SetUp();
    // The account's cache: the price check reads the money through the roster it installs.
    (void)GameObject::Create("Player")->AddComponent<LocalPlayer>();
    Step();
    LocalPlayerTestAccess::account().mLevel = 30;
    LocalPlayerTestAccess::account().mMoney = {0, 1000};
  }
  ~PromoAndRechargeListTest() override {
    RegisteredScreen::RestoreShows(mShows);
    Wrapper::PlayerRoster::Install(nullptr);
    LocalMerchants::Clear();
    LocalPlayer::Clear();
    UnlockableFeatureTable::Clear();
  }
  void Push(std::initializer_list<TestFrame> frames) {
    test_support::PushFrames(mWorld, *mClient, frames, [this] { Step(); });
  }
  // Bundle rows: kind, name key, gold price, window; one silver reward each.
  static void Bundles(const std::string& rows) {
    BundleTable::Clear();
    BundleTable().Load(rows, false);
  }
  static std::string Row(int32_t kind, int64_t start = 0, int64_t end = 0, int32_t price = 300) {
    return std::to_string(kind) + " promo_a 1 " + std::to_string(price) + " " + std::to_string(start) + " " +
           std::to_string(end) + " 1 0 500 0 0 0 0 0 0 0 0 0 0 0 0\n";
  }
  void Purchased(std::initializer_list<int32_t> kinds) {
    TestFrame load(kBundleLoad);
    load.I16(static_cast<int16_t>(kinds.size()));
    for (int32_t kind : kinds) load.I32(kind).I64(kNow - 100);
    Push({load});
  }
  static std::vector<int32_t> Kinds(const UISystemPromoBundle& screen) {
    std::vector<int32_t> kinds;
    for (const auto& entry : screen.entries()) kinds.push_back(entry.mBundleData->mKind);
    return kinds;
  }
  static const UISystemPromoBundle::BundleEntry* EntryOf(const UISystemPromoBundle& screen, int32_t kind) {
    for (const auto& entry : screen.entries())
      if (entry.mBundleData->mKind == kind) return &entry;
    return nullptr;
  }
  static bool Usable(const UISystemPromoBundle& screen, int32_t kind) {
    const auto* entry = EntryOf(screen, kind);
    return entry && entry->mButton && entry->mButton->interactable();
  }
  static std::string Countdown(const UISystemPromoBundle& screen, int32_t kind) {
    const auto* entry = EntryOf(screen, kind);
    return entry && entry->mCountdown ? entry->mCountdown->text() : "<none>";
  }
  bool TapBundle(const UISystemPromoBundle& screen, int32_t kind) {
    return TapAt(screen, "Window/Scroll/Viewport/Content/Bundle_" + std::to_string(kind));
  }
  void Close(UISystem& screen) {
    screen.Close(0.0f);
    Step(30);
  }
  // The periodical and disparity bundle screens, recorded instead of opened.
  void RecordBundleScreens() {
    for (const char* type : {"UISystemPurchasePeriodicalBundle", "UISystemPurchaseDisparityBundle"}) {
      const std::string name = type;
      RegisteredScreen::RegisterShow(name,
                                     [this, name](const RegisteredScreen::ShowArguments&) { mOpened.push_back(name); });
    }
  }
  static const GameObject* Entry(const UISystemEventsRecharge& list, const char* name) {
    return list.gameObject().Find(std::string("Window/Scroll/Viewport/Content/") + name);
  }
  static bool BubbleOut(const UISystemEventsRecharge::Entry& entry) {
    const GameObject* root = entry.mBubbleRoot.Get();
    const UIStateBubble* bubble = root ? root->GetComponent<UIStateBubble>() : nullptr;
    return bubble && bubble->popOut();
  }

  RegisteredScreen::SavedShows mShows;
  std::vector<std::string> mOpened;
};

// ---- The promotion bundles ---------------------------------------------------------------

TEST_F(PromoAndRechargeListTest, ListsTheBundlesOnSaleUnboughtFirstByKind) {
  // 1001 is past the promotion kinds; 20 starts a second from now, 21 ended a second ago;
  // 22 ends and 23 starts at this very second.
  Bundles(Row(12) + Row(7) + Row(3) + Row(1001) + Row(1000) + Row(20, kNow + 1) + Row(21, 0, kNow - 1) +
          Row(22, 0, kNow) + Row(23, kNow, kNow + 90'000));
  Purchased({7});
  UISystemPromoBundle* screen = OpenScreen<UISystemPromoBundle>();
  ASSERT_NE(screen, nullptr);
  EXPECT_EQ(Kinds(*screen), (std::vector<int32_t>{3, 12, 22, 23, 1000, 7}));
  EXPECT_TRUE(Usable(*screen, 3));
  EXPECT_TRUE(Usable(*screen, 1000));
  EXPECT_FALSE(Usable(*screen, 7));
  EXPECT_EQ(Countdown(*screen, 3), "") << "no end, no countdown";
  EXPECT_EQ(Countdown(*screen, 22), "Ends in " + StringHelper::TimeSpanString(0));
  EXPECT_EQ(Countdown(*screen, 23), "Ends in " + StringHelper::TimeSpanString(90'000));
  EXPECT_EQ(TextAt(*screen, "Window/Scroll/Viewport/Content/Bundle_3/Caption"), "A");

  // The list stays as opened; a bundle whose window closes meanwhile says so.
  mClock->Advance(2.0);
  Seconds(0.5f);
  EXPECT_EQ(Countdown(*screen, 22), "Over");
  EXPECT_EQ(Countdown(*screen, 23), "Ends in " + StringHelper::TimeSpanString(89'998));
  EXPECT_EQ(Kinds(*screen).size(), 6u);
}

TEST_F(PromoAndRechargeListTest, APurchaseIsConfirmedPaidForAndSentOnce) {
  Bundles(Row(4, 0, kNow, 600) + Row(5, 0, 0, 1200));
  UISystemPromoBundle* screen = OpenScreen<UISystemPromoBundle>();
  ASSERT_NE(screen, nullptr);
  (void)SentFirstValues(kBundlePurchase);

  // The end second itself still sells.
  ASSERT_TRUE(TapBundle(*screen, 4));
  EXPECT_EQ(PopupText(), "Buy A for <sprite name=\"money_1\"> 600?");
  TapPopup("ButtonCancel");
  EXPECT_TRUE(SentFirstValues(kBundlePurchase).empty()) << "cancel sends nothing";
  ASSERT_TRUE(TapBundle(*screen, 4));
  TapPopup("ButtonOK");
  EXPECT_EQ(SentFirstValues(kBundlePurchase), (std::vector<int32_t>{4}));

  // 1000 gold do not pay 1200: the shortfall is told and nothing is sent.
  ASSERT_TRUE(TapBundle(*screen, 5));
  TapPopup("ButtonOK");
  EXPECT_EQ(PopupText(), "Short of Gold");
  TapPopup("ButtonOK");
  EXPECT_TRUE(SentFirstValues(kBundlePurchase).empty());

  // A second later the window of bundle 4 has closed: no confirmation, no request.
  mClock->Advance(1.0);
  ASSERT_TRUE(TapBundle(*screen, 4));
  EXPECT_EQ(PopupText(), "Over");
  TapPopup("ButtonOK");
  EXPECT_TRUE(SentFirstValues(kBundlePurchase).empty());
}

TEST_F(PromoAndRechargeListTest, TheReplyRefreshesItsBundleOrTellsARefusalAndNeverReachesAClosedScreen) {
  Bundles(Row(4) + Row(5));
  UISystemPromoBundle* screen = OpenScreen<UISystemPromoBundle>();
  ASSERT_NE(screen, nullptr);

  // A kind no entry has changes nothing.
  Push({TestFrame(kBundleAdd).I32(9).I64(kNow), TestFrame(kBundlePurchase).I32(9)});
  EXPECT_TRUE(Usable(*screen, 4));
  EXPECT_TRUE(Usable(*screen, 5));
  EXPECT_EQ(UISystem::Get<UISystemPopupBox>(), nullptr);
  // The purchase record comes before the reply, which turns its entry unusable.
  Push({TestFrame(kBundleAdd).I32(4).I64(kNow), TestFrame(kBundlePurchase).I32(4)});
  EXPECT_FALSE(Usable(*screen, 4));
  EXPECT_TRUE(Usable(*screen, 5));
  EXPECT_EQ(Kinds(*screen), (std::vector<int32_t>{4, 5})) << "the order stays as opened";
  // Kind 0: the bundle was over when the server looked.
  Push({TestFrame(kBundlePurchase).I32(0)});
  EXPECT_EQ(PopupText(), "Over");
  TapPopup("ButtonOK");

  Close(*screen);
  ASSERT_EQ(UISystem::Get<UISystemPromoBundle>(), nullptr);
  Push({TestFrame(kBundlePurchase).I32(0)});
  EXPECT_EQ(UISystem::Get<UISystemPopupBox>(), nullptr) << "a reply after closing reaches no screen";
}

// A bought bundle shows its stamp in place of its price and countdown; a price above the
// gold held is drawn in the shortfall colour and turns back once the gold is there.
TEST_F(PromoAndRechargeListTest, ABoughtBundleIsStampedAndAnUnaffordablePriceIsRed) {
  Bundles(Row(4, 0, kNow + 90'000, 600) + Row(5, 0, kNow + 90'000, 1200));
  Purchased({4});
  UISystemPromoBundle* screen = OpenScreen<UISystemPromoBundle>();
  ASSERT_NE(screen, nullptr);
  const auto* bought = EntryOf(*screen, 4);
  const auto* dear = EntryOf(*screen, 5);
  ASSERT_TRUE(bought && dear && bought->mBought && dear->mBought && dear->mPrice && bought->mPrice);
  EXPECT_TRUE(bought->mBought->gameObject().activeSelf());
  EXPECT_EQ(bought->mBought->text(), "Bought");
  EXPECT_FALSE(bought->mPrice->gameObject().activeSelf());
  EXPECT_FALSE(bought->mCountdown->gameObject().activeSelf());
  EXPECT_FALSE(dear->mBought->gameObject().activeSelf());
  EXPECT_TRUE(dear->mPrice->gameObject().activeSelf());
  EXPECT_TRUE(dear->mCountdown->gameObject().activeSelf());
  const glm::vec4 listed = dear->mPriceColor;
  EXPECT_NE(dear->mPrice->color(), listed) << "1000 gold do not pay 1200";
  EXPECT_EQ(dear->mPrice->text().find("<color"), std::string::npos) << "no tag overrides the shortfall colour";

  LocalPlayerTestAccess::account().mMoney = {0, 1200};
  Seconds(0.5f);
  EXPECT_EQ(dear->mPrice->color(), listed);
  EXPECT_NE(dear->mPrice->text().find("1,200"), std::string::npos);
  LocalPlayerTestAccess::account().mMoney = {0, 1199};
  Seconds(0.5f);
  EXPECT_NE(dear->mPrice->color(), listed);
}

// ---- The classic recharge list -----------------------------------------------------------

TEST_F(PromoAndRechargeListTest, TheListShowsItsFourEntriesAndOpensTheirScreens) {
  RecordBundleScreens();
  UISystemEventsRecharge* list = OpenScreen<UISystemEventsRecharge>();
  ASSERT_NE(list, nullptr);
  for (const char* entry : {"Entry4", "Entry5", "Entry6", "Entry7"})
    EXPECT_TRUE(Entry(*list, entry)->activeSelf()) << entry;
  // The sample has a free daily periodical bundle and the account took none.
  ASSERT_TRUE(LocalPlayer::CanBuyAnyFreeBundle(PeriodicalBundleSubType::Daily));
  Seconds(0.5f);
  EXPECT_TRUE(BubbleOut(list->entryMonthlyBundle()));

  ASSERT_TRUE(TapAt(*list, "Window/Scroll/Viewport/Content/Entry5"));
  ASSERT_TRUE(TapAt(*list, "Window/Scroll/Viewport/Content/Entry6"));
  EXPECT_EQ(mOpened, (std::vector<std::string>{"UISystemPurchasePeriodicalBundle", "UISystemPurchaseDisparityBundle"}));
  ASSERT_TRUE(TapAt(*list, "Window/Scroll/Viewport/Content/Entry4"));
  Step(3);
  EXPECT_NE(UISystem::Get<UISystemPromoBundle>(), nullptr);
  // Back on the list, its window's close button closes it.
  Close(*UISystem::Get<UISystemPromoBundle>());
  ASSERT_TRUE(TapAt(*list, "Window/ButtonClose"));
  Step(30);
  EXPECT_EQ(UISystem::Get<UISystemEventsRecharge>(), nullptr);
}

TEST_F(PromoAndRechargeListTest, ALockedPeriodicalFeatureLocksItsEntryAndKeepsItsBubbleOff) {
  GameObject* managers = GameObject::Create("UIManagers");
  managers->AddComponent<UnlockableFeatureManager>()->SetLockTemplate("Prefabs/Common/LockIcon");
  // The periodical bundles open at level 40; the account is level 30.
  UnlockableFeatureTable().Load("15 0 1 40\n", false);
  RecordBundleScreens();
  UISystemEventsRecharge* list = OpenScreen<UISystemEventsRecharge>();
  ASSERT_NE(list, nullptr);
  Seconds(0.5f);
  const Button* button = list->entryMonthlyBundle().mButton.Get();
  ASSERT_NE(button, nullptr);
  EXPECT_FALSE(button->interactable());
  EXPECT_FALSE(UISystemPurchasePeriodicalBundle::CanBuyAnyFreeBundle());
  EXPECT_FALSE(BubbleOut(list->entryMonthlyBundle()));
  ASSERT_TRUE(list->entryDisparityBundle().mButton->interactable());
  (void)TapAt(*list, "Window/Scroll/Viewport/Content/Entry5");
  EXPECT_TRUE(mOpened.empty());
}

TEST_F(PromoAndRechargeListTest, TheMissionEntryOpensTheShopOnlyWhileAMissionRuns) {
  UISystemEventsRecharge* list = OpenScreen<UISystemEventsRecharge>();
  ASSERT_NE(list, nullptr);
  list->OnButtonMissionBundle();
  Step(3);
  UISystemMissionShop* shop = UISystem::Get<UISystemMissionShop>();
  ASSERT_NE(shop, nullptr);
  Close(*shop);

  ServerReplication::RecordServerTime(1'900'000'000);
  list->OnButtonMissionBundle();
  Step(3);
  EXPECT_EQ(UISystem::Get<UISystemMissionShop>(), nullptr);
  EXPECT_EQ(PopupText(), "No mission");
}

// Opening just after the end of a service day waits for the refreshed day of service
// before the first draw, and a server that never sends it closes the list.
TEST_F(PromoAndRechargeListTest, OpeningJustAfterADaysEndWaitsForTheNewDayOfServiceBeforeTheFirstDraw) {
  GameObject* replication = GameObject::Create("Replication");
  (void)replication->AddComponent<ServerReplication>();
  ServerReplication::SetAccountLoadedQuery([] { return true; });
  Step();  // the day ended (no calendar yet): the calendar is asked for
  ASSERT_TRUE(ServerReplication::syncInProgress());

  UISystemEventsRecharge* list = OpenScreen<UISystemEventsRecharge>();
  ASSERT_NE(list, nullptr);
  Seconds(2.0f);
  EXPECT_FALSE(list->prepared());
  const CanvasGroup* group = list->gameObject().GetComponent<CanvasGroup>();
  ASSERT_NE(group, nullptr);
  EXPECT_EQ(group->alpha(), 0.0f) << "nothing is drawn before the new day";

  TestFrame calendar(static_cast<uint16_t>(PlayerMessage::ServiceEssentialReplicate));
  calendar.I32(20451).I64(kNow + 86'000).I32(2922).I32(672).I16(2).I16(30);
  Push({calendar});
  Step(3);
  EXPECT_TRUE(list->prepared());
  EXPECT_EQ(ServerReplication::dayOfService(), 20451);
  Close(*list);

  // The next day ends and the server stays silent: the wait gives up and the list closes.
  ServerReplication::RecordServerTime(kNow + 86'000);
  Step();
  ASSERT_TRUE(ServerReplication::syncInProgress());
  list = OpenScreen<UISystemEventsRecharge>();
  ASSERT_NE(list, nullptr);
  Seconds(ServerWait::kLimit + 1.0f);
  EXPECT_EQ(UISystem::Get<UISystemEventsRecharge>(), nullptr);
  EXPECT_EQ(PopupText(), "Lost");
}

}  // namespace promo_and_recharge_list_tests
