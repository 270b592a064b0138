#include "model/RealmEncounterInstance.h"

#include "model/EncounterPlacement.h"
#include "net/NetReader.h"

namespace DataStructure {

void RealmEncounterInstance::Read(NetReader& reader) {
  mID = reader.ReadI32();
  ReadEncounterPlacement(reader, *this);
}

}  // namespace DataStructure
