#pragma once
// UISystemSkinReinforce: raises one owned skin by one quality step, the additive scene
// "SkinReinforce" opened from the skin viewer. A step consumes a number of the skin's own
// shards and silver; the server rolls success (the step's rate shows beforehand) and the
// screen plays the shards' consumption, then the success or failure effect, and redraws
// from what the server's updates left in the player cache. At its highest quality the
// skin shows capped: next equals current, no price, buttons off.
//
// The shards come from the shard selector (a tap on the material list) or the autofill;
// only stacks of the skin's kind with at least one shard qualify, and no stack is sent
// with an amount below one. Main thread only.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "heroes/HeroViewsForward.h"
#include "platform/Ref.h"
#include "platform/Routine.h"
#include "tables/SkinReinforceTable.h"
#include "ui/framework/AnimatedScreen.h"

class Animator;
class Button;
class GameObject;
class NetReader;
class Text;
class UIModuleGearListing;
class UIModuleGridAnimation;
class UIRuntimeSpriteHolder;
namespace DataStructure {
class ShardInstance;
}

class UISystemSkinReinforce : public AnimatedScreen {
 public:
  static constexpr const char* kSceneName = "SkinReinforce";
  static constexpr const char* attributeColorCode = "B6C72F";
  static constexpr float consumptionInterval = 0.05f;
  static constexpr float consumptionFade = 0.3f;
  static constexpr float effectDuration = 1.15f;
  static constexpr float effectFinishDuration1 = 0.3f;
  static constexpr float effectFinishDuration2 = 0.5f;
  static constexpr float failureFinishDuration = 0.8f;
  static constexpr float kCloseLinger = 2.0f;

  using ShardPtr = std::shared_ptr<DataStructure::ShardInstance>;

  // Stores the skin's gear id and loads the scene.
  static void Show(int32_t skinID);
  static int32_t displaySkinID() { return mDisplaySkinID; }

  // Sounds of the result, each a bundle path and an asset (empty: silent); set by the scene.
  std::string successSfxBundle, successSfx, failSfxBundle, failSfx;
  Ref<UIRuntimeSpriteHolder> runtimeSprites;

  UISystemSkinReinforce();
  ~UISystemSkinReinforce() override;

  // Whether a stack may be spent on this skin.
  bool ShardFilter(const ShardPtr& shard) const;
  void OnButtonAutofill();
  void OnButtonReinforce();
  void OnTapMaterialEntry();
  void OnShardSelectorCallback(const std::vector<ShardPtr>& selection);
  // i32 gear id, then i16 result (1 or more: success).
  void HandleSkinReinforce(NetReader& reader);

  const std::shared_ptr<Wrapper::Gear>& skin() const { return mSkin; }
  const std::shared_ptr<Wrapper::Gear>& nextSkin() const { return mNextSkin; }
  const std::shared_ptr<SkinReinforceTable::ReinforceData>& reinforceData() const { return mReinforceData; }
  bool hitCap() const { return mHitCap; }
  bool materialAllSet() const { return mMaterialAllSet; }
  // The chosen stacks, then a null placeholder while the choice is short.
  const std::vector<ShardPtr>& materials() const { return mMaterials; }
  bool effectRunning() const { return mEffectRunning; }

  static void Register();

 protected:
  void Init() override;
  void PostInit() override;
  void OnDestroy() override;

 private:
  int32_t MaterialCount() const;
  int32_t ChosenAmount() const;
  std::vector<ShardPtr> ChosenStacks() const;
  void RefreshSkin();
  void RefreshMaterials(const std::vector<ShardPtr>& selection);
  void RefreshButtonAccessability();
  void SetRatePanelAnimators(bool enabled);
  void PlaySfx(const std::string& bundle, const std::string& asset) const;
  Routine ConsumptionSequence();
  Routine ResultSequence(bool success);
  void OnButtonClose();

  static inline int32_t mDisplaySkinID = 0;

  std::shared_ptr<Wrapper::Gear> mSkin, mNextSkin;
  std::shared_ptr<SkinReinforceTable::ReinforceData> mReinforceData;
  bool mHitCap = false;
  std::vector<ShardPtr> mMaterials;
  bool mMaterialAllSet = false;
  bool mEffectRunning = false;

  std::unique_ptr<UIInfoFiller::Gear> mCurrentFiller, mNextFiller;
  Ref<Animator> mEffect, mNextAnimator, mRateAnimator, mSurelyAnimator;
  Ref<Text> mCurrentQuality, mNextQuality, mRateLabel, mStockLabel, mCostLabel, mCounter;
  Ref<GameObject> mRatePanel, mSurelyPanel, mCapPanel, mThumbnailEffect;
  Ref<UIModuleGearListing> mMaterialList;
  Ref<UIModuleGridAnimation> mCurrentAbilities;
  Ref<Button> mAutofill, mReinforce;
};
