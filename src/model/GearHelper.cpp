#include "model/GearHelper.h"

#include "core/Localization.h"
#include "core/TextFormat.h"
#include "model/GearInstance.h"
#include "model/GearView.h"
#include "model/PawnHelper.h"
#include "tables/BattleAbilityType.h"
#include "tables/BattleEffectType.h"
#include "tables/GearTable.h"
#include "tables/GearVariantTable.h"

namespace {

using E = BattleEffectType;

// The attribute field an Up / Down effect pair moves; null for effects with no flat column.
float* FlatField(DataStructure::BattleAttributes& a, E type, float& sign) {
  sign = 1.0f;
  switch (type) {
    case E::VitalityDown: sign = -1.0f; [[fallthrough]];
    case E::VitalityUp: return &a.mVitality;
    case E::StrengthDown: sign = -1.0f; [[fallthrough]];
    case E::StrengthUp: return &a.mStrength;
    case E::DexterityDown: sign = -1.0f; [[fallthrough]];
    case E::DexterityUp: return &a.mDexterity;
    case E::WisdomDown: sign = -1.0f; [[fallthrough]];
    case E::WisdomUp: return &a.mWisdom;
    case E::HpDown: sign = -1.0f; [[fallthrough]];
    case E::HpUp: return &a.mMaxHitpoints;
    case E::MinAttackDown: sign = -1.0f; [[fallthrough]];
    case E::MinAttackUp: return &a.mMinAttack;
    case E::MaxAttackDown: sign = -1.0f; [[fallthrough]];
    case E::MaxAttackUp: return &a.mMaxAttack;
    case E::DefenseDown: sign = -1.0f; [[fallthrough]];
    case E::DefenseUp: return &a.mDefense;
    case E::ResistanceDown: sign = -1.0f; [[fallthrough]];
    case E::ResistanceUp: return &a.mResistance;
    case E::AccuracyDown: sign = -1.0f; [[fallthrough]];
    case E::AccuracyUp: return &a.mAccuracy;
    case E::EvasionDown: sign = -1.0f; [[fallthrough]];
    case E::EvasionUp: return &a.mEvasion;
    case E::CriticalRateDown: sign = -1.0f; [[fallthrough]];
    case E::CriticalRateUp: return &a.mCriticalRate;
    case E::CriticalDamageRateDown: sign = -1.0f; [[fallthrough]];
    case E::CriticalDamageRateUp: return &a.mCriticalDamageRate;
    case E::BlockRateDown: sign = -1.0f; [[fallthrough]];
    case E::BlockRateUp: return &a.mBlockRate;
    case E::BlockDamageRateDown: sign = -1.0f; [[fallthrough]];
    case E::BlockDamageRateUp: return &a.mBlockDamageRate;
    case E::TargetBlockRateReductionDown: sign = -1.0f; [[fallthrough]];
    case E::TargetBlockRateReductionUp: return &a.mTargetBlockRateReduction;
    case E::BlockRateFixedBonusDown: sign = -1.0f; [[fallthrough]];
    case E::BlockRateFixedBonusUp: return &a.mBlockRateFixedBonus;
    case E::AttackerCriticalRateReductionDown: sign = -1.0f; [[fallthrough]];
    case E::AttackerCriticalRateReductionUp: return &a.mAttackerCriticalRateReduction;
    case E::CriticalRateFixedBonusDown: sign = -1.0f; [[fallthrough]];
    case E::CriticalRateFixedBonusUp: return &a.mCriticalRateFixedBonus;
    case E::AggroDown: sign = -1.0f; [[fallthrough]];
    case E::AggroUp: return &a.mAggroDiff;
    case E::HealApplyDown: sign = -1.0f; [[fallthrough]];
    case E::HealApplyUp: return &a.mHealApplyUp;
    case E::HealReceiveDown: sign = -1.0f; [[fallthrough]];
    case E::HealReceiveUp: return &a.mHealReceiveUp;
    case E::MovementSpeedDown: sign = -1.0f; [[fallthrough]];
    case E::MovementSpeedUp: return &a.mMovementSpeedUp;
    case E::UltraChargeSpeedDown: sign = -1.0f; [[fallthrough]];
    case E::UltraChargeSpeedUp: return &a.mUltraChargeSpeedUp;
    case E::UltraAmplifyDown: sign = -1.0f; [[fallthrough]];
    case E::UltraAmplifyUp: return &a.mUltraAmplifier;
    case E::UltraRequireDown: return &a.mUltraRequireDown;
    default: return nullptr;
  }
}

// The modifier field of an effect with one field; the attack pairs are handled apart.
float* ModField(DataStructure::BattleAttributeModifier& m, E type, float& sign) {
  sign = 1.0f;
  switch (type) {
    case E::VitalityDown: sign = -1.0f; [[fallthrough]];
    case E::VitalityUp: return &m.mVitalityMod;
    case E::StrengthDown: sign = -1.0f; [[fallthrough]];
    case E::StrengthUp: return &m.mStrengthMod;
    case E::DexterityDown: sign = -1.0f; [[fallthrough]];
    case E::DexterityUp: return &m.mDexterityMod;
    case E::WisdomDown: sign = -1.0f; [[fallthrough]];
    case E::WisdomUp: return &m.mWisdomMod;
    case E::HpDown: sign = -1.0f; [[fallthrough]];
    case E::HpUp: return &m.mHPMod;
    case E::MinAttackDown: sign = -1.0f; [[fallthrough]];
    case E::MinAttackUp: return &m.mMinAttackMod;
    case E::MaxAttackDown: sign = -1.0f; [[fallthrough]];
    case E::MaxAttackUp: return &m.mMaxAttackMod;
    case E::DefenseDown: sign = -1.0f; [[fallthrough]];
    case E::DefenseUp: return &m.mDefenseMod;
    case E::ResistanceDown: sign = -1.0f; [[fallthrough]];
    case E::ResistanceUp: return &m.mResistanceMod;
    case E::AccuracyDown: sign = -1.0f; [[fallthrough]];
    case E::AccuracyUp: return &m.mAccuracyMod;
    case E::EvasionDown: sign = -1.0f; [[fallthrough]];
    case E::EvasionUp: return &m.mEvasionMod;
    case E::CriticalRateDown: sign = -1.0f; [[fallthrough]];
    case E::CriticalRateUp: return &m.mCriticalRateMod;
    case E::CriticalDamageRateDown: sign = -1.0f; [[fallthrough]];
    case E::CriticalDamageRateUp: return &m.mCriticalDamageRateMod;
    case E::BlockRateDown: sign = -1.0f; [[fallthrough]];
    case E::BlockRateUp: return &m.mBlockRateMod;
    case E::BlockDamageRateDown: sign = -1.0f; [[fallthrough]];
    case E::BlockDamageRateUp: return &m.mBlockDamageRateMod;
    case E::MaxAttackDownByPercentageOfGap: sign = -1.0f; [[fallthrough]];
    case E::MinAttackUpByPercentageOfGap: return &m.mAttackGapMod;
    case E::TargetBlockRateReductionDown: sign = -1.0f; [[fallthrough]];
    case E::TargetBlockRateReductionUp: return &m.mTargetBlockRateReductionMod;
    case E::BlockRateFixedBonusDown: sign = -1.0f; [[fallthrough]];
    case E::BlockRateFixedBonusUp: return &m.mBlockRateFixedBonusMod;
    case E::AttackerCriticalRateReductionDown: sign = -1.0f; [[fallthrough]];
    case E::AttackerCriticalRateReductionUp: return &m.mAttackerCriticalRateReductionMod;
    case E::CriticalRateFixedBonusDown: sign = -1.0f; [[fallthrough]];
    case E::CriticalRateFixedBonusUp: return &m.mCriticalRateFixedBonusMod;
    case E::HealApplyDown: sign = -1.0f; [[fallthrough]];
    case E::HealApplyUp: return &m.mHealApplyMod;
    case E::HealReceiveDown: sign = -1.0f; [[fallthrough]];
    case E::HealReceiveUp: return &m.mHealReceiveMod;
    case E::DamageTakingPhysicalDown: return &m.mDamageTakingPhysicalDnMod;
    case E::DamageTakingPhysicalUp: return &m.mDamageTakingPhysicalUpMod;
    case E::DamageTakingMagicalDown: return &m.mDamageTakingMagicalDnMod;
    case E::DamageTakingMagicalUp: return &m.mDamageTakingMagicalUpMod;
    case E::DamageMakingUp: return &m.mDamageMakingUpMod;
    case E::DamageMakingDown: return &m.mDamageMakingDnMod;
    case E::DamageTakingDown: return &m.mDamageTakingDnMod;
    case E::DamageTakingUp: return &m.mDamageTakingUpMod;
    case E::MovementSpeedDown: sign = -1.0f; [[fallthrough]];
    case E::MovementSpeedUp: return &m.mMovementSpeedMod;
    case E::AutoAttackSpeedDown: sign = -1.0f; [[fallthrough]];
    case E::AutoAttackSpeedUp: return &m.mAutoAttackSpeedMod;
    case E::UltraChargeSpeedDown: sign = -1.0f; [[fallthrough]];
    case E::UltraChargeSpeedUp: return &m.mUltraChargeSpeedMod;
    case E::UltraAmplifyDown: sign = -1.0f; [[fallthrough]];
    case E::UltraAmplifyUp: return &m.mUltraAmplifierMod;
    case E::UltraRequireDown: return &m.mUltraRequireMod;
    default: return nullptr;
  }
}

}  // namespace

