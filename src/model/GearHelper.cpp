/*
 * Turns a gear's abilities into attribute changes, and also rolls parameter deviations, builds
 * views and composes full names. CalcPermanentAttributes resets the two shared scratch records and
 * sends each usable ability to the flat or the proportional side, where kEffects tells which field
 * moves. ApplyPermanentAttributes runs that calculation and merges the scratch into the hero's
 * totals. Because the scratch is static, a second calculation overwrites the first, so its results
 * have to be used or copied before the next gear is handled.
 */
#include "model/GearHelper.h"

#include "core/Localization.h"
#include "core/TextFormat.h"
#include "model/GearInstance.h"
#include "model/GearView.h"
#include "model/PawnHelper.h"
#include "platform/Random.h"
#include "tables/BattleAbilityType.h"
#include "tables/BattleEffectType.h"
#include "tables/GearTable.h"
#include "tables/GearVariantTable.h"

namespace {

using E = BattleEffectType;
using A = DataStructure::BattleAttributes;
using M = DataStructure::BattleAttributeModifier;

// One line of the effect mapping: the Up code adds, the Down code (Nothing when there
// is none) subtracts; the attribute field a flat ability moves and the modifier field a
// proportional one moves, null where the effect adds nothing there. The attack pairs,
// which move two fields, are handled where they are applied.
struct EffectColumns {
  E mUp;
  E mDown;
  // Pointers to members, so one line of the table works on whichever record the caller passes.
  float A::*mFlat;
  float M::*mMod;
};

// An effect whose Down side has its own field stands as an Up code: DamageTakingDown adds a
// positive amount to mDamageTakingDnMod and leaves mDamageTakingUpMod alone. ColumnsOf takes the
// first matching line, so a code should appear in one line only.
constexpr EffectColumns kEffects[] = {
    {E::VitalityUp, E::VitalityDown, &A::mVitality, &M::mVitalityMod},
    {E::StrengthUp, E::StrengthDown, &A::mStrength, &M::mStrengthMod},
    {E::DexterityUp, E::DexterityDown, &A::mDexterity, &M::mDexterityMod},
    {E::WisdomUp, E::WisdomDown, &A::mWisdom, &M::mWisdomMod},
    {E::HpUp, E::HpDown, &A::mMaxHitpoints, &M::mHPMod},
    {E::MinAttackUp, E::MinAttackDown, &A::mMinAttack, &M::mMinAttackMod},
    {E::MaxAttackUp, E::MaxAttackDown, &A::mMaxAttack, &M::mMaxAttackMod},
    {E::DefenseUp, E::DefenseDown, &A::mDefense, &M::mDefenseMod},
    {E::ResistanceUp, E::ResistanceDown, &A::mResistance, &M::mResistanceMod},
    {E::AccuracyUp, E::AccuracyDown, &A::mAccuracy, &M::mAccuracyMod},
    {E::EvasionUp, E::EvasionDown, &A::mEvasion, &M::mEvasionMod},
    {E::CriticalRateUp, E::CriticalRateDown, &A::mCriticalRate, &M::mCriticalRateMod},
    {E::CriticalDamageRateUp, E::CriticalDamageRateDown, &A::mCriticalDamageRate, &M::mCriticalDamageRateMod},
    {E::BlockRateUp, E::BlockRateDown, &A::mBlockRate, &M::mBlockRateMod},
    {E::BlockDamageRateUp, E::BlockDamageRateDown, &A::mBlockDamageRate, &M::mBlockDamageRateMod},
    {E::MinAttackUpByPercentageOfGap, E::MaxAttackDownByPercentageOfGap, nullptr, &M::mAttackGapMod},
    {E::TargetBlockRateReductionUp, E::TargetBlockRateReductionDown, &A::mTargetBlockRateReduction,
     &M::mTargetBlockRateReductionMod},
    {E::BlockRateFixedBonusUp, E::BlockRateFixedBonusDown, &A::mBlockRateFixedBonus, &M::mBlockRateFixedBonusMod},
    {E::AttackerCriticalRateReductionUp, E::AttackerCriticalRateReductionDown, &A::mAttackerCriticalRateReduction,
     &M::mAttackerCriticalRateReductionMod},
    {E::CriticalRateFixedBonusUp, E::CriticalRateFixedBonusDown, &A::mCriticalRateFixedBonus,
     &M::mCriticalRateFixedBonusMod},
    {E::AggroUp, E::AggroDown, &A::mAggroDiff, nullptr},
    {E::HealApplyUp, E::HealApplyDown, &A::mHealApplyUp, &M::mHealApplyMod},
    {E::HealReceiveUp, E::HealReceiveDown, &A::mHealReceiveUp, &M::mHealReceiveMod},
    {E::DamageTakingPhysicalDown, E::Nothing, nullptr, &M::mDamageTakingPhysicalDnMod},
    {E::DamageTakingPhysicalUp, E::Nothing, nullptr, &M::mDamageTakingPhysicalUpMod},
    {E::DamageTakingMagicalDown, E::Nothing, nullptr, &M::mDamageTakingMagicalDnMod},
    {E::DamageTakingMagicalUp, E::Nothing, nullptr, &M::mDamageTakingMagicalUpMod},
    {E::DamageMakingUp, E::Nothing, nullptr, &M::mDamageMakingUpMod},
    {E::DamageMakingDown, E::Nothing, nullptr, &M::mDamageMakingDnMod},
    {E::DamageTakingDown, E::Nothing, nullptr, &M::mDamageTakingDnMod},
    {E::DamageTakingUp, E::Nothing, nullptr, &M::mDamageTakingUpMod},
    {E::MovementSpeedUp, E::MovementSpeedDown, &A::mMovementSpeedUp, &M::mMovementSpeedMod},
    {E::AutoAttackSpeedUp, E::AutoAttackSpeedDown, nullptr, &M::mAutoAttackSpeedMod},
    {E::UltraChargeSpeedUp, E::UltraChargeSpeedDown, &A::mUltraChargeSpeedUp, &M::mUltraChargeSpeedMod},
    {E::UltraAmplifyUp, E::UltraAmplifyDown, &A::mUltraAmplifier, &M::mUltraAmplifierMod},
    {E::UltraRequireDown, E::Nothing, &A::mUltraRequireDown, &M::mUltraRequireMod},
};

// The line of the effect and the sign it applies with; null for an effect without one.
const EffectColumns* ColumnsOf(E type, float& sign) {
  // Nothing fills mDown in the one-way lines. Without this return it would match the first of
  // them, DamageTakingPhysicalDown, and come back with sign -1.
  if (type == E::Nothing) return nullptr;
  for (const EffectColumns& line : kEffects) {
    if (line.mUp == type || line.mDown == type) {
      sign = line.mUp == type ? 1.0f : -1.0f;
      return &line;
    }
  }
  // sign is left untouched here, so callers must test the pointer before they use it.
  return nullptr;
}

}  // namespace

