#include "ui/widgets/UIWidgetsComponents.h"

#include <string>
#include <vector>

#include "core/Localization.h"
#include "platform/ComponentRegistry.h"
#include "state/LocalExpedition.h"
#include "state/LocalMarketshop.h"
#include "state/LocalPlayer.h"
#include "state/LocalRealm.h"
#include "state/OfferLinks.h"
#include "tables/MerchInfo.h"
#include "ui/framework/TooltipsInstance.h"
#include "ui/framework/UISystemPopupBox.h"
#include "ui/framework/UISystemTooltips.h"
#include "ui/widgets/AnimationShowcase.h"
#include "ui/widgets/BackgroundShowcase.h"
#include "ui/widgets/DetailedHeroPickerShowcase.h"
#include "ui/widgets/FeatureLockShowcase.h"
#include "ui/widgets/FillerCardShowcase.h"
#include "ui/widgets/GearSelectorShowcase.h"
#include "ui/widgets/HeroPickerShowcase.h"
#include "ui/widgets/ItemListingShowcase.h"
#include "ui/widgets/ListWidgetsShowcase.h"
#include "ui/widgets/MultiHeroPickerShowcase.h"
#include "ui/widgets/PortraitRenderTexture.h"
#include "ui/widgets/RewardNoticeShowcase.h"
#include "ui/widgets/SplineShowcase.h"
#include "ui/widgets/TooltipsInstanceGem.h"
#include "ui/widgets/TooltipsInstanceLegionGem.h"
#include "ui/widgets/UIModuleBanner.h"
#include "ui/widgets/UIModuleGearListing.h"
#include "ui/widgets/UIModuleGridAnimation.h"
#include "ui/widgets/UIModuleItemListing.h"
#include "ui/widgets/UIModuleMerchandiseListing.h"
#include "ui/widgets/UIModuleMerchandiseSelector.h"
#include "ui/widgets/UIModuleNewTabBar.h"
#include "ui/widgets/UIModulePageTurner.h"
#include "ui/widgets/UIModulePawnFaction.h"
#include "ui/widgets/UIModulePawnListing.h"
#include "ui/widgets/UIModulePawnPagePortrait.h"
#include "ui/widgets/UIModuleResourcePanel.h"
#include "ui/widgets/UIModuleRewardPopup.h"
#include "ui/widgets/UIModuleScrollGrid.h"
#include "ui/widgets/UIModuleSliderAnimation.h"
#include "ui/widgets/UIModuleTabBar.h"
#include "ui/widgets/UIRuntimeSpriteHolder.h"
#include "ui/widgets/UIStateBubble.h"
#include "ui/widgets/UISystemDashboard.h"
#include "ui/widgets/UISystemExpeditionLootCollector.h"
#include "ui/widgets/UISystemGearSelector.h"
#include "ui/widgets/UISystemMultiPawnSelector.h"
#include "ui/widgets/UISystemPawnClassDescribe.h"
#include "ui/widgets/UISystemPawnSelector.h"
#include "ui/widgets/UISystemPawnSelectorDetailed.h"
#include "ui/widgets/UISystemReceiveItems.h"
#include "ui/widgets/UISystemRewardReceive.h"
#include "ui/widgets/UISystemTray.h"

namespace {

// A cache's notice: the popup box with OK only.
void ShowNotice(const std::string& text) {
  if (UISystemPopupBox* box = UISystemPopupBox::Show(text)) box->SetButtonLayout(1);
}

// The loot collector over a copy of the caller's list.
void ShowLoot(const std::string& title, const std::vector<MerchInfo>& loot, bool sorted) {
  std::vector<MerchInfo> shown = loot;
  (void)UISystemExpeditionLootCollector::Show(title, &shown, {}, sorted);
}

// The popups through which the caches below the screens show what a reply brought.
void InstallCachePresenters() {
  LocalPlayer::lootPresenter = [](const std::string& title, const std::vector<MerchInfo>& loot) {
    ShowLoot(title, loot, true);
  };
  OfferLinks::showLoot = [](const std::string& title, const std::vector<MerchInfo>& items) {
    ShowLoot(title, items, false);
  };
  OfferLinks::showMessage = &ShowNotice;
  LocalMarketshop::messagePresenter = &ShowNotice;
  LocalRealm::SetCurrencyShortPresenter(&ShowNotice);
  // A collect-all reply: the loot, or the notice that nothing can be collected yet.
  LocalExpedition::SetCollectAllPresenter([](const std::vector<MerchInfo>* loot) {
    if (loot) ShowLoot(Localization::Get("expedition_loot_title"), *loot, true);
    else (void)UISystemPopupBox::Show(Localization::Get("expedition_collect_too_soon"));
  });
}

}  // namespace

void RegisterUIWidgetsComponents() {
  UIRuntimeSpriteHolder::Register();
  UIModulePageTurner::Register();
  // Tab bars and scroll-list entries.
  UIModuleTabBar::Register();
  UIModuleNewTabBar::Register();
  UIModuleScrollGrid::Register();
  UIModuleGridAnimation::Register();
  // Grid companions: the slider run-up and the banner carousel.
  UIModuleSliderAnimation::Register();
  UIModuleBanner::Register();
  UIModulePawnListing::Register();
  UIModulePawnFaction::Register();
  ComponentRegistry::Register<UIStateBubble>("UIStateBubble");
  // The gem kinds of tooltip, which draw with the gear filler.
  UISystemTooltips::RegisterInstanceClass(TooltipsType::Gem, [] { return std::make_unique<TooltipsInstanceGem>(); });
  UISystemTooltips::RegisterInstanceClass(TooltipsType::LegionGem,
                                          [] { return std::make_unique<TooltipsInstanceLegionGem>(); });
  // Reward notices and the merchandise grid they show.
  UIModuleMerchandiseListing::Register();
  UIModuleMerchandiseSelector::Register();
  UISystemReceiveItems::Register();
  UISystemRewardReceive::Register();
  UIModuleRewardPopup::Register();
  UISystemReceiveItems::InstallReceivedItemsPresenter();
  InstallCachePresenters();
  // The hub's chrome: tray, dashboard and its resource panel.
  UIModuleResourcePanel::Register();
  UISystemDashboard::Register();
  UISystemTray::Register();
  // The loot list popup.
  UISystemExpeditionLootCollector::Register();
  PortraitRenderTexture::Register();
  // The material list of the gear refine screen.
  UIModuleItemListing::Register();
  // The hero portrait pager.
  UIModulePawnPagePortrait::Register();
  // The hero picker popup.
  UISystemPawnSelector::Register();
  // The multi-hero picker popup.
  UISystemMultiPawnSelector::Register();
  // The gear list and the gear picker popup.
  UIModuleGearListing::Register();
  UISystemGearSelector::Register();
  // The detailed hero picker popup.
  UISystemPawnSelectorDetailed::Register();
  // The hero class popup.
  UISystemPawnClassDescribe::Register();
#ifdef GAME_DEVELOPER_BUILD
  RewardNoticeShowcase::Register();
  ListWidgetsShowcase::Register();
  FeatureLockShowcase::Register();
  AnimationShowcase::Register();
  FillerCardShowcase::Register();
  ItemListingShowcase::Register();
  HeroPickerShowcase::Register();
  GearSelectorShowcase::Register();
  DetailedHeroPickerShowcase::Register();
  SplineShowcase::Register();
  MultiHeroPickerShowcase::Register();
  BackgroundShowcase::Register();
#endif
}
