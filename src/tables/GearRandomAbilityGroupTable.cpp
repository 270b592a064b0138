/*
 * Reads the abilities that a gear group can roll and answers queries by group, either as the kinds
 * open to a quality or as the full rows.
 */
#include "tables/GearRandomAbilityGroupTable.h"

#include "tables/TableReader.h"

std::shared_ptr<GearRandomAbilityGroupTable::Data> GearRandomAbilityGroupTable::ReadRow(TableReader& row) {
  auto data = std::make_shared<Data>();
  data->mGroup = row.ReadInt32();
  data->mAbilityKind = row.ReadInt32();
  data->mWeight = row.ReadInt32();
  data->mExclusionSet = row.ReadInt32();
  data->mMinQuality = row.ReadInt16();
  data->mMaxQuality = row.ReadInt16();
  return data;
}

// Both quality bounds are inclusive. Weight and exclusion set play no part, and a kind listed in
// two fitting rows appears twice.
std::vector<int32_t> GearRandomAbilityGroupTable::GetPossibleAbilities(int32_t groupId, int16_t quality) {
  std::vector<int32_t> kinds;
  const auto it = mDataList.find(groupId);
  if (it == mDataList.end()) return kinds;
  for (const Data& data : it->second) {
    if (data.mMinQuality <= quality && quality <= data.mMaxQuality) kinds.push_back(data.mAbilityKind);
  }
  return kinds;
}

// Returns a copy of the group's rows; an unknown group and an empty one both give nullopt.
std::optional<std::vector<GearRandomAbilityGroupTable::Data>> GearRandomAbilityGroupTable::GetGroup(int32_t groupId) {
  const auto it = mDataList.find(groupId);
  if (it == mDataList.end() || it->second.empty()) return std::nullopt;
  return it->second;
}
