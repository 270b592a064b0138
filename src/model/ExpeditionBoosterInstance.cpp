/*
 * Fills the inherited kind and amount, in that order, from the wire.
 */
#include "model/ExpeditionBoosterInstance.h"

#include "net/NetReader.h"

namespace DataStructure {

void ExpeditionBoosterInstance::Read(NetReader& reader) {
  mKind = reader.ReadI32();
  mAmount = reader.ReadI32();
}

}  // namespace DataStructure
