/*
 * Decodes a catalog reward, reducing its status word to a bool: 1 gives true, 0 or -1 false.
 */
#include "model/ChapterCatalogReward.h"

#include "net/NetReader.h"

namespace DataStructure {

void ChapterCatalogReward::Read(NetReader& reader) {
  mCatalog = reader.ReadI32();
  mDifficulty = reader.ReadI16();
  for (bool& taken : mStatus) taken = reader.ReadI16() > 0;
}

}  // namespace DataStructure
