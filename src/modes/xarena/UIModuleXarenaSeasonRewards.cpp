/*
 * Builds the list of season rewards from XarenaTierTable each time the panel opens. InitPanel
 * finds the layout, the scroll and the template row; Opened removes the old rows, sorts the tiers
 * and adds one row from the template for each tier that has ranks. A RewardEntry wraps each row
 * and fills its caption and merchandise list.
 */
#include "modes/xarena/UIModuleXarenaSeasonRewards.h"

#include <algorithm>

#include "core/Localization.h"
#include "core/TextFormat.h"
#include "platform/ComponentRegistry.h"
#include "platform/GameObject.h"
#include "platform/ScrollRect.h"
#include "platform/Text.h"
#include "tables/MerchInfo.h"
#include "tables/XarenaTierTable.h"
#include "ui/framework/WidgetRefs.h"
#include "ui/widgets/UIModuleMerchandiseListing.h"

UIModuleXarenaSeasonRewards::RewardEntry::RewardEntry(GameObject& root) : mRoot(&root) {
  mCaption = WidgetRefs::At<Text>(root, "Caption/Label");
  mListing = WidgetRefs::At<UIModuleMerchandiseListing>(root, "Rewards");
}

void UIModuleXarenaSeasonRewards::RewardEntry::Setup(const std::string& caption,
                                                     const std::vector<MerchInfo>& rewards) {
  // The text is kept apart from the label, so caption() answers even if the row has no label.
  mCaptionText = caption;
  WidgetRefs::SetText(mCaption, caption);
  if (UIModuleMerchandiseListing* listing = mListing.Get()) listing->Setup(std::span<const MerchInfo>(rewards), true);
}

void UIModuleXarenaSeasonRewards::Register() {
  auto registration = ComponentRegistry::Register<UIModuleXarenaSeasonRewards>("UIModuleXarenaSeasonRewards");
  UIModule::AddProperties(registration);
}

std::string UIModuleXarenaSeasonRewards::RankCaption(int32_t minRank, int32_t maxRank) {
  // Bounds 1 and 1 give the single-rank text with 1; bounds 4 and 10 give the range text with both
  // numbers.
  if (minRank == maxRank) return TextFormat::Format(Localization::Get("xarena_rank_single"), maxRank);
  return TextFormat::Format(Localization::Get("xarena_rank_range"), minRank, maxRank);
}

void UIModuleXarenaSeasonRewards::InitPanel() {
  GameObject& root = gameObject();
  WidgetRefs::SetCaption(root, "Window/Title/Label", "xarena_season_rewards_title");
  mRewardLayout = WidgetRefs::Child(root, "Window/Content/Scroll/Viewport/Content");
  mRewardEntryTemplate = WidgetRefs::Child(root, "Window/Content/Scroll/Viewport/Content/Template");
  mScroll = WidgetRefs::At<ScrollRect>(root, "Window/Content/Scroll");
  // The template sits inside the layout itself, so left visible it would appear as an extra row.
  WidgetRefs::SetShown(mRewardEntryTemplate, false);
}

void UIModuleXarenaSeasonRewards::Opened() {
  // Without this the rows of the previous opening would stay and the list would grow.
  DestroyRows(mRewardEntries);
  std::vector<std::shared_ptr<XarenaTierTable::Data>> tiers;
  for (const auto& [tier, row] : XarenaTierTable::GetAll())
    if (row) tiers.push_back(row);
  // Tiers 1, 3, 2 become 3, 2, 1. Null rows were filtered out above, so the comparison can
  // dereference both sides.
  std::stable_sort(tiers.begin(), tiers.end(), [](const auto& a, const auto& b) { return a->mTier > b->mTier; });
  for (const auto& tier : tiers) {
    // Both bounds must be 0 to skip a tier; bounds 0 and 5 still make a row.
    if (tier->mMinRank == 0 && tier->mMaxRank == 0) continue;
    GameObject* row = AddRow(mRewardLayout.Get(), mRewardEntryTemplate.Get(), "Tier" + std::to_string(tier->mTier));
    // Ends the loop rather than the method, so the rows already made are still laid out below.
    if (!row) break;
    std::vector<MerchInfo> rewards;
    for (const auto& reward : tier->mRewards)
      if (reward) rewards.push_back(*reward);
    auto& entry = mRewardEntries.emplace_back(std::make_unique<RewardEntry>(*row));
    entry->Setup(RankCaption(tier->mMinRank, tier->mMaxRank), rewards);
  }
  RebuildList(mRewardLayout.Get(), mScroll.Get());
}
