#pragma once
// ClassTable ("ClassData"): the hero classes, by kind (unique). Columns: kind (i32),
// name key (text as written), aggro rate (f32), weapon mask (i32: bit i allows weapons
// of WeaponType i).

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "tables/Table.h"
#include "tables/TableRows.h"

class ClassTable : public Table {
 public:
  struct Data {
    int32_t mKind = 0;
    std::string mNameID;
    float mAggroRate = 0.0f;  // factor on every aggro offset a hero of the class causes
    int32_t mApplicableWeaponType = 0;
  };

  std::string_view assetname() const override { return "ClassData"; }
  void Load(std::string_view text, bool ignoreMeta) override;

  static std::shared_ptr<Data> Get(int32_t kind) { return mDataList.Get(kind); }
  static int32_t GetClassCount() { return static_cast<int32_t>(mDataList.size()); }
  static const TableRows<int32_t, Data>& GetAll() { return mDataList; }
  static void Clear() { mDataList.Clear(); }

 private:
  static inline TableRows<int32_t, Data> mDataList;
};
