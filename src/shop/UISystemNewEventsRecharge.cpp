/*
 * Hosts the offer tabs and shows one view at a time: a shared general module for the three list
 * tabs, or one of three dedicated panels. Show() stores the wanted tag before loading the scene,
 * Init() finds the views and builds the tabs, and PostInit() selects that tag. Tab presses arrive
 * in SwitchViewer(), which sets the visibility of all views together. While open, the hub also
 * lends refresh functions to OfferLinks and takes them back on closing or destruction. Payments
 * are handed to ShopPayment, and their result text returns through OnPurchaseResult().
 */
#include "shop/UISystemNewEventsRecharge.h"

#include <vector>

#include "core/Localization.h"
#include "core/TextFormat.h"
#include "platform/ComponentRegistry.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/RawImage.h"
#include "platform/SceneManager.h"
#include "shop/FirstLevelTabs.h"
#include "shop/ShopPayment.h"
#include "shop/UIModuleEventsRechargeGeneral.h"
#include "shop/UIModuleGrowthPlan.h"
#include "shop/UIModuleMonthCard.h"
#include "shop/UIModuleSelectableProducts.h"
#include "state/LocalPlayer.h"
#include "state/LocalShop.h"
#include "state/OfferLinks.h"
#include "tables/PawnTable.h"
#include "tables/UnlockableFeature.h"
#include "ui/framework/ButtonBinding.h"
#include "ui/framework/RegisteredScreen.h"
#include "ui/framework/WidgetRefs.h"
#include "ui/widgets/UIHelper.h"
#include "ui/widgets/UIModuleTabBar.h"
#include "ui/widgets/UIStateBubble.h"

namespace {

constexpr const char* kRechargeHubName = "UISystemNewEventsRecharge";
constexpr const char* kRechargeContentPath = "Window/Content";
constexpr int kRechargePortraitSlot = 4;

// The hub whose functions OfferLinks::newEventsRecharge holds; only it empties them.
const UISystemNewEventsRecharge* gRechargeLinksOwner = nullptr;

}  // namespace

// ---- BundleEntry

void UISystemNewEventsRecharge::BundleEntry::SelectBundle(int32_t tag) {
  // Selects by tag and not by position, so callers need not know which tabs exist or in what order
  // they stand.
  FirstLevelTabs::SelectTag(mTabBar.Get(), tag);
}

int32_t UISystemNewEventsRecharge::BundleEntry::bundlesCount() const { return FirstLevelTabs::Count(mTabBar.Get()); }

void UISystemNewEventsRecharge::BundleEntry::SetupPortrait(RawImage& image, int32_t heroKind, int32_t index) {
  (void)index;
  const auto hero = PawnTable::Get(heroKind);
  // An unknown hero leaves the image as it is.
  if (!hero) return;
  // The first skin is read only when the hero has one; with mNumSkins at 0 the skin is 0 and
  // mSkinKinds is not touched.
  const int32_t skin = hero->mNumSkins < 1 ? 0 : hero->mSkinKinds[0];
  UIHelper::SetupPortrait(*hero, skin, kRechargePortraitSlot, &image, nullptr, nullptr);
}

// ---- The hub

void UISystemNewEventsRecharge::Show(FirstLevelTag mode) {
  // No hub instance exists yet at this point, so the tag is kept in a static member, where
  // PostInit() picks it up once the scene has loaded. It has to be written before the load begins.
  mCurFirstLevelTag = mode;
  (void)SceneManager::LoadScene(kSceneName, LoadSceneMode::Additive);
}

UIModuleEventsRechargeGeneral* UISystemNewEventsRecharge::uIModuleEventsRechargeGeneral() const {
  return mGeneral.Get();
}

GameObject* UISystemNewEventsRecharge::monthCardPanel() const { return mMonthCard.Get(); }

GameObject* UISystemNewEventsRecharge::growthPlanPanel() const { return mGrowthPlan.Get(); }

GameObject* UISystemNewEventsRecharge::selectableProductsPanel() const { return mSelectableProducts.Get(); }

void UISystemNewEventsRecharge::Register() {
  auto registration = ComponentRegistry::Register<UISystemNewEventsRecharge>(kRechargeHubName);
  // Makes OnPurchaseResult() callable by message name. StartPayment() passes on the name of the
  // hub's game object, which tells the payment side where that message belongs.
  UISystem::AddProperties(registration)
      .EntryPoint(NativePayment::kResultMessage, &UISystemNewEventsRecharge::OnPurchaseResult);
  // The general module is registered along with the hub because Init() looks for that component
  // inside the hub's scene.
  UIModuleEventsRechargeGeneral::Register();
  RegisteredScreen::RegisterShow(kRechargeHubName, [](const RegisteredScreen::ShowArguments& arguments) {
    // The opener passes the wanted tab as a plain number in value0, which is turned back into a
    // tag here.
    Show(static_cast<FirstLevelTag>(arguments.value0));
  });
}

