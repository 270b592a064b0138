/*
 * Reads the encounter's id first, then leaves the rest to ReadPlacement.
 */
#include "model/RealmEncounterInstance.h"

#include "net/NetReader.h"

namespace DataStructure {

void RealmEncounterInstance::Read(NetReader& reader) {
  mID = reader.ReadI32();
  ReadPlacement(reader);
}

}  // namespace DataStructure
