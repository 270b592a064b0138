/*
 * Rebuilds a hero's gear slots from the run's gear. EquipGear changes only the gear's own wearer
 * and place and marks the slots dirty; RefreshGears then fills the record, sorts the gear into the
 * views and adds a default weapon if no weapon turned up. Both take the hero from pawn(), which
 * leader loadouts answer through KeepLeader.
 */
#include "model/MapModeLoadoutView.h"

#include <algorithm>

#include "model/MapModeGearView.h"
#include "model/MapModeRoster.h"
#include "model/PawnView.h"
#include "model/RealmGear.h"
#include "model/RealmGearView.h"
#include "tables/PawnTable.h"

namespace MapModeWrapper {

void Loadout::EquipGear(const std::shared_ptr<Gear>& gear, int16_t place) {
  if (!gear || gear->equipPawnId() > 0 || gear->markedForRemoval()) return;
  const auto hero = pawn();
  if (!hero) return;
  // The old gear is looked up before the new one gets its wearer, so that a rebuild of the slots
  // cannot already count the new gear.
  if (const auto replaced = std::dynamic_pointer_cast<Gear>(GetGear(gear->type(), gear->subType(), place)))
    replaced->MarkForRemoval();
  gear->EquipOn(hero->id(), place);
  SetGearDirty();
}

std::shared_ptr<Wrapper::Pawn> Loadout::KeepLeader(const std::function<std::shared_ptr<Wrapper::Pawn>()>& ask) {
  // Only a leader that was found is kept; after a null answer the next call asks again.
  if (!mLeader) {
    mLeader = ask();
    mPawn = mLeader;
  }
  return mLeader;
}

void Loadout::CollectRunGear() {
  const auto hero = pawn();
  const int32_t heroId = hero ? hero->id() : 0;
  int taken = 0;
  if (heroId > 0) {
    for (const auto& gear : MapModeRoster::current().gears()) {
      if (taken == kSlots) break;
      if (!gear || gear->equipPawnId() != heroId || gear->markedForRemoval()) continue;
      mInstance->mGears[taken] = gear->id();
      mInstance->mGearPlaces[taken] = gear->equipPlace();
      ++taken;
    }
  }
  // Entries past the gear taken are zeroed, so no id from an earlier rebuild stays behind: with 3
  // taken, entries 3 and up become 0.
  std::fill(mInstance->mGears.begin() + taken, mInstance->mGears.end(), 0);
  std::fill(mInstance->mGearPlaces.begin() + taken, mInstance->mGearPlaces.end(), int16_t{0});
}

// The core gem and the ultra are emptied with the other views, so that a gear replaced
// since the last rebuild is never still shown as one.
void Loadout::RefreshGears() {
  if (collectsRunGear()) {
    CollectRunGear();
  } else {
    mInstance->mGears.fill(0);
    mInstance->mGearPlaces.fill(0);
  }
  ClearSortedViews();
  const auto& roster = MapModeRoster::current();
  for (int i = 0; i < kSlots; ++i) {
    const int32_t id = mInstance->mGears[i];
    mGears[i] = id > 0 ? roster.GetGear(id) : nullptr;
    SortIntoViews(mGears[i], mInstance->mGearPlaces[i]);
  }
  if (!mWeapon) {
    const auto hero = pawn();
    if (hero && hero->data()) {
      auto record = std::make_shared<DataStructure::RealmGear>();
      record->mInstance.mKind = hero->data()->mDefaultWeapon;
      record->mInstance.mLevel = 1;
      record->mInstance.mQuality = 0;
      mWeapon = WrapDefaultWeapon(std::move(record));
      // The default weapon goes into the view slots only, and the record's ids stay as they are.
      // With no empty slot, mWeapon alone holds it.
      const auto empty = std::find(mGears.begin(), mGears.end(), nullptr);
      if (empty != mGears.end()) *empty = mWeapon;
    }
  }
  mGearDirty = false;
}

}  // namespace MapModeWrapper
