#pragma once
// MapModeWrapper::Gear: what the gear views of the three map modes (RealmWrapper,
// ExploreWrapper, MazeWrapper) share. It wraps a RealmGear record (the gear instance of
// the run plus wearer, equip place and obtain status) and shares the record's gear
// instance with the general gear view it extends; in a map mode a gear counts as
// exclusive to the hero wearing it. A gear the player replaced is marked for removal:
// it is never slotted or equipped again in the run. Main thread only.

#include <cstdint>
#include <memory>

#include "model/GearView.h"
#include "model/RealmGear.h"

class NetReader;

namespace MapModeWrapper {

class Gear : public Wrapper::Gear {
 public:
  explicit Gear(std::shared_ptr<DataStructure::RealmGear> record);

  DataStructure::RealmGear& realm() { return *mRealmGearInstance; }
  const DataStructure::RealmGear& realm() const { return *mRealmGearInstance; }
  int32_t equipPawnId() const { return mRealmGearInstance->mEquipPawn; }
  int16_t equipPlace() const { return mRealmGearInstance->mEquipPlace; }
  // 0: obtained; above 0: found, not yet taken.
  int16_t obtainStatus() const { return mRealmGearInstance->mObtainStatus; }
  int32_t exclusivePawn() const override { return mRealmGearInstance->mEquipPawn; }
  bool markedForRemoval() const { return mMarkedForRemoval; }

  // Whether an update made the gear obtained since the last call (true once per change).
  bool checkNewAcquisition();
  // Without consuming it: the acquisition checkNewAcquisition would report.
  bool justAcquired() const { return mJustAcquired; }

  // The server's update after the gear id, which the cache reads: i32 wearer, i16 place,
  // i16 obtain status. A found gear (status above 0) becoming obtained (0) is a new
  // acquisition. Read whole before anything changes.
  void UpdateRealmInfo(NetReader& reader);
  void MarkForRemoval() { mMarkedForRemoval = true; }
  // Local only; the screens send their own request.
  void EquipOn(int32_t pawnId, int16_t place);

 private:
  struct Held {};
  // record is not null.
  Gear(std::shared_ptr<DataStructure::RealmGear> record, Held);

  std::shared_ptr<DataStructure::RealmGear> mRealmGearInstance;
  bool mMarkedForRemoval = false;
  bool mJustAcquired = false;
};

}  // namespace MapModeWrapper
