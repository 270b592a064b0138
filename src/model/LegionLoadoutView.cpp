/*
 * Rebuilds a Legion hero's slots from the Legion roster. A rebuild clears the old state, collects
 * gear, default weapon, ultra and passives in that order, and then copies the collected list into
 * the slots. Removing a skill only empties record slots and marks the gear dirty.
 */
#include "model/LegionLoadoutView.h"

#include <algorithm>
#include <utility>

#include "model/GearInstance.h"
#include "model/GearView.h"
#include "model/LegionGear.h"
#include "model/LegionPawnView.h"
#include "model/LegionRoster.h"
#include "tables/PawnTable.h"

namespace LegionWrapper {

std::shared_ptr<Pawn> Loadout::legionPawn() {
  if (auto held = std::dynamic_pointer_cast<Pawn>(mPawn.lock())) return held;
  auto found = LegionRoster::current().GetLegionPawn(mInstance->mPawnID);
  // A failed lookup leaves this empty, so the next call searches again.
  mPawn = found;
  return found;
}

std::shared_ptr<Wrapper::Pawn> Loadout::pawn() { return legionPawn(); }

void Loadout::RemoveSkill(int32_t id) {
  // 0 marks an empty slot, so it must not count as a match.
  if (id < 1) return;
  bool removed = false;
  // The loop runs through all slots, so an id held twice is removed twice.
  for (int i = 0; i < kSlots; ++i) {
    if (mInstance->mGears[i] != id) continue;
    mInstance->mGears[i] = 0;
    mInstance->mGearPlaces[i] = 0;
    removed = true;
  }
  if (removed) SetGearDirty();
}

// The core gem and the ultra are emptied with the other views, so that neither outlives
// the gear or skill it came from.
void Loadout::RefreshGears() {
  ClearSortedViews();
  mGears.fill(nullptr);
  mInstance->mGears.fill(0);
  mInstance->mGearPlaces.fill(0);
  mGearCollector.clear();

  const auto& roster = LegionRoster::current();
  const auto hero = legionPawn();
  const int32_t heroId = mInstance->mPawnID;
  for (const DataStructure::LegionGear& legionGear : roster.GetGearsByPawn(heroId)) {
    // The view gets its own copy of the gear record, so changing the view's record does not touch
    // the roster's.
    auto view = std::make_shared<Wrapper::Gear>(std::make_shared<DataStructure::GearInstance>(legionGear.mInstance));
    view->AddEquipLoadout(heroId);
    // Skills are not sorted from the gear: the ultra and passives come from the choice.
    if (view->type() != GearType::Skill) SortIntoViews(view, legionGear.mEquipPlace);
    // The view is moved here, so sorting has to come first. Skills take a slot too, though they
    // were not sorted.
    Collect(std::move(view), legionGear.mEquipPlace);
  }
  // Runs after the gear loop, since only then is it known whether the hero brought a weapon.
  if (!mWeapon && hero && hero->data()) {
    auto weapon = std::make_shared<DataStructure::GearInstance>();
    weapon->mKind = hero->data()->mDefaultWeapon;
    weapon->mLevel = 1;
    weapon->mQuality = 0;
    mWeapon = std::make_shared<Wrapper::Gear>(std::move(weapon));
    Collect(mWeapon, 0);
  }
  if (hero) {
    const auto& record = hero->legionPI();
    const auto skillView = [&roster](int32_t skillID) -> GearPtr {
      const auto gi = roster.CreateGI(roster.GetSkill(skillID));
      return gi ? std::make_shared<Wrapper::Gear>(gi) : nullptr;
    };
    mUltra = skillView(record.mUltra);
    if (mUltra) Collect(mUltra, 0);
    for (std::size_t place = 0; place < mPassives.size() && place < record.mPassives.size(); ++place) {
      // A passive that cannot be made stays null and uses no slot; the other keeps its own place
      // number.
      mPassives[place] = skillView(record.mPassives[place]);
      if (mPassives[place]) Collect(mPassives[place], static_cast<int32_t>(place));
    }
  }
  // Slots fill in collection order, and mGearPlaces holds the place: after three gears, the ultra
  // gets slot 3 with place 0. Entries beyond kSlots get no slot.
  const std::size_t applied = std::min<std::size_t>(kSlots, mGearCollector.size());
  for (std::size_t i = 0; i < applied; ++i) {
    const GearInfo& info = mGearCollector[i];
    mGears[i] = info.mGear;
    mInstance->mGears[i] = info.mGear->id();
    mInstance->mGearPlaces[i] = static_cast<int16_t>(info.mPos);
  }
  mGearCollector.clear();
  mGearDirty = false;
}

}  // namespace LegionWrapper
