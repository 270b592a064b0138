/*
 * Decodes a hero kind's entry in 16 bytes; the skin flags take 32 bits, the variant flags 16.
 */
#include "model/CompendiumEntry.h"

#include "net/NetReader.h"

namespace DataStructure {

void CompendiumEntry::Read(NetReader& reader) {
  mPawnKind = reader.ReadI32();
  mMaxRarity = reader.ReadI16();
  mVariantFlags = reader.ReadI16();
  mSkinFlags = reader.ReadI32();
  mCount = reader.ReadI32();
}

}  // namespace DataStructure
