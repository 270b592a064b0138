/*
 * Shows a titled grid of loot that closes on a tap on the background. Show builds the screen and
 * hands over title and loot, Init finds the widgets, and PostInit sorts the loot and fills the
 * grid, which fades in with the screen's own transition.
 */
#include "guild/UISystemGuildDelegationLootViewer.h"

#include <algorithm>

#include "platform/ComponentRegistry.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Text.h"
#include "ui/framework/ButtonBinding.h"
#include "ui/framework/DialogTemplate.h"
#include "ui/framework/WidgetRefs.h"
#include "ui/widgets/UIModuleGridAnimation.h"
#include "ui/widgets/UIModuleMerchandiseListing.h"

namespace {
constexpr const char* kLootViewerName = "UISystemGuildDelegationLootViewer";
}

void UISystemGuildDelegationLootViewer::Register() {
  auto registration = ComponentRegistry::Register<UISystemGuildDelegationLootViewer>(kLootViewerName);
  UISystem::AddProperties(registration);
}

UISystemGuildDelegationLootViewer* UISystemGuildDelegationLootViewer::Show(const std::string& title,
                                                                           std::vector<MerchInfo> loot) {
  auto* viewer = BuildScreen<UISystemGuildDelegationLootViewer>(kTemplatePath);
  if (!viewer) {
    Log::Error("UISystemGuildDelegationLootViewer: {0} cannot be built; the loot is not shown", kTemplatePath);
    return nullptr;
  }
  viewer->gameObject().SetName("GuildDelegationLootViewer");
  // PostInit reads both values, so it must not run before they are set here; Init therefore leaves
  // them alone.
  viewer->mTitleString = title;
  viewer->mItemLoot = std::move(loot);
  return viewer;
}

void UISystemGuildDelegationLootViewer::Init() {
  GameObject& root = gameObject();
  mTitle = WidgetRefs::At<Text>(root, "Window/Title");
  mScroll = WidgetRefs::At<UIModuleMerchandiseListing>(root, "Window/Scroll");
  mGridAnimation = WidgetRefs::At<UIModuleGridAnimation>(root, "Window/Scroll/Viewport/Layout");
  (void)ButtonBinding::Bind(
      *this, &root, "Background", [this] { Close(2.0f); }, kLootViewerName);
  WidgetRefs::SetCaption(root, "Window/Hint", "delegation_loot_tap_close");
}

void UISystemGuildDelegationLootViewer::PostInit() {
  WidgetRefs::SetText(mTitle, mTitleString);
  // Orders by type, then by mData0: (2,5), (1,9), (1,3) become (1,3), (1,9), (2,5). Items equal in
  // both keep the order they were given in.
  std::stable_sort(mItemLoot.begin(), mItemLoot.end(), [](const MerchInfo& a, const MerchInfo& b) {
    if (a.mType != b.mType) return a.mType < b.mType;
    return a.mData0 < b.mData0;
  });
  // The span only views mItemLoot, which is a member and is not changed after this point.
  if (UIModuleMerchandiseListing* grid = mScroll.Get()) grid->Setup(std::span<const MerchInfo>(mItemLoot), true);
}

void UISystemGuildDelegationLootViewer::TransitionIn() {
  AnimatedScreen::TransitionIn();
  if (UIModuleGridAnimation* grid = mGridAnimation.Get())
    grid->PlayTransitionIn(UIModuleGridAnimation::Style::Alpha, true);
}
