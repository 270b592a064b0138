/*
 * Three-way comparisons for sorting shard stacks: Compare separates the merchandise types first,
 * so SkinShardComparer only meets two skin shards from there, and stack ids settle what is left.
 */
#include "heroes/advancement/ShardStackOrder.h"

#include "model/ShardInstance.h"
#include "state/LocalPlayer.h"
#include "tables/GearTable.h"

namespace {

// Compares rather than subtracts, so distant ids cannot overflow.
int ById(const DataStructure::ShardInstance& a, const DataStructure::ShardInstance& b) {
  return a.mID < b.mID ? -1 : (a.mID > b.mID ? 1 : 0);
}

}  // namespace

int ShardStackOrder::SkinShardComparer(const DataStructure::ShardInstance& a, const DataStructure::ShardInstance& b) {
  const bool ownA = LocalPlayer::PossessSuchKindGear(a.mKind);
  const bool ownB = LocalPlayer::PossessSuchKindGear(b.mKind);
  // Ownership outranks subtype: an owned skin of subtype 4 goes before an unowned one of subtype
  // 1.
  if (ownA != ownB) return ownA ? -1 : 1;
  const auto rowA = GearTable::Get(a.mKind);
  const auto rowB = GearTable::Get(b.mKind);
  if (rowA && rowB && rowA->mSubType != rowB->mSubType) return rowA->mSubType < rowB->mSubType ? -1 : 1;
  return ById(a, b);
}

int ShardStackOrder::Compare(const DataStructure::ShardInstance& a, const DataStructure::ShardInstance& b) {
  if (a.mType != b.mType) return static_cast<int>(a.mType) < static_cast<int>(b.mType) ? -1 : 1;
  if (a.mType == MerchType::SkinShard) return SkinShardComparer(a, b);
  return ById(a, b);
}