void UISystemNewEventsRecharge::Init() {
  GameObject& root = gameObject();
  (void)ButtonBinding::Bind(*this, &root, "Window/ButtonClose", &UISystemNewEventsRecharge::OnButtonClose,
                            kRechargeHubName);
  const std::string content = kRechargeContentPath;
  mMonthCard = WidgetRefs::Child(root, content + "/MonthCard");
  mGrowthPlan = WidgetRefs::Child(root, content + "/GrowthPlan");
  mSelectableProducts = WidgetRefs::Child(root, content + "/SelectableProducts");
  mGeneral = WidgetRefs::At<UIModuleEventsRechargeGeneral>(root, content + "/General");
  // An absent module is only reported; the dedicated panels and the tabs are still set up.
  if (!mGeneral) Log::Error("{0}: no offer module at {1}/General", kRechargeHubName, content);
  if (UIModuleEventsRechargeGeneral* general = mGeneral.Get()) general->Init();
  // Has to precede BuildTabs(), which reaches the bar through mBundleEntry.
  mBundleEntry.mTabBar = WidgetRefs::At<UIModuleTabBar>(root, "Window/Tabs");
  BuildTabs();
  InstallLinks();
}

void UISystemNewEventsRecharge::AddTab(FirstLevelTag tag, const std::string& captionKey, int32_t heroKind,
                                       bool (*bubble)()) {
  UIModuleTabBar* bar = mBundleEntry.mTabBar.Get();
  if (!bar) return;
  // The press callback stays with the bar, so it goes through a Ref and does nothing once the hub
  // no longer exists.
  const Ref<UISystemNewEventsRecharge> self(this);
  // The tag is stored as the button's tab index and read back on a press. The choice of view
  // therefore does not depend on the tab's position in the bar.
  GameObject* tab = bar->AddButton(
      Localization::Get(captionKey), heroKind, static_cast<int>(tag),
      [self](TabBarButton& button) {
        if (UISystemNewEventsRecharge* hub = self.Get())
          hub->SwitchViewer(static_cast<FirstLevelTag>(button.tabIndex()));
      },
      nullptr, true);
  if (!tab) return;
  tab->SetName(TextFormat::Format("Tab_{0}", static_cast<int32_t>(tag)));
  // A null function means the tab has no bubble at all, as for the disparity and material tabs.
  if (bubble)
    if (GameObject* anchor = tab->Find("BubbleRoot"))
      UIStateBubble::AddBubble(anchor, std::vector<UIStateBubble::ConditionCall>{bubble});
}

void UISystemNewEventsRecharge::BuildTabs() {
  UIModuleTabBar* bar = mBundleEntry.mTabBar.Get();
  if (!bar) {
    Log::Error("{0}: no tab bar at Window/Tabs", kRechargeHubName);
    return;
  }
  bar->Init();
  // The portrait listener is attached before the first AddTab(), so a portrait requested while a
  // button is being added already finds it.
  bar->OnPortraitSet.AddListener(Ref<Object>(this), [](RawImage& image, int heroKind, int index) {
    BundleEntry::SetupPortrait(image, heroKind, index);
  });
  AddTab(FirstLevelTag::UIDisparityBundle, "disparity_bundle", 1, nullptr);
  // The bubble shows when either a weekly or a monthly free bundle can be taken. These lambdas
  // must capture nothing, since AddTab() takes a plain function pointer.
  AddTab(FirstLevelTag::UIPreferentialBundle, "preferential_bundle", 21, [] {
    return LocalPlayer::CanBuyAnyFreeBundle(PeriodicalBundleSubType::Weekly) ||
           LocalPlayer::CanBuyAnyFreeBundle(PeriodicalBundleSubType::Monthly);
  });
  AddTab(FirstLevelTag::UIMonthCardBundle, "month_card_title", 40, [] { return LocalPlayer::MonthCardFinished(); });
  // One bubble covers growth plans 1 and 2; either of them is enough to show it.
  AddTab(FirstLevelTag::UIGrowthPlanBundle, "growth_plan_title", 45,
         [] { return UIModuleGrowthPlan::GrowthPlanFinished(1) || UIModuleGrowthPlan::GrowthPlanFinished(2); });
  AddTab(FirstLevelTag::UIMaterialBundle, "material_bundle_title", 16, nullptr);
  // The check runs once, while the tabs are built, so a feature unlocked with the hub already open
  // gets its tab the next time the hub is opened.
  if (LocalPlayer::FeatureCheck(UnlockableFeature::SelectableProducts, 0))
    AddTab(FirstLevelTag::UISelectableBundle, "selectable_product_title", 15,
           [] { return LocalShop::SelectableProductsBubble(0, 0); });
}

// Waits until Init() has built the tabs, because a tag can only be selected once its button
// exists.
void UISystemNewEventsRecharge::PostInit() { mBundleEntry.SelectBundle(static_cast<int32_t>(mCurFirstLevelTag)); }

