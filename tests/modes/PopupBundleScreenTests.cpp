// The popup offers screen built from its scene. The self-opening runs the whole chain on
// the world connection: the cache's 191 handler, the castle coming back into view, the
// tray and the screen. The screen's own rules run over a small table of offers written
// straight into the cache: what the shown offer's ending does, the bubbles, the catalogue
// rows, the art and the purchase through the payment stand-in. Server time moves only
// when a test says.

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "ShopPaymentStandIns.h"
#include "WorldScreenFixture.h"
#include "core/Localization.h"
#include "hub/HubComponents.h"
#include "model/PopupBundleInstance.h"
#include "model/ShopItemInfo.h"
#include "platform/Button.h"
#include "platform/ComponentRegistry.h"
#include "platform/GameObject.h"
#include "platform/GridLayoutGroup.h"
#include "platform/NativeBridge.h"
#include "platform/NativePayment.h"
#include "platform/NativeStandIns.h"
#include "platform/RawImage.h"
#include "platform/RectTransform.h"
#include "platform/SceneManager.h"
#include "platform/Text.h"
#include "shop/ShopComponents.h"
#include "shop/UISystemPopupBundle.h"
#include "state/LocalPlayer.h"
#include "state/LocalPlayerTestAccess.h"
#include "state/LocalShop.h"
#include "state/OfferLinks.h"
#include "tables/PopupBundleTable.h"
#include "tables/ShopBundlesVipPointTable.h"
#include "ui/framework/UISystemPopupBox.h"
#include "ui/widgets/UIModuleResourcePanel.h"
#include "ui/widgets/UIModuleTabBar.h"
#include "ui/widgets/UISystemTray.h"

namespace popup_bundle_tests {

constexpr int64_t kNow = 1'767'000'000;
constexpr int64_t kHour = 3600;
constexpr int64_t kDay = 86'400;

// A screen over the castle, as any feature screen is.
class PopupCoveringScreen : public UISystem {};

class PopupBundleTest : public WorldScreenTest {
 protected:
  PopupBundleTest() : WorldScreenTest(kNow) {
    RegisterShopComponents();
    RegisterHubComponents();
    (void)ComponentRegistry::Register<PopupCoveringScreen>("PopupCoveringScreen");
    Localization::Load(
        "popup_bundle_name_1=One\npopup_bundle_name_2=Two\npopup_bundle_name_3=Three\npopup_bundle_desc_1=Desc one\n"
        "popup_bundle_desc_2=Desc two\npopup_bundle_desc_3=Desc three\npopup_bundle_end_tip=Ends {0}\n"
        "purchase_popupbundle_discount={0}%\nvip_recharge_bonus=+{0} VIP\npopup_bundle_overtime=Ended\n"
        "purchase_popup_bundle_overtime=All over\npurchase_payment_unavailable=No payment\nhub_tab_castle=Castle\n"
        "level_expression_abbrev=Lv{0}\npopup_bundle_buy=Buy\npurchase_gold_price=US${1}\n");
    LocalPlayer::Clear();
    UIModuleResourcePanel::ResetStatics();
    UISystemTray::ResetStatics();
    UISystemPopupBundle::mBundleIndex = 0;
    (void)GameObject::Create("Caches")->AddComponent<LocalPlayer>();
  }
  ~PopupBundleTest() override {
    NativeBridge::SetRuntime(nullptr);
    LocalShop::Clear();
    LocalPlayer::Clear();
    UIModuleResourcePanel::ResetStatics();
    UISystemTray::ResetStatics();
  }

