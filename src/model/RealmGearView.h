#pragma once
// RealmWrapper::Gear: the view of one gear of a map-mode run. It wraps a RealmGear
// record (the gear instance plus wearer, equip place and obtain status) and shares the
// record's gear instance with the general gear view it extends. Main thread only.

#include <cstdint>
#include <memory>

#include "model/GearView.h"
#include "model/RealmGear.h"

namespace RealmWrapper {

class Gear : public Wrapper::Gear {
 public:
  explicit Gear(std::shared_ptr<DataStructure::RealmGear> record);

  DataStructure::RealmGear& realm() { return *mRealm; }
  const DataStructure::RealmGear& realm() const { return *mRealm; }

  // The server's update of the run values; marks the view just acquired when a found
  // gear (obtain status above 0) becomes obtained (0).
  void UpdateRealmInfo(int32_t equipPawn, int16_t equipPlace, int16_t obtainStatus);

  // Set when an update made the gear obtained; the screen that shows it clears it.
  bool justAcquired = false;

 private:
  struct Held {};
  // record is not null.
  Gear(std::shared_ptr<DataStructure::RealmGear> record, Held);

  std::shared_ptr<DataStructure::RealmGear> mRealm;
};

}  // namespace RealmWrapper