void GearHelper::ApplyPermanentAttribute(DataStructure::BattleAttributes& a, BattleEffectType type, float value) {
  float sign = 1.0f;
  switch (type) {
    case E::AttackUp:
    case E::AttackDown:
      sign = type == E::AttackUp ? 1.0f : -1.0f;
      a.mMinAttack += sign * value;
      a.mMaxAttack += sign * value;
      return;
    case E::WeaponAttackUp:  // both ends by parameter 0; CalcPermanentAttributes gives the maximum its own
      a.mMinAttack += value;
      a.mMaxAttack += value;
      return;
    default:
      if (float* field = FlatField(a, type, sign)) *field += sign * value;
  }
}

void GearHelper::ApplyPermanentModifier(DataStructure::BattleAttributeModifier& m, BattleEffectType type, float value) {
  float sign = 1.0f;
  switch (type) {
    case E::AttackUp:
    case E::AttackDown:
    case E::WeaponAttackUp:
    case E::WeaponAttackDown:
      sign = type == E::AttackUp || type == E::WeaponAttackUp ? 1.0f : -1.0f;
      m.mMinAttackMod += sign * value;
      m.mMaxAttackMod += sign * value;
      return;
    default:
      if (float* field = ModField(m, type, sign)) *field += sign * value;
  }
}

