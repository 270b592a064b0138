#pragma once
// UIModuleGearUpgrade: the panel that raises a piece of gear's level (1 to 50) for
// silver, one level at a time or by "express" as many levels as the silver held pays
// for, at most expressInterval above the current level. The costs shown are the table's
// times the multiplier of the piece's rarity, rounded half to even; the express level is
// found with the table's own costs. One request, GearUpgrade (64), carries the target
// level. It sits in the gear refine screen under "Window/Upgrade". Main thread only.

#include <cstdint>
#include <memory>

#include "gear/GearTabPanel.h"
#include "platform/Ref.h"
#include "platform/Routine.h"

class Animator;
class Button;
class GameObject;
class NetReader;
class Text;
class UIRuntimeSpriteHolder;
namespace UIInfoFiller {
class Gear;
}
namespace Wrapper {
class Gear;
}

class UIModuleGearUpgrade : public GearTabPanel {
 public:
  using GearPtr = std::shared_ptr<Wrapper::Gear>;

  static constexpr int16_t expressInterval = 10;
  static constexpr float kEffectLifetime = 2.0f;

  Ref<UIRuntimeSpriteHolder> runtimeSprites;

  // The shown cost of a table cost for a piece of the rarity.
  static int64_t ShownCost(int64_t tableCost, int32_t rarity);

  void Init() override;
  void Refresh(const GearPtr& gear);

  const GearPtr& nextGear() const { return mNextGear; }
  const GearPtr& expressGear() const { return mExpressGear; }
  int64_t nextCost() const { return mNextCost; }
  int64_t expressCost() const { return mExpressCost; }

  UIModuleGearUpgrade();
  ~UIModuleGearUpgrade() override;
  static void Register();

  void OnButtonUpgrade();
  void OnButtonExpress();

 private:
  void HandleGearUpgrade(NetReader& reader);

  GearPtr mGear;
  GearPtr mNextGear;
  GearPtr mExpressGear;
  int64_t mNextCost = 0;
  int64_t mExpressCost = 0;
  bool mInitialized = false;
  bool mCapped = false;
  Ref<GameObject> mUpgradable;
  Ref<GameObject> mHitCap;
  Ref<Text> mStockMoney;
  Ref<Text> mCostMoney;
  Ref<Text> mExpressMoney;
  Ref<Button> mButtonUpgrade;
  Ref<Button> mButtonExpress;
  Ref<GameObject> mEffectTemplate;
  std::unique_ptr<UIInfoFiller::Gear> mCurrentFiller;
  std::unique_ptr<UIInfoFiller::Gear> mNextFiller;
  std::unique_ptr<UIInfoFiller::Gear> mExpressFiller;
};
