/*
 * Decodes the 16 bytes that encounter records share; the reader must already stand past the
 * leading ids, since nothing here skips them.
 */
#include "model/EncounterPlacement.h"

#include "net/NetReader.h"

namespace DataStructure {

void EncounterPlacement::ReadPlacement(NetReader& reader) {
  mZone = reader.ReadI16();
  mType = static_cast<RealmEncounterType>(reader.ReadI16());
  mKind = reader.ReadI32();
  mFlags = static_cast<RealmEncounterFlags>(reader.ReadI16());
  mState = static_cast<RealmEncounterState>(reader.ReadI16());
  mWorth = reader.ReadI16();
  mLevel = reader.ReadI16();
}

}  // namespace DataStructure
