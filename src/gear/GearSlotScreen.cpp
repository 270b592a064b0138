/*
 * Base logic for screens that work on one gear slot of a loadout. The derived screen supplies the
 * loadout, gear type and subtype; ReadSlot turns them into mPawn and mCurrentGear, which
 * GearFilter, EquipGear and RemoveCurrentGear then use. ReadSlot must therefore run before them.
 */
#include "gear/GearSlotScreen.h"

#include <string>

#include "model/GearView.h"
#include "model/LoadoutView.h"
#include "model/PawnView.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "state/LocalPlayer.h"
#include "tables/ClassTable.h"
#include "tables/GearTable.h"
#include "tables/PawnTable.h"
#include "ui/framework/RegisteredScreen.h"

bool GearSlotScreen::GearFilter(const GearPtr& gear) const {
  if (!gear || !mPawn) return false;
  if (mCurrentGear && gear->id() == mCurrentGear->id()) return false;
  if (gear->type() != displayGearType()) return false;
  // Each subtype is one bit of the filter: subtype 2 needs bit 1 << 2 = 4, so a filter of 5
  // accepts subtypes 0 and 2. The & 31 keeps the shift within 32 bits.
  if ((mCurrentSubTypeFilter & (1 << (gear->subType() & 31))) == 0) return false;
  const auto& row = gear->data();
  return row && (row->mApplicableClass & (1 << (mPawn->baseClass() & 31))) != 0;
}

GearSlotScreen::GearPtr GearSlotScreen::SlotGear(Wrapper::Loadout& loadout, GearType type, int32_t subType) {
  GearPtr gear = loadout.GetGear(type, subType, 0);
  // A piece with id 0 counts as an empty slot, so callers need only test for null.
  return gear && gear->id() != 0 ? gear : nullptr;
}

int32_t GearSlotScreen::WeaponTypeMask(const Wrapper::Pawn& pawn) {
  const auto& row = pawn.data();
  // A lock is stored one higher than its bit, with values below 1 meaning no lock: 3 gives 1 << 2
  // = 4. Without a lock the class decides, and a missing class row allows nothing.
  if (row && row->mLockWeaponType >= 1) return 1 << ((row->mLockWeaponType - 1) & 31);
  const auto& classRow = pawn.classData();
  const int32_t allowed = classRow ? classRow->mApplicableWeaponType : 0;
  int32_t mask = 0;
  for (int32_t w = 0; w < kWeaponTypes; ++w)
    if (allowed & (1 << w)) mask += 1 << w;
  return mask;
}

void GearSlotScreen::RegisterSlotShow(const char* typeName, void (*show)(LoadoutPtr, GearType, int32_t)) {
  RegisteredScreen::RegisterShow(typeName, [show](const RegisteredScreen::ShowArguments& a) {
    show(LocalPlayer::GetLoadout(a.value0), static_cast<GearType>(a.value1), a.value2);
  });
}

bool GearSlotScreen::HasLoadout(const LoadoutPtr& loadout, const char* sceneName) {
  if (!loadout) Log::Error("{0}: no loadout", sceneName);
  return loadout != nullptr;
}

void GearSlotScreen::InitSlot() { ReadSlot(); }

void GearSlotScreen::ReadSlot() {
  LoadoutPtr& loadout = displayLoadout();
  mPawn = loadout ? loadout->pawn() : nullptr;
  mCurrentGear = loadout ? SlotGear(*loadout, displayGearType(), displaySubType()) : nullptr;
}

void GearSlotScreen::EquipGear(const GearPtr& picked) {
  LoadoutPtr& loadout = displayLoadout();
  if (!picked || !loadout) return;
  // A swap needs both a wearer of the picked piece and a piece in this slot; otherwise the piece
  // is simply equipped.
  if (picked->hasEquipPawn() && mCurrentGear) {
    if (picked->id() == mCurrentGear->id()) return;
    (void)Wrapper::Loadout::ExchangeGear(mCurrentGear, picked);
  } else {
    std::string notification;
    (void)loadout->EquipOrReplaceGear(picked, 0, notification);
  }
  mCurrentGear = picked;
}

bool GearSlotScreen::RemoveCurrentGear() {
  LoadoutPtr& loadout = displayLoadout();
  if (!mCurrentGear || !loadout) return false;
  std::string explain;
  // A refusal leaves slot and field unchanged.
  if (!loadout->CanUnequipGear(*mCurrentGear, explain)) return false;
  loadout->RemoveGear(mCurrentGear->id());
  mCurrentGear = nullptr;
  return true;
}