void GearHelper::CalcPermanentAttributes(const Wrapper::Gear& gear, int32_t pawnFaction) {
  mAttributes.Reset();
  mModifier.Reset();
  for (int i = 0; i < Wrapper::Gear::kAbilitySlots; ++i) {
    const auto& row = gear.abilities()[i];
    if (!row) continue;
    if (pawnFaction != 0 && row->mRequiredFaction != 0 && row->mRequiredFaction != pawnFaction) continue;
    if (gear.type() == GearType::Gem && gear.quality() < row->mUnlockLevelWithStarStone) continue;
    const float p0 = gear.GetParameter(i, 0, 0);
    if (row->mType == BattleAbilityType::PermanentProportionalStat) {
      ApplyPermanentModifier(mModifier, row->mEffectType, p0);
    } else if (row->mType == BattleAbilityType::PermanentBaseStat) {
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
    PawnHelper::ApplySecondaryAttributeModifier(mAttributes, mModifier);
    attributes.CombineWith(mAttributes);
    return;
  }
  attributes.CombineWith(mAttributes);
  mod.CombineWith(mModifier);
}

std::shared_ptr<Wrapper::Gear> GearHelper::CreateWrapper(const DataStructure::GearInstance& gi) {
  if (!GearTable::Contains(gi.mKind)) return nullptr;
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
    const int32_t root = GearVariantTable::GetRootKindWithVariant(kind, variant);
    const auto rootRow = root > 0 ? GearTable::Get(root) : nullptr;
    if (root > 0 && variant > 0 && rootRow) {
      const std::string rootName = Localization::Get(rootRow->mNameID);
      const std::string word = Localization::Get(TextFormat::Format("gear_variant_{0}", variant));
      const SystemLanguage language = Localization::language();
      const bool chinese = language == SystemLanguage::Chinese || language == SystemLanguage::ChineseSimplified ||
                           language == SystemLanguage::ChineseTraditional;
      return chinese ? word + rootName : rootName + word;
    }
  }
  return Localization::Get(row->mNameID);
}
