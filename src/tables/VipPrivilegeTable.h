#pragma once
// VipPrivilegeTable ("VipPrivilegeData"): the privileges each VIP level grants, per
// level in text order. Each level lists every privilege it grants with its full
// amount; nothing is taken over from lower levels. Every line is kept; hot-fix rows
// are dropped.
//
// Columns: level (the key, not stored in the entry), privilege type, parameter (a
// sub-kind some features match against), amount (an extra count or capacity, a
// bonus in percent, or a switch on above 0), new flag (1 marks it new at this level).

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "tables/KeyedTable.h"
#include "tables/TableRows.h"
#include "tables/VipPrivilegeType.h"

class VipPrivilegeTable : public KeyedTable<VipPrivilegeTable, int32_t> {
 public:
  struct VipPrivilege {
    VipPrivilegeType mType{};
    int32_t mData0 = 0;
    int32_t mData1 = 0;
    int32_t mNewFlag = 0;
  };

  using Privileges = std::vector<std::shared_ptr<VipPrivilege>>;

  // A level's privileges, in text order.
  struct Data {
    int32_t mLevel = 0;
    Privileges mPrivileges;
  };

  static constexpr std::string_view kAsset = "VipPrivilegeData";
  static constexpr auto kKey = &Data::mLevel;
  // Adds the line's privilege to its level: the level's row on its first line, else
  // null.
  static std::shared_ptr<Data> ReadRow(TableReader& row);

  // The privileges of a level; null when the level has no rows.
  static const Privileges* Get(int32_t level);
  // The first privilege of the type at the level; null when there is none.
  static std::shared_ptr<VipPrivilege> GetPrivilege(int32_t level, VipPrivilegeType type);
  // mData1 of that privilege; 0 when the level or the type is missing.
  static int32_t GetPrivilegeParam1(int32_t level, VipPrivilegeType type);
};
