#pragma once
// UIModuleGearUpgrade: the panel that raises a piece of gear's level (1 to 50) for
// silver, one level at a time or by "express" as many levels as the silver held pays
// for, at most expressInterval above the current level. The costs shown are the table's
// times the multiplier of the piece's rarity, rounded half to even, and the express level
// is the highest whose shown cost the silver covers. Each card carries its upgrade level
// (the card's own level line is the piece's quality). One request, GearUpgrade (64),
// carries the target level. It sits under "Window/Upgrade" of the gear refine and gear
// upgrade screens. Main thread only.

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
namespace UIInfoFiller {
class Gear;
}

class UIModuleGearUpgrade : public GearTabPanel {
 public:
  static constexpr int16_t expressInterval = 10;
  static constexpr float kEffectLifetime = 2.0f;
  static constexpr float kUpgradeSfxVolume = 0.7f;

  // Menu sound types of the panel's sound set, played as the one-level upgrade (at
  // kUpgradeSfxVolume) and the express upgrade are requested.
  int upgradeSfx = 0;
  int expressSfx = 0;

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
  // Plays the sound and asks for the target's level.
  void RequestUpgrade(const GearPtr& target, int sfx, float volume);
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
  Ref<Text> mCurrentLevel;
  Ref<Text> mNextLevel;
  Ref<Text> mExpressLevel;
  Ref<Button> mButtonUpgrade;
  Ref<Button> mButtonExpress;
  Ref<GameObject> mEffectTemplate;
  std::unique_ptr<UIInfoFiller::Gear> mCurrentFiller;
  std::unique_ptr<UIInfoFiller::Gear> mNextFiller;
  std::unique_ptr<UIInfoFiller::Gear> mExpressFiller;
};
