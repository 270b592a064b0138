/*
 * Joins a gear record with its table rows and answers display, stat and refine questions from
 * them. Refresh caches the gear, quality and ability rows, and GetParameter works from that cache,
 * so a change to the record's kind, quality or rolled abilities shows there only after a Refresh.
 * The wearer and its loadout count live in the view, not in the record, while the exclusive hero
 * is written to the record.
 */
#include "model/GearView.h"

#include <algorithm>

#include "core/Localization.h"
#include "model/AccountInfo.h"
#include "model/GearHelper.h"
#include "model/PlayerRoster.h"
#include "platform/Log.h"
#include "tables/BattleAbilityType.h"
#include "tables/GrowthGroupTable.h"
#include "tables/SkinReinforceTable.h"
#include "tables/StarStoneReinforceTable.h"

namespace Wrapper {

namespace {

// Parameters of these gear and ability types keep their base value at every level.
bool IgnoresGrowth(GearType type) {
  return type == GearType::Skill || type == GearType::Trait || type == GearType::Harmonic || type == GearType::Bond;
}
bool IgnoresGrowth(BattleAbilityType type) {
  return type == BattleAbilityType::AutoAttack || type == BattleAbilityType::AutoAttackRanged ||
         type == BattleAbilityType::AutoHeal;
}

std::shared_ptr<DataStructure::GearInstance> CopyOf(const DataStructure::GearInstance& from) {
  return std::make_shared<DataStructure::GearInstance>(from.Clone());
}

}  // namespace

// A null record is replaced by an empty one, so the other methods can dereference mInstance
// without a check.
Gear::Gear(std::shared_ptr<DataStructure::GearInstance> gi)
    : mInstance(gi ? std::move(gi) : std::make_shared<DataStructure::GearInstance>()) {
  Refresh();
}

// The clone keeps the preview's level and quality out of the source's record. Wearer and loadout
// count are not carried over; they start at 0.
Gear::Gear(const Gear& copyFrom, int16_t level, int16_t quality) : mInstance(CopyOf(copyFrom.Instance())) {
  mInstance->mLevel = level;
  mInstance->mQuality = quality;
  Refresh();
}

Gear::Gear(const Gear& copyFrom, int32_t exclusivePawn) : mInstance(CopyOf(copyFrom.Instance())) {
  mInstance->mExclusivePawnID = exclusivePawn;
  Refresh();
}

void Gear::Refresh() {
  mData = GearTable::Get(mInstance->mKind);
  // The quality row is keyed by rarity as well, so the gear row has to be fetched first.
  mQualityData = mData ? GearReinforceTable::Get(mInstance->mQuality, mData->mRarity) : nullptr;
  for (int i = 0; i < kTableAbilities; ++i) mAbilities[i] = mData ? AbilityTable::Get(mData->mAbilityKind[i]) : nullptr;
  // Rolled abilities come from the record, so they are looked up even when the gear row is
  // missing.
  for (int i = 0; i < 3; ++i) mAbilities[kTableAbilities + i] = AbilityTable::Get(mInstance->mRolledAbilities[i]);
}

std::shared_ptr<Pawn> Gear::equipPawn() const {
  if (type() == GearType::Skin || mEquipPawnID == 0) return nullptr;
  return PlayerRoster::current().GetPawn(mEquipPawnID);
}

std::shared_ptr<AbilityTable::Data> Gear::mainAbility() const {
  for (const auto& row : mAbilities)
    if (row) return row;
  return nullptr;
}

int32_t Gear::numRolledAbilities() const {
  return static_cast<int32_t>(std::count_if(mInstance->mRolledAbilities.begin(), mInstance->mRolledAbilities.end(),
                                            [](int32_t kind) { return kind > 0; }));
}

int32_t Gear::factionBoost() const {
  const auto row = StarStoneReinforceTable::Get(quality());
  return row ? row->mHarmonicValue : 0;
}

std::string Gear::name() const {
  std::string text = mData ? Localization::Get(mData->mNameID) : std::string();
  if (!text.empty()) return text;
  std::string fallback(1, 'G');  // appended: g++ 12 at -O3 warns falsely on "G" + string
  fallback += std::to_string(kind());
  return fallback;
}

std::string Gear::fullname() const { return GearHelper::GetFullName(kind()); }

std::string Gear::desc() const {
  std::string text = mData ? Localization::Get(mData->mDescID) : std::string();
  return text.empty() ? "缺少描述" : text;
}

int32_t Gear::maxQuality() const { return mData ? GearReinforceTable::MaxQualityAtRarity(mData->mRarity) : 0; }

int32_t Gear::resNextQuality() const {
  // Without a gear row maxQuality is 0, so any quality from 0 up already counts as the top.
  if (isMaxQuality() || !mData) return 0;
  const auto next = GearReinforceTable::Get(static_cast<int16_t>(quality() + 1), mData->mRarity);
  return next ? next->mRequireExp - experience() : 0;
}

void Gear::AddEquipLoadout(int32_t pawnID) {
  if (pawnID == mEquipPawnID) {
    ++mNumEquipLoadout;
  } else {
    // A different hero takes over at once and the count restarts at 1; later removals for the
    // previous hero no longer match and are ignored.
    mEquipPawnID = pawnID;
    mNumEquipLoadout = 1;
  }
  if (type() == GearType::Skill) mInstance->mExclusivePawnID = pawnID;
}

void Gear::RemoveEquipLoadout(int32_t pawnID) {
  if (pawnID != mEquipPawnID) return;
  // The wearer is forgotten only with the last hold: after two adds, the first removal leaves the
  // count at 1 and the wearer in place.
  if (--mNumEquipLoadout <= 0) mEquipPawnID = 0;
  if (type() == GearType::Skill) mInstance->mExclusivePawnID = 0;
}

// The rules are tried in order and the first that applies decides: rolled deviation, growth group,
// fixed types, then the formula of the gear type.
float Gear::GetParameter(int32_t abilityIndex, int32_t parameterIndex, int32_t levelOffset) const {
  if (abilityIndex < 0 || abilityIndex >= kAbilitySlots || parameterIndex < 0 || parameterIndex >= 3 ||
      !mAbilities[abilityIndex]) {
    Log::Warning("GetParameter: gear kind {0} has no parameter {1} in ability slot {2}", kind(), parameterIndex,
                 abilityIndex);
    return 0.0f;
  }
  const auto& row = mAbilities[abilityIndex];
  const float base = row->mParameterBaseValue[parameterIndex];
  const int32_t levelInt = level() + levelOffset;
  const auto L = static_cast<float>(levelInt);
  const auto Q = static_cast<float>(quality());
  const GearType gearType = type();

  // A rolled slot adds its own deviation to the base, whatever the level, quality or levelOffset:
  // slot 6, parameter 2 uses mParameterDeviation[1][2].
  if (abilityIndex >= kTableAbilities)
    return base + mInstance->mParameterDeviation[abilityIndex - kTableAbilities][parameterIndex];
  if (row->mGrowthGroup != 0) {
    const bool byQuality = gearType == GearType::Weapon || gearType == GearType::Armor;
    // For weapons and armour levelOffset shifts the quality, not the level: quality 3 with offset
    // 1 looks up index 4.
    const int32_t index = byQuality ? quality() + levelOffset : levelInt;
    // Without this check a talent at level 0 would still start from its base value.
    if (gearType == GearType::Talent && levelInt == 0) return 0.0f;
    return base + base * GrowthGroupTable::GetScale(row->mGrowthGroup, index);
  }
  // Tested after the growth group, so a row that has a group scales even for these types.
  if (IgnoresGrowth(gearType) || IgnoresGrowth(row->mType)) return base;
  switch (gearType) {
    case GearType::Gem:
      // Each level above 1 and each quality step adds a tenth of the base: base 100 at level 3,
      // quality 2 gives 100 + 20 + 20 = 140.
      return base + base * (L - 1.0f) * 0.1f + base * Q * 0.1f;
    case GearType::Talent:
      return base * L;
    case GearType::Skin: {
      const auto skin = SkinReinforceTable::Get(kind(), quality());
      return skin ? base + base * skin->mScale : base;
    }
    case GearType::Suit:
      return base;
    default: {
      // The quality scale multiplies the value already grown by level: base 100 at level 11 gives
      // 161.2, and a scale of 0.5 raises it to 241.8.
      const float v = base + base * (L - 1.0f) * 0.0612f;
      const float s = mQualityData ? mQualityData->mScale : 0.0f;
      return v + v * s;
    }
  }
}

// The id and kind stay as they are. Refresh must follow the copies, because quality and rolled
// abilities select the cached rows.
void Gear::UpdateValue(const DataStructure::GearInstance& gi) {
  mInstance->mQuality = gi.mQuality;
  mInstance->mLevel = gi.mLevel;
  mInstance->mExperience = gi.mExperience;
  mInstance->mExclusivePawnID = gi.mExclusivePawnID;
  mInstance->mRolledAbilities = gi.mRolledAbilities;
  mInstance->mParameterDeviation = gi.mParameterDeviation;
  Refresh();
  mChanged = true;
}

// Reading clears the mark, so several updates between two calls are reported once, and only to the
// first caller.
bool Gear::ChangeCheck() {
  const bool changed = mChanged;
  mChanged = false;
  return changed;
}

bool Gear::ReinforceAvailable() const {
  if (!AllowReinforce(type())) return false;
  const auto next = GearReinforceTable::Get(static_cast<int16_t>(quality() + 1), rarity());
  if (!next || next->mMinRarity > rarity()) return false;
  const auto* account = PlayerRoster::current().accountInfo();
  if (!account || account->mMoney[0] < next->mMoneyPrice) return false;
  int32_t fodder = 0;
  for (const auto& other : PlayerRoster::current().gears()) {
    // The gear itself never counts as its own fodder.
    if (!other || other->id() == id() || !AllowReinforce(other->type())) continue;
    if (other->rarity() == rarity() && other->quality() < 1 && !other->equipPawn()) ++fodder;
  }
  return fodder >= next->mMaterialCount;
}

}  // namespace Wrapper
