#pragma once
// UISystemGearReinforce: the additive scene "GearReinforce", where a weapon or armour
// piece gains quality by being fed experience. The player picks reinforce oil and unworn
// weapons, armour and suit pieces from the material list; the screen adds up their
// experience, shows the quality it would reach, the experience bar, the attribute gains
// and the silver and reinforce points the feed costs, and sends one GearFeed (3050).
// At the highest quality of its rarity the screen says so and offers nothing to feed.
//
// 3050 is also the account cache's guild point update: the screen takes the number only
// while its feed awaits the reply, and hands it back when the reply has come or the
// screen goes. Main thread only.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "gear/GearScreen.h"
#include "net/TcpServerProxy.h"
#include "platform/Ref.h"
#include "platform/Routine.h"
#include "tables/GearReinforceTable.h"

class Button;
class GameObject;
class ItemData;
class NetReader;
class Slider;
class Text;
class UIModuleItemListing;
class UIRuntimeSpriteHolder;
namespace UIInfoFiller {
class Gear;
}
namespace Wrapper {
class Gear;
}

class UISystemGearReinforce : public GearScreen {
 public:
  using GearPtr = std::shared_ptr<Wrapper::Gear>;
  using ItemPtr = std::shared_ptr<ItemData>;

  static constexpr const char* kSceneName = "GearReinforce";
  static constexpr float kCloseLinger = 2.0f;
  static constexpr float kSuccessDelay = 0.3f;
  static constexpr float kEffectDelay = 0.1f;
  static constexpr float kLineEffectDelay = 0.2f;
  static constexpr float kMismatchAlpha = 0.6f;

  Ref<UIRuntimeSpriteHolder> runtimeSprites;

  static void Show(int32_t gearID);
  static int32_t displayGearID() { return mDisplayGearID; }

  // The material list's rules.
  bool ItemFilter(const ItemPtr& item) const;
  static int ItemComparer(const ItemPtr& lhs, const ItemPtr& rhs);
  // Experience one selected entry gives.
  static int32_t ExperienceOf(const ItemData& item);

  // Read back by tests.
  const GearPtr& gear() const { return mGear; }
  int32_t addedExp() const { return mAddedExp; }
  int32_t reachedQuality() const { return mReachedQuality; }
  int32_t silverCost() const { return mSilverCost; }
  int32_t materialCost() const { return mMaterialCost; }
  bool hitCap() const { return mHitCap; }
  bool expFull() const { return mExpFull; }
  bool reinforcementInProgress() const { return mReinforcementInProgress; }
  UIModuleItemListing* itemList() const;
  const std::vector<std::string>& attributesChangeValue() const { return mAttributesChangeValue; }

  UISystemGearReinforce();
  ~UISystemGearReinforce() override;
  static void Register();

  // Restarts the gear display.
  void RefreshGear();
  void OnButtonAutofill();
  void OnButtonClear();
  void OnButtonFeed();

 protected:
  void Init() override;
  void PostInit() override;
  void OnDestroy() override;

 private:
  void Refresh();
  void RefreshList();
  void RefreshAddtiveExp();
  void RefreshUpgradeInfo();
  void RefreshButtonAccessability();
  void OnHitCap();
  bool OnPreProcessSelectEntry(const ItemPtr& item) const;
  void OnSelectEntry();
  void OnFeedDecision(bool ok);
  void OnButtonClose();
  Routine GearDisplay(bool levelUp);
  Routine GearFeedSuccess(std::vector<int32_t> oils, std::vector<int32_t> consumed);
  Routine ShowLevelUpEffect();
  void HandleGearFeed(NetReader& reader);
  void RestoreFeedHandler();
  int32_t rarity() const;

  static inline int32_t mDisplayGearID = 0;

  GearPtr mGear;
  int32_t mMaxQuality = 0;
  int32_t mCurrentQuality = 0;
  int32_t mAddedExp = 0;
  int32_t mReachedQuality = 0;
  int32_t mExpToSpare = 0;
  int32_t mNextQuality = 0;
  bool mHitCap = false;
  bool mExpFull = false;
  bool mReinforcementInProgress = false;
  std::shared_ptr<GearReinforceTable::Data> mReinforceData;
  int32_t mSilverCost = 0;
  int32_t mMaterialCost = 0;
  std::vector<ItemPtr> mSelectedItems;
  GearPtr mGearNextLevel;
  bool isLevelUp = false;
  bool mShouldRefreshUI = true;
  std::vector<std::string> mAttributesChangeValue;

  TcpServerProxy::Override mFeedOverride;
  RoutineHandle mDisplayRoutine;
  std::unique_ptr<UIInfoFiller::Gear> mFiller;
  Ref<GameObject> mCurrentGear;
  Ref<GameObject> mAttributeRoot;
  Ref<GameObject> mAttributeTemplate;
  std::vector<Ref<GameObject>> mAttributeLines;
  Ref<GameObject> mLevelChange;
  Ref<Slider> mProgress;
  Ref<Slider> mProgressAdditive;
  Ref<Text> mExperienceLabel;
  Ref<GameObject> mMaterialContainer;
  Ref<Text> mMaterialValue;
  Ref<Text> mSilverValue;
  Ref<Text> mCurrentLevel;
  Ref<Text> mNextLevel;
  Ref<GameObject> mNextLevelIcon;
  Ref<UIModuleItemListing> mItemList;
  Ref<GameObject> mHitCapView;
  Ref<Button> mButtonAutofill;
  Ref<Button> mButtonReinforce;
  Ref<Button> mButtonClear;
  Ref<GameObject> mChangeValueSpawn;
  Ref<GameObject> mChangeValueTemplate;
};
