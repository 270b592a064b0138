#pragma once
// ShardStackOrder: the order in which shard stacks are offered for spending. Skin shards
// of a skin the player owns come first, then by the skin's gear subtype (when both kinds
// have a gear row), then by stack id; other shard families by stack id.

namespace DataStructure {
class ShardInstance;
}

class ShardStackOrder {
 public:
  // Below 0 when a goes first, 0 when equal.
  static int SkinShardComparer(const DataStructure::ShardInstance& a, const DataStructure::ShardInstance& b);
  // Lower merchandise type first; skin shards among themselves as above, others by id.
  static int Compare(const DataStructure::ShardInstance& a, const DataStructure::ShardInstance& b);
};