void UISystemNewEventsRecharge::SwitchViewer(FirstLevelTag tag) {
  mCurFirstLevelTag = tag;
  const auto value = static_cast<int32_t>(tag);
  // Relies on these two tags being the lowest and highest of the views. A tag added outside that
  // range would return here and leave the previous view on screen.
  if (value < static_cast<int32_t>(FirstLevelTag::UIDisparityBundle) ||
      value > static_cast<int32_t>(FirstLevelTag::UISelectableBundle))
    return;
  // The listed tags share the general module. UIMaterialBundle calls ShowMode() with that tag and
  // hides all three panels; UIMonthCardBundle calls it with Nothing and shows only mMonthCard.
  const bool listed = tag == FirstLevelTag::UIDisparityBundle || tag == FirstLevelTag::UIPreferentialBundle ||
                      tag == FirstLevelTag::UIMaterialBundle;
  if (UIModuleEventsRechargeGeneral* general = mGeneral.Get()) general->ShowMode(listed ? tag : FirstLevelTag::Nothing);
  // A panel is not refreshed here: it fills itself when first shown.
  WidgetRefs::SetShown(mMonthCard, tag == FirstLevelTag::UIMonthCardBundle);
  WidgetRefs::SetShown(mGrowthPlan, tag == FirstLevelTag::UIGrowthPlanBundle);
  WidgetRefs::SetShown(mSelectableProducts, tag == FirstLevelTag::UISelectableBundle);
}

void UISystemNewEventsRecharge::RefreshMonthCard() {
  // Refreshes the module without switching tabs; an absent panel or component makes the call do
  // nothing.
  if (GameObject* panel = mMonthCard.Get())
    if (auto* module = panel->GetComponent<UIModuleMonthCard>()) module->Refresh();
}

void UISystemNewEventsRecharge::RefreshSelectableProducts() {
  if (GameObject* panel = mSelectableProducts.Get())
    if (auto* module = panel->GetComponent<UIModuleSelectableProducts>()) module->Refresh();
}

void UISystemNewEventsRecharge::InstallLinks() {
  const Ref<UISystemNewEventsRecharge> self(this);
  // The newest hub becomes the owner and its functions replace those of an earlier one, so
  // RemoveLinks() can tell whose functions are installed.
  gRechargeLinksOwner = this;
  // The stored functions can outlive the hub, so each holds a Ref and tests it on every call
  // instead of keeping a bare pointer.
  OfferLinks::newEventsRecharge.RefreshPreferentialBundle = [self] {
    if (UISystemNewEventsRecharge* hub = self.Get())
      if (UIModuleEventsRechargeGeneral* general = hub->uIModuleEventsRechargeGeneral())
        general->RefreshPreferentialBundle();
  };
  OfferLinks::newEventsRecharge.RefreshMonthCard = [self] {
    if (UISystemNewEventsRecharge* hub = self.Get()) hub->RefreshMonthCard();
  };
  OfferLinks::newEventsRecharge.RefreshSelectableProducts = [self] {
    if (UISystemNewEventsRecharge* hub = self.Get()) hub->RefreshSelectableProducts();
  };
}

void UISystemNewEventsRecharge::RemoveLinks() {
  // If a second hub opened before the first was destroyed, the first must not clear functions that
  // now belong to the second. The test also makes a repeated call harmless.
  if (gRechargeLinksOwner != this) return;
  gRechargeLinksOwner = nullptr;
  OfferLinks::newEventsRecharge = {};
}

void UISystemNewEventsRecharge::AboutToClose() {
  // The links go as soon as closing begins, so other code stops refreshing a hub that is on its
  // way out.
  RemoveLinks();
  AnimatedScreen::AboutToClose();
}

void UISystemNewEventsRecharge::OnDestroy() {
  // Covers a hub destroyed without a regular close. After a regular close the owner is already
  // cleared and this call changes nothing.
  RemoveLinks();
  AnimatedScreen::OnDestroy();
}

void UISystemNewEventsRecharge::OnButtonClose() {
  // Ignores further presses while the closing delay runs.
  if (!closing()) Close(kCloseLinger);
}

void UISystemNewEventsRecharge::OnPurchaseResult(const std::string& text) { (void)ShopPayment::Finish(text); }

std::string UISystemNewEventsRecharge::PaidActionText(const std::string& productId, const std::string& fallback) {
  // The store's price text wins; the caller's fallback is used only when ShopPayment has none for
  // the product.
  std::string price = ShopPayment::PriceText(productId);
  return price.empty() ? fallback : price;
}

bool UISystemNewEventsRecharge::StartPayment(const std::string& productId) {
  // The hub is looked up and may be null, in which case the payment is still started, just without
  // an object name.
  const UISystemNewEventsRecharge* hub = UISystem::Get<UISystemNewEventsRecharge>();
  return ShopPayment::Start(productId, ShopPayment::CataloguePrice(productId),
                            hub ? hub->gameObject().name() : std::string());
}
