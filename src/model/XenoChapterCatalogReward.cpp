#include "model/XenoChapterCatalogReward.h"

#include "net/NetReader.h"

namespace DataStructure {

void XenoChapterCatalogReward::Read(NetReader& reader) {
  mXeno = reader.ReadI32();
  mCatalog = reader.ReadI32();
  mDifficulty = reader.ReadI16();
  // Each flag takes a 16-bit word on the wire, so three flags use 6 of the 16 bytes.
  for (bool& taken : mStatus) taken = reader.ReadI16() > 0;
}

}  // namespace DataStructure
