/*
 * Turns catalog rows into multiplier groups per base class, and a group into signed changes and
 * the localised lines that describe them. GetBuffDesc builds its text from GetScaledAttrMap, so
 * both leave out unchanged attributes and follow the same order.
 */
#include "tables/LegionCatalogTable.h"

#include <cmath>
#include <limits>

#include "core/Localization.h"
#include "net/StringHelper.h"
#include "tables/TableReader.h"

namespace {

// Values this close to zero count as no change (the engine's approximate comparison
// with zero: eight times the smallest positive float).
bool IsZero(float value) { return std::fabs(value) < 8.0f * std::numeric_limits<float>::denorm_min(); }

}  // namespace

std::shared_ptr<LegionCatalogTable::Data> LegionCatalogTable::ReadRow(TableReader& row) {
  auto data = std::make_shared<Data>();
  data->mKind = row.ReadInt32();
  data->mNameKey = row.ReadString();
  for (int32_t g = 0; g < PawnClassCount; ++g) {
    const int32_t baseClass = row.ReadInt32();
    DataStructure::BattleAttributeGroup group;
    group.ReadColumns(row);
    // ReadColumns takes just the eleven multipliers, so the group's last column must be read here,
    // before the next group's base class.
    group.mHealReceiveDown = row.ReadFloat();
    data->mAttributeScaleMap.insert_or_assign(baseClass, group);
  }
  return data;
}

LegionCatalogTable::AttrMap LegionCatalogTable::GetScaledAttrMap(
    const DataStructure::BattleAttributeGroup& attributes) {
  // Multipliers are measured from 1, so 1.25 becomes +0.25. The heal reduction is measured from 0
  // and negated, so 0.3 becomes -0.3 and is shown as a fall.
  const std::pair<AttributeType, float> lines[] = {
      {AttributeType::Hitpoints, attributes.mHitpoint - 1.0f},
      {AttributeType::Attack, attributes.mMaxAttack - 1.0f},
      {AttributeType::Defense, attributes.mDefense - 1.0f},
      {AttributeType::Resistance, attributes.mResistance - 1.0f},
      {AttributeType::Accuracy, attributes.mAccuracy - 1.0f},
      {AttributeType::Evasion, attributes.mEvasion - 1.0f},
      {AttributeType::CriticalRate, attributes.mCriticalRate - 1.0f},
      {AttributeType::CriticalDamageRate, attributes.mCriticalDamageRate - 1.0f},
      {AttributeType::BlockRate, attributes.mParryRate - 1.0f},
      {AttributeType::BlockDamageRate, attributes.mParryDamage - 1.0f},
      {AttributeType::HealReceive, -attributes.mHealReceiveDown},
  };
  AttrMap map;
  for (const auto& [type, value] : lines) {
    // The tolerance is far finer than float spacing near 1, so a multiplier must equal 1 to be
    // dropped; the next float above it leaves about 1.2e-7 and stays.
    if (!IsZero(value)) map.insert_or_assign(type, value);
  }
  return map;
}

void LegionCatalogTable::GetBuffDesc(const DataStructure::BattleAttributeGroup& attributes,
                                     std::vector<std::string>& buffs, std::vector<std::string>& debuffs) {
  buffs.clear();
  debuffs.clear();
  for (const auto& [type, value] : GetScaledAttrMap(attributes)) {
    const bool rise = value > 0.0f;
    // The key ends in the enum's number, so renumbering AttributeType would change which name is
    // looked up.
    std::string line = Localization::Get("pawn_attribute_" + std::to_string(static_cast<int32_t>(type)));
    line += Localization::Get(rise ? "legion_buff" : "legion_debuff");
    // The sign is dropped because the buff or debuff word already gives the direction: -0.25 is
    // passed as 0.25.
    line += StringHelper::PercentageString(std::fabs(value));
    (rise ? buffs : debuffs).push_back(std::move(line));
  }
}
