/*
 * Folds the lines of one level into a single stored row, then finds privileges by level and,
 * within a level, by a scan for the type.
 */
#include "tables/VipPrivilegeTable.h"

#include "tables/TableReader.h"

std::shared_ptr<VipPrivilegeTable::Data> VipPrivilegeTable::ReadRow(TableReader& row) {
  const int32_t level = row.ReadInt32();
  auto privilege = std::make_shared<VipPrivilege>();
  privilege->mType = row.ReadEnum<VipPrivilegeType>();
  privilege->mData0 = row.ReadInt32();
  privilege->mData1 = row.ReadInt32();
  privilege->mNewFlag = row.ReadInt32();
  // Qualified because this class's own Get hides the base's and returns just the privilege list.
  std::shared_ptr<Data> stored = KeyedTable::Get(level);
  const bool first = !stored;
  if (first) {
    stored = std::make_shared<Data>();
    stored->mLevel = level;
  }
  // The pointer is shared with the table, so on a level's later lines this push alone extends the
  // stored row, and null is returned as there is no new row to add.
  stored->mPrivileges.push_back(privilege);
  return first ? stored : nullptr;
}

const VipPrivilegeTable::Privileges* VipPrivilegeTable::Get(int32_t level) {
  const auto data = KeyedTable::Get(level);
  return data ? &data->mPrivileges : nullptr;
}

std::shared_ptr<VipPrivilegeTable::VipPrivilege> VipPrivilegeTable::GetPrivilege(int32_t level, VipPrivilegeType type) {
  const Privileges* privileges = Get(level);
  if (!privileges) return nullptr;
  for (const auto& privilege : *privileges) {
    if (privilege->mType == type) return privilege;
  }
  return nullptr;
}

int32_t VipPrivilegeTable::GetPrivilegeParam1(int32_t level, VipPrivilegeType type) {
  const auto privilege = GetPrivilege(level, type);
  return privilege ? privilege->mData1 : 0;
}
