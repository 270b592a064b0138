#pragma once
// UISystemCatalogRewardPopup: the reward of one star threshold of a catalog (a campaign
// catalog at one difficulty, or a Xeno catalog), from the template
// "Prefabs/Castle/CatalogRewardPopup": its items, the stars it needs and, while it can be
// taken, an accept button that asks the server for it (ChapterRewardAccept 102, or
// XenoChapterRewardAccept 2005) and closes; the reply is the chapter screens' to handle.
// Main thread only.

#include <cstdint>
#include <string>
#include <vector>

#include "hub/CatalogRewardStatus.h"
#include "platform/Ref.h"
#include "tables/MerchInfo.h"
#include "ui/framework/AnimatedScreen.h"

class GameObject;
class Text;
class UIModuleMerchandiseListing;

class UISystemCatalogRewardPopup : public AnimatedScreen {
 public:
  enum class RewardType : int32_t { Campaign = 0, Xeno = 1 };

  static constexpr const char* kTemplatePath = "Prefabs/Castle/CatalogRewardPopup";
  static constexpr float kCloseLinger = 2.0f;

  // Builds the popup and stores the values it shows; null (logged) when the template
  // cannot be built.
  static UISystemCatalogRewardPopup* Show(int32_t index, int32_t catalog, int16_t difficulty,
                                          CatalogRewardStatus status, RewardType rewardType, int32_t subData);

  // The reward's items, empty entries left out: none without a row or for an index
  // the row does not hold.
  static std::vector<MerchInfo> RewardItems(RewardType rewardType, int32_t subData, int32_t catalog, int16_t difficulty,
                                            int32_t index);
  // The stars the reward needs; 0 for an index past the thresholds.
  static int32_t StarsNeeded(RewardType rewardType, int32_t index);

  void OnButtonClose();
  void OnButtonAccept();

  UIModuleMerchandiseListing* merchListing() const;

  static void Register();

 protected:
  void Init() override;
  void PostInit() override;

 private:
  int32_t mIndex = 0;
  int32_t mCatalog = 0;
  int16_t mDifficulty = 0;
  CatalogRewardStatus mStatus = CatalogRewardStatus::Locked;
  RewardType mRewardType = RewardType::Campaign;
  int32_t mSubData = 0;

  Ref<UIModuleMerchandiseListing> mMerchListing;
  Ref<Text> mRequirementExplain;
  Ref<GameObject> mAcquiredTagTemplate;
  Ref<GameObject> mButtonOK;
  Ref<GameObject> mButtonAccept;
};