void GearHelper::ApplyPermanentAttribute(DataStructure::BattleAttributes& a, BattleEffectType type, float value) {
  // Attack moves both ends of the range by the same amount, which a line with one field pointer
  // cannot express. AttackDown with 5 turns 20 to 30 into 15 to 25.
  if (type == E::AttackUp || type == E::AttackDown) {
    const float sign = type == E::AttackUp ? 1.0f : -1.0f;
    a.mMinAttack += sign * value;
    a.mMaxAttack += sign * value;
    return;
  }
  if (type == E::WeaponAttackUp) {  // both ends by this value; CalcPermanentAttributes gives the maximum its own
    a.mMinAttack += value;
    a.mMaxAttack += value;
    return;
  }
  float sign = 1.0f;
  // A line with a null mFlat, such as AutoAttackSpeedUp, is found but changes nothing. DefenseDown
  // with 5 adds -5 to mDefense.
  if (const EffectColumns* line = ColumnsOf(type, sign); line && line->mFlat) a.*(line->mFlat) += sign * value;
}

// Here the weapon attack codes act just like the plain attack codes, both ends taking the same
// proportion. AggroUp and AggroDown have a line without a modifier field and so add nothing.
void GearHelper::ApplyPermanentModifier(DataStructure::BattleAttributeModifier& m, BattleEffectType type, float value) {
  if (type == E::AttackUp || type == E::AttackDown || type == E::WeaponAttackUp || type == E::WeaponAttackDown) {
    const float sign = type == E::AttackUp || type == E::WeaponAttackUp ? 1.0f : -1.0f;
    m.mMinAttackMod += sign * value;
    m.mMaxAttackMod += sign * value;
    return;
  }
  float sign = 1.0f;
  if (const EffectColumns* line = ColumnsOf(type, sign); line && line->mMod) m.*(line->mMod) += sign * value;
}

