/*
 * Shows a reward popup that is filled in two stages. Each Show overload builds the screen through
 * Create and stores the title, callback and rewards in it; PostInit later writes the title and
 * hands the rewards to the grid. Plain merchandise is sorted and copied inside Show, while stacked
 * items wait in mStackedItems and are sorted in PostInit. Both routes leave mShown in the grid's
 * order, and both close buttons end in OnButtonClose.
 */
#include "ui/widgets/UISystemExpeditionLootCollector.h"

#include <algorithm>
#include <tuple>

#include "core/Localization.h"
#include "model/StackedItem.h"
#include "platform/Button.h"
#include "platform/ComponentRegistry.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Text.h"
#include "ui/framework/DialogTemplate.h"
#include "ui/widgets/UIModuleGridAnimation.h"
#include "ui/widgets/UIModuleMerchandiseListing.h"

void UISystemExpeditionLootCollector::Register() {
  auto r = ComponentRegistry::Register<UISystemExpeditionLootCollector>("UISystemExpeditionLootCollector");
  UISystem::AddProperties(r);
}

UISystemExpeditionLootCollector* UISystemExpeditionLootCollector::Create(std::string title, CallBack onAccept,
                                                                         bool needSort) {
  auto* popup = BuildScreen<UISystemExpeditionLootCollector>(kTemplatePath);
  if (!popup) {
    Log::Error("UISystemExpeditionLootCollector: {0} has no loot popup; the rewards are not shown", kTemplatePath);
    return nullptr;
  }
  popup->gameObject().SetName("ExpeditionLootCollector");
  // These fields are set once BuildScreen has returned, so Init must not depend on them; PostInit
  // is where they are read.
  popup->mTitleString = std::move(title);
  popup->OnClickAccept = std::move(onAccept);
  popup->mNeedSort = needSort;
  return popup;
}

UISystemExpeditionLootCollector* UISystemExpeditionLootCollector::Show(std::string title,
                                                                       std::vector<MerchInfo>* itemLoot,
                                                                       CallBack onAccept, bool needSort) {
  UISystemExpeditionLootCollector* popup = Create(std::move(title), std::move(onAccept), needSort);
  // With a null list the popup still opens: mShown stays empty and PostInit sets up the grid with
  // no entries.
  if (!popup || !itemLoot) return popup;
  // The caller's list is sorted in place now and copied: the popup holds nothing of it.
  if (needSort)
    std::stable_sort(itemLoot->begin(), itemLoot->end(), [](const MerchInfo& a, const MerchInfo& b) {
      // Type decides first, then mData0: (2,5), (1,9), (1,3) becomes (1,3), (1,9), (2,5). Entries
      // equal in both keep the caller's order because the sort is stable.
      return std::tuple(static_cast<int32_t>(a.mType), a.mData0) < std::tuple(static_cast<int32_t>(b.mType), b.mData0);
    });
  popup->mShown = *itemLoot;
  return popup;
}

UISystemExpeditionLootCollector* UISystemExpeditionLootCollector::Show(
    std::string title, const std::vector<std::shared_ptr<StackedItem>>& stackedItems, CallBack onAccept,
    bool needSort) {
  UISystemExpeditionLootCollector* popup = Create(std::move(title), std::move(onAccept), needSort);
  if (!popup) return nullptr;
  // Selects the stacked branch in PostInit; without it the grid would be set up from mShown, which
  // is empty on this route.
  popup->mShowStacked = true;
  // Null entries are dropped here because PostInit dereferences each item for its key and its
  // merchandise.
  for (const auto& item : stackedItems)
    if (item) popup->mStackedItems.push_back(item);
  return popup;
}

void UISystemExpeditionLootCollector::Init() {
  GameObject& root = gameObject();
  mTitle = root.GetComponentAt<Text>("Window/Header/Title");
  mMerchListing = root.GetComponentAt<UIModuleMerchandiseListing>("Window/Scroll");
  mGridAnimation = root.GetComponentAt<UIModuleGridAnimation>("Window/Scroll/Viewport/Layout");
  if (Text* ok = root.GetComponentAt<Text>("Window/ButtonLayout/ButtonOK/Label")) ok->SetText(Localization::Get("ok"));
  for (const char* path : {"Background", "Window/ButtonLayout/ButtonOK"})
    if (Button* button = root.GetComponentAt<Button>(path))
      button->onClick().AddListener(Ref<Object>(this), [this] { OnButtonClose(); });
}

void UISystemExpeditionLootCollector::PostInit() {
  if (Text* title = mTitle.Get()) title->SetText(mTitleString);
  UIModuleMerchandiseListing* listing = mMerchListing.Get();
  if (mShowStacked) {
    // The sort reorders the popup's own vector of shared pointers, so the caller's vector keeps
    // its order.
    if (mNeedSort)
      std::stable_sort(mStackedItems.begin(), mStackedItems.end(),
                       [](const auto& a, const auto& b) { return a->Key() < b->Key(); });
    // mShown is rebuilt after the sort so that shown() reports the same order as the stacked grid.
    mShown.clear();
    for (const auto& item : mStackedItems) mShown.push_back(item->GetMerchInfo());
    // Each cell shows its stack's count.
    if (listing) listing->Setup(&mStackedItems);
    return;
  }
  // The listing receives the address of a member rather than a local, so the list outlives this
  // call.
  if (listing) listing->Setup(&mShown, true);
}

void UISystemExpeditionLootCollector::TransitionIn() {
  AnimatedScreen::TransitionIn();
  if (UIModuleGridAnimation* grid = mGridAnimation.Get())
    grid->PlayTransitionIn(UIModuleGridAnimation::Style::Alpha, true);
}

void UISystemExpeditionLootCollector::OnButtonClose() {
  // Background and OK may both be tapped before the popup has gone: one accept only.
  if (closing()) return;
  // An empty callback is allowed: the popup then just closes.
  if (OnClickAccept) OnClickAccept();
  Close(2.0f);
}
