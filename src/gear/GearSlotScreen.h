#pragma once
// GearSlotScreen: what the change gear screen and the gear viewer share. Both show one
// slot (a gear type and a sub type) of a loadout: the piece in it, a list of the owned
// pieces that fit it, and equip, exchange and take off, which change the loadout in
// memory and mark it for the next loadout synchronisation. GearSlotScreenOf holds each
// screen's Show and the slot it stores. Main thread only.

#include <cstdint>
#include <memory>
#include <utility>

#include "gear/GearScreen.h"
#include "platform/Ref.h"
#include "tables/GearType.h"

class UIRuntimeSpriteHolder;

namespace Wrapper {
class Gear;
class Loadout;
class Pawn;
}  // namespace Wrapper

class GearSlotScreen : public GearScreen {
 public:
  using GearPtr = std::shared_ptr<Wrapper::Gear>;
  using LoadoutPtr = std::shared_ptr<Wrapper::Loadout>;
  using PawnPtr = std::shared_ptr<Wrapper::Pawn>;

  static constexpr float kCloseLinger = 2.0f;
  static constexpr int32_t kWeaponTypes = 6;  // OneHand 0 to Orb 5

  Ref<UIRuntimeSpriteHolder> runtimeSprites;

  // Whether the list shows the piece: not the slot's own piece, of the slot's gear type,
  // of a sub type in the mask, wearable by the hero's class.
  bool GearFilter(const GearPtr& gear) const;
  // The piece in the slot: the loadout's first piece of the type (and, but for weapons,
  // the sub type); none for a found piece of id 0.
  static GearPtr SlotGear(Wrapper::Loadout& loadout, GearType type, int32_t subType);
  // The sum of the weapon-type bits the hero may carry (the lock's one bit when its row
  // locks the weapon type).
  static int32_t WeaponTypeMask(const Wrapper::Pawn& pawn);

  const PawnPtr& pawn() const { return mPawn; }
  const GearPtr& currentGear() const { return mCurrentGear; }
  int32_t currentSubTypeFilter() const { return mCurrentSubTypeFilter; }

 protected:
  // Finds the screen's animator and reads the slot.
  void InitSlot();
  // Reads the hero and the slot's piece from the loadout.
  void ReadSlot();
  // Puts the picked piece in the slot (an exchange when another hero wears it and the
  // slot holds one); it becomes the current piece.
  void EquipGear(const GearPtr& picked);
  // Takes the current piece off the loadout.
  bool RemoveCurrentGear();
  // The slot's arguments, held by each screen's Show.
  virtual LoadoutPtr& displayLoadout() const = 0;
  virtual GearType displayGearType() const = 0;
  virtual int32_t displaySubType() const = 0;

  // Registers a slot screen's Show by name, with the loadout id, the gear type and the sub
  // type.
  static void RegisterSlotShow(const char* typeName, void (*show)(LoadoutPtr, GearType, int32_t));
  // Whether a Show was given a loadout (logged for the screen when not).
  static bool HasLoadout(const LoadoutPtr& loadout, const char* sceneName);

  PawnPtr mPawn;
  GearPtr mCurrentGear;
  int32_t mCurrentSubTypeFilter = -1;
};

// One slot screen class S (naming its kSceneName): the slot its Show stores, one per
// class.
template <class S>
class GearSlotScreenOf : public GearSlotScreen {
 public:
  // Stores the slot and loads the additive scene; nothing (logged) without a loadout.
  static void Show(LoadoutPtr loadout, GearType type, int32_t subType) {
    if (!HasLoadout(loadout, S::kSceneName)) return;
    mDisplayLoadout = std::move(loadout);
    mDisplayGearType = type;
    mDisplaySubType = subType;
    LoadAdditiveScene(S::kSceneName);
  }

 protected:
  LoadoutPtr& displayLoadout() const override { return mDisplayLoadout; }
  GearType displayGearType() const override { return mDisplayGearType; }
  int32_t displaySubType() const override { return mDisplaySubType; }

  static inline LoadoutPtr mDisplayLoadout;
  static inline GearType mDisplayGearType = GearType::Weapon;
  static inline int32_t mDisplaySubType = 0;
};
