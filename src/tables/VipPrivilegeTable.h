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

#include <tsl/ordered_map.h>

#include "tables/VipPrivilegeType.h"
#include "tables/Table.h"

class VipPrivilegeTable : public Table {
 public:
  struct VipPrivilege {
    VipPrivilegeType mType{};
    int32_t mData0 = 0;
    int32_t mData1 = 0;
    int32_t mNewFlag = 0;
  };

  using Privileges = std::vector<std::shared_ptr<VipPrivilege>>;
  using Map = tsl::ordered_map<int32_t, Privileges>;

  std::string_view assetname() const override { return "VipPrivilegeData"; }
  void Load(std::string_view text, bool ignoreMeta) override;

  // The privileges of a level; null when the level has no rows.
  static const Privileges* Get(int32_t level);
  // The first privilege of the type at the level; null when there is none.
  static std::shared_ptr<VipPrivilege> GetPrivilege(int32_t level, VipPrivilegeType type);
  // mData1 of that privilege; 0 when the level or the type is missing.
  static int32_t GetPrivilegeParam1(int32_t level, VipPrivilegeType type);
  static const Map& GetAll() { return mDataList; }
  static void Clear() { mDataList.clear(); }

 private:
  static inline Map mDataList;
};
