/*
 * Fills a skill record in wire order: three 4-byte values, 12 bytes.
 */
#include "model/LegionSkill.h"

#include "net/NetReader.h"

namespace DataStructure {

void LegionSkill::Read(NetReader& reader) {
  mID = reader.ReadI32();
  mKind = reader.ReadI32();
  mPawn = reader.ReadI32();
}

}  // namespace DataStructure
