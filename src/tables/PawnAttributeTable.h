#pragma once
// PawnAttributeTable: the per-level attribute curves of the heroes (asset
// "PawnAttributeData"), a list of rows per group indexed by level - 1. Columns: group
// (i32), level (i16, at least 1), then eleven f32 values: hit points, min and max
// attack, defense, resistance, accuracy, evasion, critical rate, critical damage rate,
// block rate, block damage rate. A row replaces its level, or extends the group with
// copies of itself up to its level (skipped levels take the next given level's values).
// Takes hot-fix rows, stored by the same rule.

#include <tsl/ordered_map.h>

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "platform/Log.h"
#include "tables/AttributeType.h"
#include "tables/KeyedTable.h"
#include "tables/TableReader.h"

class PawnAttributeTable : public ListTable<PawnAttributeTable> {
 public:
  struct Data {
    int32_t mGroup = 0;
    int16_t mLevel = 0;
    float mHitpoints = 0.0f;
    float mMinAttack = 0.0f;
    float mMaxAttack = 0.0f;
    float mDefense = 0.0f;
    float mResistance = 0.0f;
    float mAccuracy = 0.0f;
    float mEvasion = 0.0f;
    float mCriticalRate = 0.0f;
    float mCriticalDamageRate = 0.0f;
    float mBlockRate = 0.0f;
    float mBlockDamageRate = 0.0f;
  };

  static constexpr std::string_view kAsset = "PawnAttributeData";
  static constexpr bool kHotfix = true;
  static std::shared_ptr<Data> ReadRow(TableReader& row) { return std::make_shared<Data>(Parse(row)); }

  // The rows of a group, level 1 first; null when the group is absent.
  static const std::vector<Data>* GetGroup(int32_t group);
  // The row of the group at clamp(level - 1, 0, rows - 1); null when the group is absent.
  static const Data* Find(int32_t group, int16_t level);

  // Writes the row's eleven values into a battle attribute record (mMaxHitpoints takes
  // the hit points); an absent group is logged and changes nothing.
  template <class Attributes>
  static void Fill(Attributes& attributes, int32_t group, int16_t level);
  // The same lookup, adding the eleven values to the record.
  template <class Attributes>
  static void Add(Attributes& attributes, int32_t group, int16_t level);
  // The attributes whose values differ between the group's first and last rows.
  static std::vector<AttributeType> GetDrivenAttributesInGroup(int32_t group);

  static Data Parse(TableReader& row);
  static void Clear() {
    ListTable::Clear();
    mGroups.clear();
  }

 private:
  friend class TableBase<PawnAttributeTable>;
  // Places the row in its group by its level.
  static void Added(const std::shared_ptr<Data>& row);

  static inline tsl::ordered_map<int32_t, std::vector<Data>> mGroups;
};

template <class Attributes>
void PawnAttributeTable::Fill(Attributes& attributes, int32_t group, int16_t level) {
  const Data* data = Find(group, level);
  if (!data) {
    Log::Error("PawnAttributeTable.Fill(): Failed to find a template with group = {0}, level = {1}", group, level);
    return;
  }
  attributes.mMaxHitpoints = data->mHitpoints;
  attributes.mMinAttack = data->mMinAttack;
  attributes.mMaxAttack = data->mMaxAttack;
  attributes.mDefense = data->mDefense;
  attributes.mResistance = data->mResistance;
  attributes.mAccuracy = data->mAccuracy;
  attributes.mEvasion = data->mEvasion;
  attributes.mCriticalRate = data->mCriticalRate;
  attributes.mCriticalDamageRate = data->mCriticalDamageRate;
  attributes.mBlockRate = data->mBlockRate;
  attributes.mBlockDamageRate = data->mBlockDamageRate;
}

template <class Attributes>
void PawnAttributeTable::Add(Attributes& attributes, int32_t group, int16_t level) {
  const Data* data = Find(group, level);
  if (!data) {
    Log::Error("PawnAttributeTable.Add(): Failed to find a template with group = {0}, level = {1}", group, level);
    return;
  }
  attributes.mMaxHitpoints += data->mHitpoints;
  attributes.mMinAttack += data->mMinAttack;
  attributes.mMaxAttack += data->mMaxAttack;
  attributes.mDefense += data->mDefense;
  attributes.mResistance += data->mResistance;
  attributes.mAccuracy += data->mAccuracy;
  attributes.mEvasion += data->mEvasion;
  attributes.mCriticalRate += data->mCriticalRate;
  attributes.mCriticalDamageRate += data->mCriticalDamageRate;
  attributes.mBlockRate += data->mBlockRate;
  attributes.mBlockDamageRate += data->mBlockDamageRate;
}
