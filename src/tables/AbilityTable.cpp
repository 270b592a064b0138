/*
 * Turns each ability row into a record and files it twice: by kind in the base table, and by roll
 * group and then kind in mGroupList. ReadRow takes the fields strictly in column order, so its
 * statements can't be reordered. The group queries read only mGroupList, so they depend on Added
 * having run for each row.
 */
#include "tables/AbilityTable.h"

#include <algorithm>

#include "platform/Log.h"
#include "platform/Random.h"
#include "tables/TableReader.h"

namespace {
// Column 21 separates the data from the meta column behind it.
constexpr size_t kMetaGearKindColumn = 22;
}  // namespace

void AbilityTable::Clear() {
  // Both stores share ownership of the rows, so emptying just one would leave old abilities
  // reachable through the group queries.
  KeyedTable::Clear();
  mGroupList.clear();
}

std::shared_ptr<AbilityTable::Data> AbilityTable::ReadRow(TableReader& row) {
  auto data = std::make_shared<Data>();
  data->mKind = row.ReadInt32();
  data->mType = row.ReadEnum<BattleAbilityType>();
  data->mTypeVariant = row.ReadInt32();
  data->mEffectType = row.ReadEnum<BattleEffectType>();
  for (size_t i = 0; i < data->mParameterBounds.size(); ++i) {
    data->mParameterBounds[i][0] = row.ReadFloat();
    data->mParameterBounds[i][1] = row.ReadFloat();
    // Bounds of 10 and 20 give a base value of 15.
    data->mParameterBaseValue[i] = (data->mParameterBounds[i][0] + data->mParameterBounds[i][1]) * 0.5f;
  }
  data->mBehaviorModule = row.ReadNullString();
  data->mRollGroup = row.ReadInt32();
  data->mNameID = row.ReadNullString();
  data->mDescID = row.ReadNullString();
  data->mDescFullID = row.ReadNullString();
  data->mSuperChargeRequirement = row.ReadFloat();
  data->mAnimClipDuration = std::max(row.ReadFloat(), kMinAnimClipDuration);
  data->mRequiredFaction = row.ReadInt32();
  data->mGrowthGroup = row.ReadInt32();
  data->mUltraPolicyGroup = row.ReadInt32();
  data->mUnlockLevelWithStarStone = row.ReadInt32();
  // The data fills columns 0 to 20, so the gear kind is read only from a row of at least 23
  // fields; otherwise it stays 0.
  if (!row.ignoreMeta() && row.count() > kMetaGearKindColumn) {
    row.Skip();
    data->mMeta.mGearKind = row.ReadInt32();
  }
  return data;
}

void AbilityTable::Added(const std::shared_ptr<Data>& data) {
  mGroupList[data->mRollGroup].AddOrUpdate(data->mKind, data);
}

std::vector<std::shared_ptr<AbilityTable::Data>> AbilityTable::GetAllInGroup(int32_t group) {
  std::vector<std::shared_ptr<Data>> rows;
  const auto it = mGroupList.find(group);
  if (it == mGroupList.end()) return rows;
  rows.reserve(it->second.size());
  for (const auto& [kind, row] : it->second) rows.push_back(row);
  return rows;
}

std::shared_ptr<AbilityTable::Data> AbilityTable::GetRandomInGroup(int32_t group, std::span<const int32_t> exclude) {
  const auto it = mGroupList.find(group);
  if (it == mGroupList.end()) return nullptr;
  std::vector<std::shared_ptr<Data>> candidates;
  for (const auto& [kind, row] : it->second) {
    // Excluded kinds are dropped before the draw, so one draw is enough: kinds 1, 2, 3 without 2
    // leave 1 and 3.
    if (std::find(exclude.begin(), exclude.end(), kind) == exclude.end()) candidates.push_back(row);
  }
  if (candidates.empty()) return nullptr;
  return candidates[static_cast<size_t>(Random::Range(0, static_cast<int>(candidates.size())))];
}
