/*
 * Decodes a bundle from three 32-bit values: kind, count, then state.
 */
#include "model/FestivalBundleInfo.h"

#include "net/NetReader.h"

namespace DataStructure {

void FestivalBundleInfo::Read(NetReader& reader) {
  mBundle = reader.ReadI32();
  mCount = reader.ReadI32();
  mState = reader.ReadI32();
}

}  // namespace DataStructure
