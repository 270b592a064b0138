#pragma once
// ReadEncounterPlacement: the fields that a Realm encounter (RealmEncounterInstance) and
// an enemy of an Explore or Maze map (MapModeEnemyInfo) share, read in their wire order
// after the record's ids: i16 zone, i16 type, i32 kind, i16 flags, i16 state, i16 worth,
// i16 level.

#include "model/RealmEncounterFlags.h"
#include "model/RealmEncounterState.h"
#include "net/NetReader.h"
#include "tables/RealmEncounterType.h"

namespace DataStructure {

template <class Record>
void ReadEncounterPlacement(NetReader& reader, Record& record) {
  record.mZone = reader.ReadI16();
  record.mType = static_cast<RealmEncounterType>(reader.ReadI16());
  record.mKind = reader.ReadI32();
  record.mFlags = static_cast<RealmEncounterFlags>(reader.ReadI16());
  record.mState = static_cast<RealmEncounterState>(reader.ReadI16());
  record.mWorth = reader.ReadI16();
  record.mLevel = reader.ReadI16();
}

}  // namespace DataStructure
