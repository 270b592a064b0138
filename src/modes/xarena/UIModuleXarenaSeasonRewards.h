#pragma once
// UIModuleXarenaSeasonRewards: the season rewards of every tier (child "Rewards"), a
// pop-up panel rebuilt on every opening: one row per tier from the highest to the lowest,
// captioned with the tier's rank or rank range. A tier with neither bound set has no row.
// Main thread only.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/Ref.h"
#include "ui/widgets/UIPopupPanel.h"

class GameObject;
class MerchInfo;
class ScrollRect;
class Text;
class UIModuleMerchandiseListing;

class UIModuleXarenaSeasonRewards : public UIPopupPanel {
 public:
  class RewardEntry {
   public:
    explicit RewardEntry(GameObject& root);
    void Setup(const std::string& caption, const std::vector<MerchInfo>& rewards);
    GameObject* root() const { return mRoot.Get(); }
    const std::string& caption() const { return mCaptionText; }

   private:
    Ref<GameObject> mRoot;
    Ref<Text> mCaption;
    Ref<UIModuleMerchandiseListing> mListing;
    std::string mCaptionText;
  };

  // The caption of a tier's rank range: the single rank when both bounds are equal.
  static std::string RankCaption(int32_t minRank, int32_t maxRank);

  const std::vector<std::unique_ptr<RewardEntry>>& rewardEntries() const { return mRewardEntries; }

  static void Register();

 protected:
  void InitPanel() override;
  void Opened() override;

 private:
  Ref<GameObject> mRewardLayout;
  Ref<GameObject> mRewardEntryTemplate;
  Ref<ScrollRect> mScroll;
  std::vector<std::unique_ptr<RewardEntry>> mRewardEntries;
};
