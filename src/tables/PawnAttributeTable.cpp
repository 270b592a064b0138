/*
 * Stores the heroes' attribute curves as one vector per group, with level n at index n - 1. Parse
 * rejects levels below 1, which keeps the index in Added valid, and Added leaves no gaps between
 * levels. Find can therefore clamp any level into the vector, and Fill and Add build on it.
 */
#include "tables/PawnAttributeTable.h"

#include <algorithm>
#include <string>

#include "tables/TableError.h"

PawnAttributeTable::Data PawnAttributeTable::Parse(TableReader& row) {
  Data d;
  d.mGroup = row.ReadInt32();
  const size_t levelColumn = row.position();
  d.mLevel = row.ReadInt16();
  if (d.mLevel < 1) {
    throw TableError("line " + std::to_string(row.line()) + ", column " + std::to_string(levelColumn) + ": level " +
                     std::to_string(d.mLevel) + " is below 1");
  }
  // The pointers stand in column order; reordering them would put values into the wrong
  // attributes.
  for (float* f : {&d.mHitpoints, &d.mMinAttack, &d.mMaxAttack, &d.mDefense, &d.mResistance, &d.mAccuracy, &d.mEvasion,
                   &d.mCriticalRate, &d.mCriticalDamageRate, &d.mBlockRate, &d.mBlockDamageRate}) {
    *f = row.ReadFloat();
  }
  return d;
}

void PawnAttributeTable::Added(const std::shared_ptr<Data>& row) {
  const Data& data = *row;
  std::vector<Data>& rows = mGroups[data.mGroup];
  const size_t level = static_cast<size_t>(data.mLevel);
  // If a group holds only level 1 and a row for level 4 arrives, the vector grows to four and
  // slots 2 to 4 all copy that row, its mLevel of 4 included. A later row for level 2 then
  // replaces just that slot.
  if (rows.size() >= level) {
    rows[level - 1] = data;
  } else {
    rows.resize(level, data);
  }
}

const std::vector<PawnAttributeTable::Data>* PawnAttributeTable::GetGroup(int32_t group) {
  const auto it = mGroups.find(group);
  return it == mGroups.end() || it->second.empty() ? nullptr : &it->second;
}

// In a group of 10 rows, level 0 gives the first row and level 50 the tenth. The pointer leads
// into the group's vector, so it must not be kept across a later Added, which may reallocate it.
const PawnAttributeTable::Data* PawnAttributeTable::Find(int32_t group, int16_t level) {
  const std::vector<Data>* rows = GetGroup(group);
  if (!rows) return nullptr;
  const int32_t last = static_cast<int32_t>(rows->size()) - 1;
  return &(*rows)[static_cast<size_t>(std::clamp(static_cast<int32_t>(level) - 1, 0, last))];
}

// Compares just the two end rows, exactly and without tolerance; a group with one row compares
// with itself and normally yields an empty list.
std::vector<AttributeType> PawnAttributeTable::GetDrivenAttributesInGroup(int32_t group) {
  std::vector<AttributeType> driven;
  const std::vector<Data>* rows = GetGroup(group);
  if (!rows) return driven;
  const Data& a = rows->front();
  const Data& b = rows->back();
  const auto add = [&](bool differs, AttributeType type) {
    if (differs) driven.push_back(type);
  };
  add(a.mHitpoints != b.mHitpoints, AttributeType::Hitpoints);
  // Minimum and maximum attack share one type, so a change in either reports Attack once.
  add(a.mMinAttack != b.mMinAttack || a.mMaxAttack != b.mMaxAttack, AttributeType::Attack);
  add(a.mDefense != b.mDefense, AttributeType::Defense);
  add(a.mResistance != b.mResistance, AttributeType::Resistance);
  add(a.mAccuracy != b.mAccuracy, AttributeType::Accuracy);
  add(a.mEvasion != b.mEvasion, AttributeType::Evasion);
  add(a.mCriticalRate != b.mCriticalRate, AttributeType::CriticalRate);
  add(a.mCriticalDamageRate != b.mCriticalDamageRate, AttributeType::CriticalDamageRate);
  add(a.mBlockRate != b.mBlockRate, AttributeType::BlockRate);
  add(a.mBlockDamageRate != b.mBlockDamageRate, AttributeType::BlockDamageRate);
  return driven;
}
