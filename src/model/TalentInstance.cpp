/*
 * Reads a talent's kind as i32, then its level as i16.
 */
#include "model/TalentInstance.h"

#include "net/NetReader.h"

namespace DataStructure {

void TalentInstance::Read(NetReader& reader) {
  mKind = reader.ReadI32();
  mLevel = reader.ReadI16();
}

}  // namespace DataStructure
