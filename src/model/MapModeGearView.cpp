/*
 * Wraps a run's gear record so that this view and the general gear view work on the same instance.
 * Server updates write wearer, place and status into that record and may raise a flag, which
 * checkNewAcquisition reports once and clears.
 */
#include "model/MapModeGearView.h"

#include <utility>

#include "net/NetReader.h"

namespace MapModeWrapper {

namespace {

// A null record becomes a fresh default one, because the delegated constructor dereferences it at
// once.
std::shared_ptr<DataStructure::RealmGear> OrEmpty(std::shared_ptr<DataStructure::RealmGear> record) {
  return record ? std::move(record) : std::make_shared<DataStructure::RealmGear>();
}

}  // namespace

Gear::Gear(std::shared_ptr<DataStructure::RealmGear> record) : Gear(OrEmpty(std::move(record)), Held{}) {}

// The general view shares the record's gear instance (an aliasing pointer keeps the
// whole record alive).
Gear::Gear(std::shared_ptr<DataStructure::RealmGear> record, Held)
    : Wrapper::Gear(std::shared_ptr<DataStructure::GearInstance>(record, &record->mInstance)),
      mRealmGearInstance(std::move(record)) {}

bool Gear::checkNewAcquisition() {
  const bool acquired = mJustAcquired;
  mJustAcquired = false;
  return acquired;
}

void Gear::UpdateRealmInfo(NetReader& reader) {
  const int32_t equipPawn = reader.ReadI32();
  const int16_t equipPlace = reader.ReadI16();
  const int16_t obtainStatus = reader.ReadI16();
  // Noted before the record is overwritten: a status going from 1 to 0 raises the flag, while 0
  // followed by 0 does not.
  const bool wasFound = mRealmGearInstance->mObtainStatus > 0;
  mRealmGearInstance->mEquipPawn = equipPawn;
  mRealmGearInstance->mEquipPlace = equipPlace;
  mRealmGearInstance->mObtainStatus = obtainStatus;
  if (wasFound && obtainStatus == 0) mJustAcquired = true;
}

void Gear::EquipOn(int32_t pawnId, int16_t place) {
  mRealmGearInstance->mEquipPawn = pawnId;
  mRealmGearInstance->mEquipPlace = place;
}

}  // namespace MapModeWrapper
