#pragma once
// RealmWrapper::Pawn: the view of one hero of a map-mode run. It wraps a RealmPawn
// record (the hero instance of the run plus its source hero, recruit zone, party order,
// flags, lost energy and battle counters) and shares the record's hero instance with
// the general hero view it extends. Main thread only.

#include <cstdint>
#include <memory>

#include "model/PawnView.h"
#include "model/RealmPawn.h"

namespace RealmWrapper {

class Pawn : public Wrapper::Pawn {
 public:
  explicit Pawn(std::shared_ptr<DataStructure::RealmPawn> record);

  DataStructure::RealmPawn& realm() { return *mRealm; }
  const DataStructure::RealmPawn& realm() const { return *mRealm; }
  bool recruited() const { return mRealm->HasFlag(RealmPawnFlags::Recruited); }
  bool alive() const { return !mRealm->HasFlag(RealmPawnFlags::Death); }
  // Recruited and alive.
  bool fit() const { return recruited() && alive(); }

  // The server's update of the run values; marks the view just recruited when the
  // recruited bit turns on.
  void UpdateRealmInfo(int16_t partyOrder, RealmPawnFlags flags, int16_t lostEnergy);

  // Set when an update recruited the hero; the screen that shows it clears it.
  bool justRecruited = false;

 private:
  struct Held {};
  // record is not null.
  Pawn(std::shared_ptr<DataStructure::RealmPawn> record, Held);

  std::shared_ptr<DataStructure::RealmPawn> mRealm;
};

}  // namespace RealmWrapper