  // Offers of the test's own rows: kind, rewards (amounts of silver) and art index.
  struct Row {
    int32_t kind;
    int32_t rewards;
    int32_t background;
  };
  void Push(std::initializer_list<TestFrame> frames) {
    test_support::PushFrames(mWorld, *mClient, frames, [this] { Step(); });
  }
  static void LoadRows(const std::vector<Row>& rows) {
    std::string text, points;
    for (const Row& row : rows) {
      text += std::to_string(row.kind) + " 1 10 0 86400 1 1.99 " + std::to_string(row.kind) + " p." +
              std::to_string(row.kind) + " popup_bundle_name_" + std::to_string(row.kind) + " popup_bundle_desc_" +
              std::to_string(row.kind) + " " + std::to_string(row.kind * 100) + " " + std::to_string(row.background) +
              " " + std::to_string(row.rewards);
      for (int32_t i = 1; i <= row.rewards; ++i) text += " 1 0 " + std::to_string(i * 100);
      text += "\n";
      points += "p." + std::to_string(row.kind) + " " + std::to_string(row.kind * 10) + " " +
                std::to_string(row.kind * 10) + "\n";
    }
    PopupBundleTable().Load(text, false);
    ShopBundlesVipPointTable().Load(points, false);
  }
  // The cache's list, written as its handlers leave it: every offer live with its bubble.
  static void SetOffers(const std::vector<std::pair<int32_t, int64_t>>& kindAndEnd) {
    auto& offers = LocalPlayerTestAccess::popupBundles();
    offers.clear();
    for (const auto& [kind, end] : kindAndEnd) {
      DataStructure::PopupBundleInstance offer;
      offer.mBundleID = kind;
      offer.mEndTime = end;
      offer.mActive = offer.mActiveBubble = true;
      offers.push_back(offer);
    }
  }
  UISystemPopupBundle* Open(int32_t index) {
    UISystemPopupBundle::Show(index);
    Step(10);
    return UISystem::Get<UISystemPopupBundle>();
  }
  static UIModuleTabBar* Bar(UISystemPopupBundle& screen) {
    return screen.gameObject().GetComponentAt<UIModuleTabBar>("Window/TabBar");
  }
  static std::vector<bool> TabsShown(UISystemPopupBundle& screen) {
    std::vector<bool> shown;
    if (UIModuleTabBar* bar = Bar(screen))
      for (int i = 0; i < bar->GetButtonsCount(); ++i) shown.push_back(bar->GetTabActive(i));
    return shown;
  }
  static float Height(const UISystem& screen, const std::string& path) {
    const auto* rect = screen.gameObject().GetComponentAt<RectTransform>(path);
    return rect ? rect->sizeDelta().y : -1.0f;
  }
  static float Y(const UISystem& screen, const std::string& path) {
    const auto* rect = screen.gameObject().GetComponentAt<RectTransform>(path);
    return rect ? rect->anchoredPosition().y : -1.0f;
  }
  static std::vector<bool> SlotsShown(const UISystemPopupBundle& screen) {
    std::vector<bool> shown;
    for (const auto& entry : screen.rewardEntries()) shown.push_back(entry.root() && entry.root()->activeSelf());
    return shown;
  }
  static int PopupBoxes() {
    int count = 0;
    for (UISystem* screen : UISystem::OpenScreens()) count += dynamic_cast<UISystemPopupBox*>(screen) != nullptr;
    return count;
  }
  void CloseScreen(UISystemPopupBundle& screen) {
    screen.Close(0.0f);
    Step(10);
  }
  // Loads the castle, lets its screens start and the loading fade go.
  void EnterCastle() {
    SceneManager::LoadScene("Castle", LoadSceneMode::Single);
    Step(40);
    ASSERT_NE(UISystemTray::Instance(), nullptr);
    // The single scene took the caches with it.
    (void)GameObject::Create("Caches")->AddComponent<LocalPlayer>();
    Step();
  }
  // A screen over the castle; the player then goes back to the castle through the tray
  // from another tab, so the castle comes back into view.
  void GoAwayAndBack(const std::function<void()>& whileAway = {}) {
    GameObject* object = GameObject::Create("Covering", &UIStatics::mainCanvas()->gameObject());
    object->SetActive(false);
    object->AddComponent<PopupCoveringScreen>()->exclusive = true;
    object->SetActive(true);
    Step(3);
    UISystemTray::Instance()->SetTab(UISystemTray::TrayButton::Summon);
    if (whileAway) whileAway();
    ASSERT_TRUE(Tap("Canvas/SystemTray/ButtonLayout/ButtonCastle"));
    Step(10);
  }
};

TEST(PopupBundleTimeTest, HoursMinutesAndSecondsWithoutLeadingZeros) {
  const struct {
    int64_t seconds;
    const char* text;
  } cases[] = {{0, "0:0:0"}, {59, "0:0:59"}, {61, "0:1:1"}, {3600, "1:0:0"}, {100 * 3600 + 1, "100:0:1"}};
  for (const auto& c : cases) EXPECT_EQ(UISystemPopupBundle::GenTime(c.seconds), c.text) << c.seconds;
}

TEST_F(PopupBundleTest, ShowOpensOnlyOnAnOfferOfTheListAndCancelsThePendingOpening) {
  LoadRows({{1, 2, 1}, {2, 3, 2}});
  SetOffers({{1, kNow + kDay}, {2, kNow + 2 * kDay}});
  OfferLinks::popupBundle.mNewEndTime = kNow + 2 * kDay;
  for (const int32_t index : {-1, 2}) {
    EXPECT_EQ(Open(index), nullptr) << index;
    EXPECT_EQ(OfferLinks::popupBundle.mNewEndTime, kNow + 2 * kDay) << "nothing changes for " << index;
  }
  UISystemPopupBundle* screen = Open(1);
  ASSERT_NE(screen, nullptr);
  EXPECT_EQ(OfferLinks::popupBundle.mNewEndTime, -1);
  EXPECT_EQ(UISystemPopupBundle::mBundleIndex, 1);
  EXPECT_EQ(Bar(*screen)->currentIndex(), 1);
  EXPECT_EQ(TextAt(*screen, "Window/Desc"), "Desc two");
  EXPECT_EQ(TextAt(*screen, "Window/TabBar/Tab_0/Label"), "One");
  EXPECT_EQ(TextAt(*screen, "Window/Discount/Label"), "200%");
  EXPECT_EQ(TextAt(*screen, "Window/Limit/Vip"), "+20 VIP");
  EXPECT_EQ(TextAt(*screen, "Window/Limit/Time"), "Ends 48:0:0");
  mClock->Advance(61.0);
  Step();
  EXPECT_EQ(TextAt(*screen, "Window/Limit/Time"), "Ends 47:58:59");
}

// A 191 addition while the player is away waits for the castle; coming back opens the
// screen on the offer just added, once: the next return opens nothing.
TEST_F(PopupBundleTest, AnOfferAddedAwayOpensTheScreenOnceBackAtTheCastle) {
  EnterCastle();
  Push({Message("PopupBundleLoad", "records=[{mBundleID=1 mEndTime=" + std::to_string(kNow + kDay) +
                                       "}, {mBundleID=2 mEndTime=" + std::to_string(kNow + 2 * kDay) + "}]")});
  GoAwayAndBack();
  EXPECT_EQ(UISystem::Get<UISystemPopupBundle>(), nullptr) << "loaded offers never open the screen";

  // Offer 3 ends between the two: the cache places it second.
  GoAwayAndBack([this] {
    Push({Message("PopupBundleAdd", "records=[{mBundleID=3 mEndTime=" + std::to_string(kNow + kDay + kHour) + "}]")});
    EXPECT_EQ(OfferLinks::popupBundle.mLastAddedBundleIndex, 1);
    EXPECT_EQ(UISystem::Get<UISystemPopupBundle>(), nullptr) << "not while away";
  });
  UISystemPopupBundle* screen = UISystem::Get<UISystemPopupBundle>();
  ASSERT_NE(screen, nullptr);
  EXPECT_EQ(UISystemPopupBundle::mBundleIndex, 1);
  EXPECT_EQ(Bar(*screen)->currentIndex(), 1);
  EXPECT_EQ(screen->popupBundleData()->mKind, 3);
  EXPECT_EQ(OfferLinks::popupBundle.mNewEndTime, -1);
  CloseScreen(*screen);

  GoAwayAndBack();
  EXPECT_EQ(UISystem::Get<UISystemPopupBundle>(), nullptr) << "each addition opens the screen once";
}

// The shown offer ending moves the screen to the first live offer in list order, hiding
// the tabs passed over; with none left the notice comes once and its OK closes.
TEST_F(PopupBundleTest, TheShownOfferEndingMovesToTheFirstLiveOfferThenTheNoticeComesOnce) {
  LoadRows({{1, 2, 1}, {2, 3, 2}, {3, 4, 3}});
  SetOffers({{1, kNow + 10}, {2, kNow + 5000}, {3, kNow + 6000}, {3, kNow + 20}});
  UISystemPopupBundle* screen = Open(3);
  ASSERT_NE(screen, nullptr);
  ASSERT_EQ(UISystemPopupBundle::mBundleIndex, 3);
  mClock->Advance(30.0);
  Step();
  EXPECT_EQ(UISystemPopupBundle::mBundleIndex, 1) << "the first live offer, not the neighbouring tab";
  EXPECT_EQ(Bar(*screen)->currentIndex(), 1);
  EXPECT_EQ(TextAt(*screen, "Window/Desc"), "Desc two");
  EXPECT_EQ(TabsShown(*screen), (std::vector<bool>{false, true, true, false}));
  // A tap that reaches an ended offer's tab changes nothing.
  screen->OnBundleTab(0);
  EXPECT_EQ(UISystemPopupBundle::mBundleIndex, 1);
  EXPECT_EQ(screen->popupBundleData()->mKind, 2);

  mClock->Advance(7000.0);
  Step(5);
  EXPECT_EQ(PopupText(), "All over");
  EXPECT_EQ(PopupBoxes(), 1) << "once per opening";
  for (const char* part : {"Window/TabBar", "Window/Catalog", "Window/ButtonPurchase", "Window/Art"})
    EXPECT_FALSE(screen->gameObject().Find(part)->activeSelf()) << part << " of an ended offer lingers";
  EXPECT_TRUE(screen->tipShown());
  EXPECT_FALSE(screen->closing());
  TapPopup("ButtonOK");
  Step(3);
  EXPECT_EQ(PopupBoxes(), 0);
  // The OK closes the screen, which may already be gone: ask for it anew.
  const UISystemPopupBundle* after = UISystem::Get<UISystemPopupBundle>();
  EXPECT_TRUE(after == nullptr || after->closing());
}

// An offer in its last 30 minutes keeps its bubble when looked at; an earlier one loses it.
TEST_F(PopupBundleTest, LookingAtAnOfferClearsItsBubbleOutsideItsLastHalfHour) {
  LoadRows({{1, 2, 1}, {2, 3, 2}});
  SetOffers({{1, kNow + 1800}, {2, kNow + 1801}, {2, kNow + kDay}});
  const auto& offers = LocalPlayer::popupBundles();
  LocalPlayer::SetPopupBundleBubble(0, false);
  UISystemPopupBundle* screen = Open(2);
  ASSERT_NE(screen, nullptr);
  EXPECT_FALSE(offers[2].mActiveBubble) << "looked at with a day left";
  EXPECT_TRUE(offers[0].mActiveBubble) << "exactly 1800 s left forces it on";
  EXPECT_TRUE(offers[1].mActiveBubble) << "untouched until looked at";
  screen->SelectBundle(0);
  EXPECT_TRUE(offers[0].mActiveBubble);
  screen->SelectBundle(1);
  EXPECT_FALSE(offers[1].mActiveBubble) << "1801 s left";
}

// The catalogue grows by a row from four rewards to five, shrinks back to four and does
// nothing between five and seven; the borders, the limit plate and the description
// follow. An art index outside the template's arrays keeps the art.
TEST_F(PopupBundleTest, TheCatalogueResizesBetweenFourAndFiveRewardsAndTheArtIsBoundsChecked) {
  LoadRows({{1, 4, 1}, {2, 5, 2}, {3, 7, 9}, {4, 2, 0}});
  SetOffers({{1, kNow + kDay}, {2, kNow + kDay}, {3, kNow + kDay}, {4, kNow + kDay}});
  UISystemPopupBundle* screen = Open(0);
  ASSERT_NE(screen, nullptr);
  const std::string catalog = "Window/Catalog/";
  const float bg = Height(*screen, catalog + "Bg"), mask = Height(*screen, catalog + "Mask0");
  const float lu = Y(*screen, catalog + "BorderLU"), ru = Y(*screen, catalog + "BorderRU");
  const float limit = Y(*screen, "Window/Limit"), desc = Y(*screen, "Window/Desc");
  const auto* grid = screen->gameObject().GetComponentAt<GridLayoutGroup>(catalog + "Mask0/Grid");
  ASSERT_NE(grid, nullptr);
  const float row = grid->cellSize().y + grid->spacing().y;
  ASSERT_GT(row, 0.0f);
  EXPECT_EQ(screen->scaleMode(), UISystemPopupBundle::ScaleMode::ScaleMode0);
  EXPECT_EQ(SlotsShown(*screen), (std::vector<bool>{true, true, true, true}));
  const std::string firstArt = screen->mBackgroundPortraits.at(0);
  const auto* art = screen->gameObject().GetComponentAt<RawImage>("Window/Art");
  ASSERT_NE(art, nullptr);
  EXPECT_EQ(art->texture(), firstArt);

  const struct {
    int32_t index;
    float grown;  // rows above the base height
    std::vector<bool> slots;
    std::size_t art;  // the portrait shown
  } steps[] = {
      {1, 1, {true, true, true, true, true}, 1},
      {2, 1, {true, true, true, true, true, true, true}, 1},
      {0, 0, {true, true, true, true, false, false, false}, 0},
      {2, 1, {true, true, true, true, true, true, true}, 0},
      {3, 0, {true, true, false, false, false, false, false}, 0},
  };
  for (const auto& s : steps) {
    SCOPED_TRACE(s.index);
    screen->SelectBundle(s.index);
    EXPECT_EQ(UISystemPopupBundle::mBundleIndex, s.index);
    EXPECT_FLOAT_EQ(Height(*screen, catalog + "Bg"), bg + s.grown * row);
    EXPECT_FLOAT_EQ(Height(*screen, catalog + "Mask0"), mask + s.grown * row);
    EXPECT_FLOAT_EQ(Y(*screen, catalog + "BorderLU"), lu + s.grown * row);
    EXPECT_FLOAT_EQ(Y(*screen, catalog + "BorderRU"), ru + s.grown * row);
    EXPECT_FLOAT_EQ(Y(*screen, "Window/Limit"), limit + s.grown * row);
    EXPECT_FLOAT_EQ(Y(*screen, "Window/Desc"), desc + s.grown * row);
    EXPECT_EQ(SlotsShown(*screen), s.slots);
    EXPECT_EQ(art->texture(), screen->mBackgroundPortraits.at(s.art));
  }
  // The rewards are the row's, in order, on the first slots.
  screen->SelectBundle(2);
  ASSERT_EQ(screen->rewardEntries().size(), 7u);
  for (std::size_t i = 0; i < 7; ++i)
    EXPECT_EQ(screen->rewardEntries()[i].reward().mData1, static_cast<int32_t>(i + 1) * 100);
  EXPECT_TRUE(screen->rewardEntries()[0].animationEnabled());
  EXPECT_EQ(TextAt(*screen, "Window/Limit/Vip"), "+30 VIP");
}

// Opening straight on five rewards grows the catalogue at the first refresh.
TEST_F(PopupBundleTest, AFirstOfferOfFiveRewardsGrowsTheCatalogueAtOnce) {
  LoadRows({{1, 5, 1}});
  SetOffers({{1, kNow + kDay}});
  UISystemPopupBundle* screen = Open(0);
  ASSERT_NE(screen, nullptr);
  EXPECT_EQ(screen->scaleMode(), UISystemPopupBundle::ScaleMode::ScaleMode1);
  const auto* grid = screen->gameObject().GetComponentAt<GridLayoutGroup>("Window/Catalog/Mask0/Grid");
  ASSERT_NE(grid, nullptr);
  EXPECT_GE(Height(*screen, "Window/Catalog/Bg"), 2 * grid->cellSize().y + grid->spacing().y) << "two rows";
  EXPECT_FLOAT_EQ(Height(*screen, "Window/Catalog/Mask0"), Height(*screen, "Window/Catalog/Bg"));
}

// A live offer is bought through the payment stand-in; success retires it and the screen
// moves on. An offer whose end has passed is refused with its notice and pays nothing.
TEST_F(PopupBundleTest, APurchaseGoesThroughThePaymentAndRetiresTheOffer) {
  LoadRows({{1, 2, 1}, {2, 3, 2}});
  SetOffers({{1, kNow + kDay}, {2, kNow + 2 * kDay}, {1, kNow + 3 * kDay}});
  auto standIns = shop_payment_stand_ins::InstallPayment();
  UISystemPopupBundle* screen = Open(1);
  ASSERT_NE(screen, nullptr);
  ASSERT_TRUE(TapAt(*screen, "Window/ButtonPurchase"));
  ASSERT_EQ(standIns->calls().size(), 1u);
  ASSERT_EQ(standIns->calls().back().args.size(), 3u);
  EXPECT_EQ(standIns->calls().back().args[0].AsText(), "p.2");
  EXPECT_EQ(standIns->calls().back().args[2].AsText(), screen->gameObject().name());
  EXPECT_FALSE(Usable(*screen, "Window/ButtonPurchase")) << "pending";
  (void)NativeBridge::Deliver(screen->gameObject().name(), NativePayment::kResultMessage, "succeeded p.1");
  EXPECT_TRUE(LocalPlayer::popupBundles()[1].mActive) << "not the product waited for";
  (void)NativeBridge::Deliver(screen->gameObject().name(), NativePayment::kResultMessage, "succeeded p.2");
  EXPECT_FALSE(LocalPlayer::popupBundles()[1].mActive);
  EXPECT_EQ(TabsShown(*screen), (std::vector<bool>{true, false, true}));
  Step();
  EXPECT_EQ(UISystemPopupBundle::mBundleIndex, 0);
  EXPECT_TRUE(Usable(*screen, "Window/ButtonPurchase"));

  // The shown offer ends; a tap in that same frame meets the notice and no payment.
  mClock->Advance(static_cast<double>(kDay));
  screen->OnButtonPurchase();
  Step();
  EXPECT_EQ(PopupText(), "Ended");
  EXPECT_EQ(PopupBoxes(), 1);
  EXPECT_EQ(standIns->calls().size(), 1u);
  EXPECT_EQ(UISystemPopupBundle::mBundleIndex, 2) << "then the check moves on";
  TapPopup("ButtonOK");
  Step(3);

  // A late answer for a closed screen reaches nothing.
  CloseScreen(*screen);
  Step(50);
  ASSERT_EQ(UISystem::Get<UISystemPopupBundle>(), nullptr);
  (void)NativeBridge::Deliver("PopupBundleScreen", NativePayment::kResultMessage, "succeeded p.1");
  Step();
  EXPECT_TRUE(LocalPlayer::popupBundles()[2].mActive);
}

// The purchase button carries the catalogue's price of the shown offer's product, and
// the payment is asked for at that price; a product the catalogue does not list keeps
// the plain caption.
TEST_F(PopupBundleTest, ThePurchaseButtonShowsTheCataloguePriceOfTheShownOffer) {
  LoadRows({{1, 2, 1}, {2, 3, 2}});
  SetOffers({{1, kNow + kDay}, {2, kNow + kDay}});
  shop_payment_stand_ins::AddCatalogueItem("p.2", 68, 9.99);
  auto standIns = shop_payment_stand_ins::InstallPayment();
  UISystemPopupBundle* screen = Open(1);
  ASSERT_NE(screen, nullptr);
  EXPECT_EQ(TextAt(*screen, "Window/ButtonPurchase/Label"), "US$9.99");
  ASSERT_TRUE(TapAt(*screen, "Window/ButtonPurchase"));
  ASSERT_EQ(standIns->calls().size(), 1u);
  ASSERT_EQ(standIns->calls().back().args.size(), 3u);
  EXPECT_EQ(standIns->calls().back().args[0].AsText(), "p.2");
  EXPECT_FLOAT_EQ(standIns->calls().back().args[1].AsFloat(), 68.0f);
  screen->SelectBundle(0);
  EXPECT_EQ(TextAt(*screen, "Window/ButtonPurchase/Label"), "Buy") << "p.1 is not in the catalogue";
  screen->SelectBundle(1);
  EXPECT_EQ(TextAt(*screen, "Window/ButtonPurchase/Label"), "US$9.99");
}

}  // namespace popup_bundle_tests
