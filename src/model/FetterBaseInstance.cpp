/*
 * Decodes a linked hero from 20 bytes, starting with the 64-bit aid id before the 32-bit ids.
 */
#include "model/FetterBaseInstance.h"

#include "net/NetReader.h"

namespace DataStructure {

void FetterBaseInstance::Read(NetReader& reader) {
  mPawnAidID = reader.ReadI64();
  mPawnKind = reader.ReadI32();
  mPawnID = reader.ReadI32();
  mPawnRarity = reader.ReadI16();
  mPawnLevel = reader.ReadI16();
}

}  // namespace DataStructure
