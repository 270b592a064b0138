// The account cache's stacks: shards (keyed by stack id), loot crates and their keys
// (keyed by kind). A load appends without emptying the list first; an update gives its
// amount to every stack of the key, or appends the record when none has it. Stacks are
// never removed before logout.

#include <algorithm>

#include "model/LootcrateInstance.h"
#include "model/LootcrateKeyInstance.h"
#include "model/ShardInstance.h"
#include "model/WireRecord.h"
#include "state/FirstRecord.h"
#include "state/LocalPlayer.h"

namespace {

template <class R>
void AppendStacks(NetReader& reader, std::vector<R>& stacks) {
  const auto records = WireRecord::ReadI16List<R>(reader);
  stacks.insert(stacks.end(), records.begin(), records.end());
}

template <class R, class Key>
void UpdateStacks(NetReader& reader, std::vector<R>& stacks, Key key) {
  R record;
  record.Read(reader);
  bool found = false;
  for (R& stack : stacks) {
    if (stack.*key != record.*key) continue;
    stack.mAmount = record.mAmount;
    found = true;
  }
  if (!found) stacks.push_back(record);
}

}  // namespace

const DataStructure::ShardInstance* LocalPlayer::GetShard(int32_t stackID) {
  return FirstRecord(mShards, &DataStructure::ShardInstance::mID, stackID);
}

const DataStructure::LootcrateInstance* LocalPlayer::GetLootcrate(int32_t kind) {
  return FirstRecord(mLootcrates, &DataStructure::LootcrateInstance::mKind, kind);
}

const DataStructure::LootcrateKeyInstance* LocalPlayer::GetLootcrateKey(int32_t kind) {
  return FirstRecord(mLootcrateKeys, &DataStructure::LootcrateKeyInstance::mKind, kind);
}

void LocalPlayer::HandleShardLoad(NetReader& reader) { AppendStacks(reader, mShards); }

void LocalPlayer::HandleShardUpdate(NetReader& reader) {
  UpdateStacks(reader, mShards, &DataStructure::ShardInstance::mID);
}

void LocalPlayer::HandleLootcrateLoad(NetReader& reader) { AppendStacks(reader, mLootcrates); }

void LocalPlayer::HandleLootcrateUpdate(NetReader& reader) {
  UpdateStacks(reader, mLootcrates, &DataStructure::LootcrateInstance::mKind);
}

void LocalPlayer::HandleLootcrateKeyLoad(NetReader& reader) { AppendStacks(reader, mLootcrateKeys); }

void LocalPlayer::HandleLootcrateKeyUpdate(NetReader& reader) {
  UpdateStacks(reader, mLootcrateKeys, &DataStructure::LootcrateKeyInstance::mKind);
}