void GearHelper::CalcPermanentAttributes(const Wrapper::Gear& gear, int32_t pawnFaction) {
  // Both records start from zero for each gear; otherwise the values of the gear calculated before
  // would be counted again.
  mAttributes.Reset();
  mModifier.Reset();
  for (int i = 0; i < Wrapper::Gear::kAbilitySlots; ++i) {
    const auto& row = gear.abilities()[i];
    if (!row) continue;
    // A faction of 0 on either side lets the row through. A row that requires faction 2 is skipped
    // for a hero of faction 1 but kept when pawnFaction is 0.
    if (pawnFaction != 0 && row->mRequiredFaction != 0 && row->mRequiredFaction != pawnFaction) continue;
    // The quality must reach the unlock level: at quality 2 a star stone skips a row that unlocks
    // at 3 and keeps one that unlocks at 2. Other gear types ignore the field.
    if (gear.type() == GearType::Gem && gear.quality() < row->mUnlockLevelWithStarStone) continue;
    const float p0 = gear.GetParameter(i, 0, 0);
    // Only these two permanent types are summed; a row of another type leaves the scratch records
    // as they are.
    if (row->mType == BattleAbilityType::PermanentProportionalStat) {
      ApplyPermanentModifier(mModifier, row->mEffectType, p0);
    } else if (row->mType == BattleAbilityType::PermanentBaseStat) {
      // A weapon's range comes from two parameters. With parameter 0 at 10 and parameter 1 at 18
      // the ends gain 10 and 18, while ApplyPermanentAttribute would add 10 to both.
      if (row->mEffectType == E::WeaponAttackUp) {
        mAttributes.mMinAttack += p0;
        mAttributes.mMaxAttack += gear.GetParameter(i, 1, 0);
      } else {
        ApplyPermanentAttribute(mAttributes, row->mEffectType, p0);
      }
    }
  }
}

void GearHelper::ApplyPermanentAttributes(DataStructure::BattleAttributes& attributes,
                                          DataStructure::BattleAttributeModifier& mod, const Wrapper::Gear& gear,
                                          int32_t pawnFaction) {
  CalcPermanentAttributes(gear, pawnFaction);
  if (gear.type() == GearType::Weapon || gear.type() == GearType::Armor) {
    // The scaling must come before CombineWith: once the values are in the hero's totals, this
    // gear's share can no longer be told from the rest. The return then keeps mModifier out of
    // mod.
    PawnHelper::ApplySecondaryAttributeModifier(mAttributes, mModifier);
    attributes.CombineWith(mAttributes);
    return;
  }
  // For the other types the modifier is handed on unapplied, so that it can act on more than this
  // gear's own values.
  attributes.CombineWith(mAttributes);
  mod.CombineWith(mModifier);
}

void GearHelper::RollGearParameters(DataStructure::GearInstance& gi) {
  for (std::size_t i = 0; i < gi.mRolledAbilities.size(); ++i) {
    const auto row = AbilityTable::Get(gi.mRolledAbilities[i]);
    if (!row) continue;
    for (std::size_t j = 0; j < 3; ++j) {
      // The deviation is in the parameter's own units, not a fraction: bounds of 10 and 14 give d
      // = 4 and a roll between -4 and 4. Equal bounds give d = 0 and no spread.
      const float d = row->mParameterBounds[j][1] - row->mParameterBounds[j][0];
      gi.mParameterDeviation[i][j] = Random::Range(-d, d);
    }
  }
}

std::shared_ptr<Wrapper::Gear> GearHelper::CreateWrapper(const DataStructure::GearInstance& gi) {
  if (!GearTable::Contains(gi.mKind)) return nullptr;
  // The view gets its own copy of the record, so a later change to gi does not show in it, and gi
  // may be a local of the caller, as in the overload below.
  return std::make_shared<Wrapper::Gear>(std::make_shared<DataStructure::GearInstance>(gi));
}

std::shared_ptr<Wrapper::Gear> GearHelper::CreateWrapper(int32_t kind, int16_t level) {
  DataStructure::GearInstance gi;
  gi.mKind = kind;
  gi.mLevel = level;
  return CreateWrapper(gi);
}

std::string GearHelper::GetFullName(int32_t kind) {
  const auto row = GearTable::Get(kind);
  if (!row) return std::string();
  if (row->mType == GearType::Weapon || row->mType == GearType::Armor) {
    int32_t variant = 0;
    // Fills variant as well as returning the root kind. If there is no root, no root row or a
    // variant of 0, the code falls through to the gear's own name.
    const int32_t root = GearVariantTable::GetRootKindWithVariant(kind, variant);
    const auto rootRow = root > 0 ? GearTable::Get(root) : nullptr;
    if (root > 0 && variant > 0 && rootRow) {
      const std::string rootName = Localization::Get(rootRow->mNameID);
      // The variant number is part of the text key: variant 2 looks up gear_variant_2.
      const std::string word = Localization::Get(TextFormat::Format("gear_variant_{0}", variant));
      const SystemLanguage language = Localization::language();
      const bool chinese = language == SystemLanguage::Chinese || language == SystemLanguage::ChineseSimplified ||
                           language == SystemLanguage::ChineseTraditional;
      return chinese ? word + rootName : rootName + word;
    }
  }
  return Localization::Get(row->mNameID);
}
