#pragma once
// UISystemStarStoneReinforce: raises star stones one quality step by merging stones of
// one quality, the additive scene "StarStoneReinforce". By hand: the first stone tapped
// in the list is the target, then materials that match it (a common target takes its
// own subtype of any faction, a core target any stone of its faction; always the same
// quality) up to the quality's consuming count, sent as StarStoneReinforce (3060). In a
// batch: every unworn stone below the top quality is grouped by subtype and faction and
// each whole group of one quality becomes a merge, sent as StarStoneBatchReinforce
// (3061) after a confirmation. The server's gear messages change the stones before its
// reply; a reply of success clears the selection and says so, a failed one frees the
// screen. Opened by the star-stone screen's upgrade button. Main thread only.

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <utility>
#include <vector>

#include "heroes/HeroViewsForward.h"
#include "platform/Ref.h"
#include "platform/Routine.h"
#include "ui/framework/AnimatedScreen.h"

class Animator;
class GameObject;
class Image;
class NetReader;
class RawImage;
class TemplateAsset;
class Text;
class UIModuleGearListing;
class UIModuleTabBar;
class UIRuntimeSpriteHolder;

class UISystemStarStoneReinforce : public AnimatedScreen {
 public:
  using GearPtr = std::shared_ptr<Wrapper::Gear>;
  // (subtype, faction index) -> unworn stones.
  using Buckets = std::map<std::pair<int32_t, int32_t>, std::vector<GearPtr>>;

  static constexpr const char* kSceneName = "StarStoneReinforce";
  static constexpr float kCloseLinger = 2.0f;
  static constexpr float kListRefreshDelay = 0.1f;
  static constexpr float kStep = 0.1f;
  static constexpr float kBoostTime = 3.0f;
  static constexpr float kSpeedStep = 0.05f;
  static constexpr float kParticleTick = 0.2f;
  static constexpr float kParticleDuration = 0.583f;
  static constexpr float kExplosionTime = 2.0f;
  static constexpr float kBatchReleaseDelay = 0.5f;
  static constexpr int32_t kSlots = 3;

  struct ReinforceInfoEntry {
    Ref<GameObject> mRoot, mIconBg, mIconFrame, mIconShadowBg1, mIconShadowBg2, mPlaceholder, mLevelBg;
    Ref<RawImage> mIcon;
    Ref<Text> mLevelWithQuality;
    Ref<Image> mFactionIcon;
    GearPtr mGem;
    bool mIsReinforcing = false;
  };

  struct ReinforceParticleEntry {
    Ref<GameObject> mEffect;
    float mStartDelayTime = 0.0f;
    float mDurationTime = 0.0f;
    float mElapsedTime = 0.0f;
    bool mIsFinished = false;
  };

  Ref<UIRuntimeSpriteHolder> runtimeSprites;

  UISystemStarStoneReinforce();
  ~UISystemStarStoneReinforce() override;

  static void Show();

  void OnButtonClose();
  void OnButtonReinforce();
  void OnButtonBatchReinforce();
  void OnTapMaterialEntry(const GearPtr& gear);
  void OnTapReinforcedTemplate(int32_t slot);
  void OnTapReinforcingTemplate();
  bool MaterialFilter(const GearPtr& gear) const;
  void RefreshInteractableMaterial(const GearPtr& gear, GameObject* entry);
  void OnGemTypeFilter(int index);
  void OnFactionFilter(int index);
  // Whether the candidate can join the selection of the target.
  bool JudgeReinforceValid(const Wrapper::Gear& candidate) const;

  void HandleStarStoneReinforce(NetReader& reader);
  void HandleStarStoneBatchReinforce(NetReader& reader);

  // Every unworn star stone of quality 14 or below, by subtype and faction index.
  static Buckets CollectBuckets();
  // The merges of the buckets: target ids and, c - 1 per target, material ids.
  static void ComposeBatch(const Buckets& buckets, std::vector<int32_t>& targets, std::vector<int32_t>& materials);

  const std::vector<GearPtr>& selection() const { return mMaterialReinforced; }
  bool inProgress() const { return mReinforcementInProgress; }
  UIModuleGearListing* materialListing() const;
  const std::array<ReinforceInfoEntry, kSlots>& slots() const { return mReinforcedInfoEntry; }
  const ReinforceInfoEntry& preview() const { return mReinforcingInfoEntry; }

  static void Register();

 protected:
  void Init() override;
  void PostInit() override;

 private:
  void RefreshAll();
  void RefreshReinforceFrame();
  void RefreshEntry(ReinforceInfoEntry& entry, const GearPtr& gem, bool shown);
  void RefreshMaterials();
  void ClearSelection();
  int32_t ConsumingCount() const;
  void OnBatchConfirmed();
  Routine FinishSequence();
  Routine CircleSequence();
  Routine ParticleSequence(int32_t consumed);

  std::vector<GearPtr> mMaterialReinforced;
  bool mHasReinforceData = false;
  std::array<ReinforceInfoEntry, kSlots> mReinforcedInfoEntry;
  ReinforceInfoEntry mReinforcingInfoEntry;
  Ref<UIModuleGearListing> mMaterialListing;
  Ref<UIModuleTabBar> mGemTypeFilter, mFactionFilter;
  int32_t mFilteredGemType = -1;
  int32_t mFilteredFaction = 0;
  bool mReinforcementInProgress = false;
  bool mReinforceEffectInProgress = true;
  std::vector<int32_t> mBatchTargetIDs, mBatchMaterialIDs;
  Ref<Animator> mCircleAnimator;
  Ref<GameObject> mFireEffect, mExplosionEffect, mMainPage;
  std::shared_ptr<TemplateAsset> mTrailingEffect;
  std::vector<ReinforceParticleEntry> mParticles;
};
