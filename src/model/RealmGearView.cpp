#include "model/RealmGearView.h"

#include <utility>

namespace RealmWrapper {

namespace {

std::shared_ptr<DataStructure::RealmGear> OrEmpty(std::shared_ptr<DataStructure::RealmGear> record) {
  return record ? std::move(record) : std::make_shared<DataStructure::RealmGear>();
}

}  // namespace

Gear::Gear(std::shared_ptr<DataStructure::RealmGear> record) : Gear(OrEmpty(std::move(record)), Held{}) {}

// The general view shares the record's gear instance (an aliasing pointer keeps the
// whole record alive).
Gear::Gear(std::shared_ptr<DataStructure::RealmGear> record, Held)
    : Wrapper::Gear(std::shared_ptr<DataStructure::GearInstance>(record, &record->mInstance)), mRealm(std::move(record)) {}

void Gear::UpdateRealmInfo(int32_t equipPawn, int16_t equipPlace, int16_t obtainStatus) {
  const bool wasFound = mRealm->mObtainStatus > 0;
  mRealm->mEquipPawn = equipPawn;
  mRealm->mEquipPlace = equipPlace;
  mRealm->mObtainStatus = obtainStatus;
  if (wasFound && obtainStatus == 0) justAcquired = true;
}

}  // namespace RealmWrapper
