/*
 * Answers questions about battle effect types, such as their sign, group, merging, stack limit and
 * reverse, and a few about abilities, damage flags and weapons. The tables are folded at compile
 * time into two arrays indexed by type number: one of property bits, one of reverse types. The
 * Effect queries then read these arrays behind a range check; only IsFixedDuration searches its
 * own table. A change to a table usually needs the matching count in the static_asserts changed
 * too.
 */
#include "battle/BattleHelper.h"

#include <array>
#include <cstddef>
#include <utility>

#include "battle/BattleDamage.h"

namespace {

using T = BattleEffectType;

// ---- The classification tables ----

constexpr std::array FixedValueBattleEffects{
    T::Unused_0,   T::Burn,           T::ReverseBurn,    T::Stun,    T::AggroOverride,
    T::Invincible, T::IgnorePositive, T::IgnoreNegative, T::Silence,
};

constexpr std::array NonAccumulateBattleEffects{T::Stun, T::Burn, T::ReverseBurn};

// Type and duration in seconds. This table stays out of the lookup because a property bit cannot
// hold the number.
constexpr std::array<std::pair<T, float>, 1> FixedDurationEffects{{{T::Stun, 3.0f}}};

constexpr std::array PositiveBattleEffects{
    T::VitalityUp,
    T::StrengthUp,
    T::DexterityUp,
    T::WisdomUp,
    T::HpUp,
    T::AttackUp,
    T::WeaponAttackUp,
    T::MinAttackUp,
    T::MaxAttackUp,
    T::DefenseUp,
    T::ResistanceUp,
    T::AccuracyUp,
    T::EvasionUp,
    T::CriticalRateUp,
    T::CriticalDamageRateUp,
    T::BlockRateUp,
    T::BlockDamageRateUp,
    T::SuperChargeGainUp,
    T::HealApplyUp,
    T::HealReceiveUp,
    T::DamageMakingUp,
    T::DamageTakingPhysicalDown,
    T::DamageTakingMagicalDown,
    T::DamageTakingDown,
    T::AutoAttackSpeedUp,
    T::MovementSpeedUp,
    T::HealOverTime,
    T::UltraChargeOverTime,
    T::DefenseUpByValue,
    T::AccuracyUpByValue,
    T::AttackUpByValue,
    T::EvasionUpByValue,
    T::ReversePoison,
    T::ReverseBurn,
    T::BlockRateFixedBonusUp,
    T::TargetBlockRateReductionUp,
    T::CriticalRateFixedBonusUp,
    T::AttackerCriticalRateReductionUp,
    T::Hemophagia,
    T::UltraRequireDown,
};

// The negative types outside the three negative groups below, which are negative too.
constexpr std::array OtherNegativeBattleEffects{
    T::VitalityDown,
    T::StrengthDown,
    T::DexterityDown,
    T::WisdomDown,
    T::Unused_0,
    T::AttackDownByValue,
    T::BlockRateFixedBonusDown,
    T::TargetBlockRateReductionDown,
    T::CriticalRateFixedBonusDown,
    T::AttackerCriticalRateReductionDown,
};

// Every positive and every negative type merges except these.
constexpr std::array NonMergeableBattleEffects{
    T::MovementSpeedDown, T::AutoAttackSpeedDown, T::Stun, T::Burn, T::StopUltraCharge, T::HealBlock, T::ReverseBurn,
};

constexpr float kUnlimited = BattleHelper::Effect::PositiveStackLimit;
constexpr float kOnce = BattleHelper::Effect::NegativeStackLimit;
// The limit is set here and does not follow from the sign: DamageTakingDown counts as positive yet
// has the limit kOnce, while DamageTakingUp is negative and has kUnlimited. Only the kOnce rows
// leave a mark in the lookup. A type that is not listed, such as Poison, gets the same answer as a
// kUnlimited row.
constexpr std::array<std::pair<T, float>, 40> StackLimit{{
    {T::DamageTakingDown, kOnce},
    {T::DamageTakingPhysicalDown, kOnce},
    {T::DamageTakingMagicalDown, kOnce},
    {T::AttackDown, kOnce},
    {T::MinAttackDown, kOnce},
    {T::MaxAttackDown, kOnce},
    {T::DefenseDown, kOnce},
    {T::ResistanceDown, kOnce},
    {T::AccuracyDown, kOnce},
    {T::EvasionDown, kOnce},
    {T::CriticalRateDown, kOnce},
    {T::CriticalDamageRateDown, kOnce},
    {T::BlockRateDown, kOnce},
    {T::BlockDamageRateDown, kOnce},
    {T::SuperChargeGainDown, kOnce},
    {T::HealApplyDown, kOnce},
    {T::HealReceiveDown, kOnce},
    {T::DamageMakingDown, kOnce},
    {T::AutoAttackSpeedDown, kOnce},
    {T::MovementSpeedDown, kOnce},
    {T::AttackUp, kUnlimited},
    {T::MinAttackUp, kUnlimited},
    {T::MaxAttackUp, kUnlimited},
    {T::DefenseUp, kUnlimited},
    {T::ResistanceUp, kUnlimited},
    {T::AccuracyUp, kUnlimited},
    {T::EvasionUp, kUnlimited},
    {T::CriticalRateUp, kUnlimited},
    {T::CriticalDamageRateUp, kUnlimited},
    {T::BlockRateUp, kUnlimited},
    {T::BlockDamageRateUp, kUnlimited},
    {T::SuperChargeGainUp, kUnlimited},
    {T::HealApplyUp, kUnlimited},
    {T::HealReceiveUp, kUnlimited},
    {T::DamageMakingUp, kUnlimited},
    {T::AutoAttackSpeedUp, kUnlimited},
    {T::MovementSpeedUp, kUnlimited},
    {T::DamageTakingUp, kUnlimited},
    {T::DamageTakingPhysicalUp, kUnlimited},
    {T::DamageTakingMagicalUp, kUnlimited},
}};

// Harmful side -> beneficial side; one way only.
constexpr std::array<std::pair<T, T>, 24> ReverseBattleEffectMap{{
    {T::AttackDown, T::AttackUp},
    {T::DefenseDown, T::DefenseUp},
    {T::ResistanceDown, T::ResistanceUp},
    {T::AccuracyDown, T::AccuracyUp},
    {T::EvasionDown, T::EvasionUp},
    {T::CriticalRateDown, T::CriticalRateUp},
    {T::CriticalDamageRateDown, T::CriticalDamageRateUp},
    {T::BlockRateDown, T::BlockRateUp},
    {T::BlockDamageRateDown, T::BlockDamageRateUp},
    {T::UltraChargeSpeedDown, T::UltraChargeSpeedUp},
    {T::HealApplyDown, T::HealApplyUp},
    {T::HealReceiveDown, T::HealReceiveUp},
    {T::DamageTakingUp, T::DamageTakingDown},
    {T::DamageTakingPhysicalUp, T::DamageTakingPhysicalDown},
    {T::DamageTakingMagicalUp, T::DamageTakingMagicalDown},
    {T::DamageMakingDown, T::DamageMakingUp},
    {T::AutoAttackSpeedDown, T::AutoAttackSpeedUp},
    {T::MovementSpeedDown, T::MovementSpeedUp},
    {T::Poison, T::ReversePoison},
    {T::Burn, T::ReverseBurn},
    {T::TargetBlockRateReductionDown, T::TargetBlockRateReductionUp},
    {T::AttackerCriticalRateReductionDown, T::AttackerCriticalRateReductionUp},
    {T::BlockRateFixedBonusDown, T::BlockRateFixedBonusUp},
    {T::CriticalRateFixedBonusDown, T::CriticalRateFixedBonusUp},
}};

// NegativeBattleEffectGroup 1 to 3.
constexpr std::array NegativeGroup1{
    T::HpDown,
    T::AttackDown,
    T::WeaponAttackDown,
    T::MinAttackDown,
    T::MaxAttackDown,
    T::DefenseDown,
    T::ResistanceDown,
    T::AccuracyDown,
    T::EvasionDown,
    T::CriticalRateDown,
    T::CriticalDamageRateDown,
    T::BlockRateDown,
    T::BlockDamageRateDown,
    T::SuperChargeGainDown,
    T::HealApplyDown,
    T::HealReceiveDown,
    T::DamageTakingPhysicalUp,
    T::DamageTakingMagicalUp,
    T::DamageMakingDown,
    T::DamageTakingUp,
    T::AutoAttackSpeedDown,
    T::MovementSpeedDown,
};
// Being in a group is also what makes these types negative. One taken out of its group must go
// into OtherNegativeBattleEffects to stay negative.
constexpr std::array NegativeGroup2{T::Poison, T::Burn};
constexpr std::array NegativeGroup3{T::Stun, T::StopUltraCharge, T::HealBlock, T::Silence};

// The types whose merged value stays at or below 0.99: every even type from 2 to 28,
// then 32 and 34 (BlockRateDown, 30, is not capped), then the reductions of 1101-1113.
constexpr std::array CappedMergeBattleEffects{
    T::VitalityDown,
    T::StrengthDown,
    T::DexterityDown,
    T::WisdomDown,
    T::HpDown,
    T::WeaponAttackDown,
    T::MinAttackDown,
    T::MaxAttackDown,
    T::DefenseDown,
    T::ResistanceDown,
    T::AccuracyDown,
    T::EvasionDown,
    T::CriticalRateDown,
    T::CriticalDamageRateDown,
    T::BlockDamageRateDown,
    T::AttackDown,
    T::SuperChargeGainDown,
    T::HealApplyDown,
    T::HealReceiveDown,
    T::DamageTakingPhysicalDown,
    T::DamageTakingMagicalDown,
    T::DamageMakingDown,
    T::DamageTakingDown,
};

// ---- One dense lookup by type number, built from the tables at compile time ----

constexpr int32_t kLargestType = static_cast<int32_t>(T::ReverseBurn);

// Each type's properties are combined in one uint16_t, so a new bit must not go above 1 << 15.
enum Bit : uint16_t {
  kFixedValue = 1 << 0,
  kNonAccumulate = 1 << 1,
  kPositive = 1 << 2,
  kNegative = 1 << 3,
  kMergeable = 1 << 4,
  kStackLimitOne = 1 << 5,
  kCappedMerge = 1 << 6,
  kGroup1 = 1 << 7,
  kGroup2 = 1 << 8,
  kGroup3 = 1 << 9,
};

// Both arrays start zeroed: no properties and a reverse of value 0. Their size follows
// kLargestType, so a new type with a higher number needs that constant raised; a table naming such
// a type would index past the end, which does not compile in a constant expression.
struct Lookup {
  std::array<uint16_t, kLargestType + 1> bits{};
  std::array<T, kLargestType + 1> reverse{};
};

// The order of steps matters. Mergeable is derived from the sign bits, so all positive and
// negative tables must be marked first, and the exceptions are cleared last, or the derivation
// would set them again. Stun, for example, gets kNegative from group 3, then kMergeable, then
// loses kMergeable.
constexpr Lookup BuildLookup() {
  Lookup lookup;
  const auto mark = [&lookup](const auto& table, uint16_t bit) {
    for (T type : table) lookup.bits[static_cast<std::size_t>(type)] |= bit;
  };
  mark(FixedValueBattleEffects, kFixedValue);
  mark(NonAccumulateBattleEffects, kNonAccumulate);
  mark(PositiveBattleEffects, kPositive);
  mark(OtherNegativeBattleEffects, kNegative);
  mark(CappedMergeBattleEffects, kCappedMerge);
  mark(NegativeGroup1, kNegative | kGroup1);
  mark(NegativeGroup2, kNegative | kGroup2);
  mark(NegativeGroup3, kNegative | kGroup3);
  for (uint16_t& bits : lookup.bits) {
    if ((bits & (kPositive | kNegative)) != 0) bits |= kMergeable;
  }
  for (T type : NonMergeableBattleEffects) lookup.bits[static_cast<std::size_t>(type)] &= ~kMergeable;
  for (const auto& [type, limit] : StackLimit) {
    if (limit == BattleHelper::Effect::NegativeStackLimit)
      lookup.bits[static_cast<std::size_t>(type)] |= kStackLimitOne;
  }
  for (const auto& [harmful, beneficial] : ReverseBattleEffectMap)
    lookup.reverse[static_cast<std::size_t>(harmful)] = beneficial;
  return lookup;
}

constexpr Lookup kLookup = BuildLookup();

// Counts types with at least one of the given bits, so a type listed twice counts once and the
// total falls short of the table's size.
constexpr int Count(uint16_t bit) {
  int count = 0;
  for (uint16_t bits : kLookup.bits) count += (bits & bit) != 0 ? 1 : 0;
  return count;
}

// The tables hold no duplicate, the two signs never meet, and the derived merge set
// has the size it is documented with.
static_assert(Count(kFixedValue) == 9 && Count(kNonAccumulate) == 3);
// The 38 negatives are 10 others plus groups of 22, 2 and 4, so no type sits in two of these
// tables. As 40 + 38 = 78, none is both positive and negative.
static_assert(Count(kPositive) == 40 && Count(kNegative) == 38 && Count(kPositive | kNegative) == 78);
// 71 is the 78 signed types less the 7 that do not merge.
static_assert(Count(kMergeable) == 71 && Count(kStackLimitOne) == 20 && Count(kCappedMerge) == 23);
static_assert(Count(kGroup1) == 22 && Count(kGroup2) == 2 && Count(kGroup3) == 4);

// A number outside the arrays, negative ones included, yields no bits. Such a type is neither
// positive nor negative, does not merge and has no cap.
uint16_t BitsOf(T type) {
  const auto index = static_cast<int32_t>(type);
  return index >= 0 && index <= kLargestType ? kLookup.bits[static_cast<std::size_t>(index)] : 0;
}

// Given several bits, this is true when any one of them is set.
bool Has(T type, uint16_t bit) { return (BitsOf(type) & bit) != 0; }

}  // namespace

bool BattleHelper::IsAutoAbility(BattleAbilityType type) {
  return type == BattleAbilityType::AutoAttack || type == BattleAbilityType::AutoAttackRanged ||
         type == BattleAbilityType::AutoHeal;
}

// Only the two flags count, not the amount: a hit that was neither dodged nor immune is effective
// even if its damage is 0.
bool BattleHelper::IsEffectiveDamage(const DataStructure::BattleDamage& damage) {
  return (damage.mDamageFlag & (DamageFlag::Dodged | DamageFlag::Immune)) == DamageFlag::None;
}

bool BattleHelper::IsRangedWeapon(int32_t subType) {
  const auto type = static_cast<WeaponType>(subType);
  return type == WeaponType::Bow || type == WeaponType::Rod || type == WeaponType::Orb;
}

bool BattleHelper::Effect::IsFixedValue(BattleEffectType type) { return Has(type, kFixedValue); }
bool BattleHelper::Effect::IsNonAccumulate(BattleEffectType type) { return Has(type, kNonAccumulate); }

// Writes duration in both cases: 3 seconds for Stun, 0 for every other type. A caller's earlier
// value is lost even when the answer is false.
bool BattleHelper::Effect::IsFixedDuration(BattleEffectType type, float& duration) {
  for (const auto& [fixed, seconds] : FixedDurationEffects) {
    if (fixed == type) {
      duration = seconds;
      return true;
    }
  }
  duration = 0.0f;
  return false;
}

bool BattleHelper::Effect::IsPositive(BattleEffectType type) { return Has(type, kPositive); }
bool BattleHelper::Effect::IsNegative(BattleEffectType type) { return Has(type, kNegative); }
// False also for types without a sign, such as Invincible or AggroOverride, since merging is
// derived from being positive or negative.
bool BattleHelper::Effect::IsMergeable(BattleEffectType type) { return Has(type, kMergeable); }

float BattleHelper::Effect::MergeEffectValue(BattleEffectType type, float value1, float value2) {
  const float merged = value1 + value2;
  return Has(type, kCappedMerge) && merged > CappedMergeValue ? CappedMergeValue : merged;
}

float BattleHelper::Effect::GetStackLimit(BattleEffectType type) {
  return Has(type, kStackLimitOne) ? NegativeStackLimit : PositiveStackLimit;
}

// Works from the harmful side only: AttackDown gives AttackUp, but AttackUp does not give
// AttackDown.
BattleEffectType BattleHelper::Effect::GetReverseEffect(BattleEffectType type) {
  const auto index = static_cast<int32_t>(type);
  return index >= 0 && index <= kLargestType ? kLookup.reverse[static_cast<std::size_t>(index)] : T::Nothing;
}

bool BattleHelper::Effect::IsSameEffect(BattleEffectType a, BattleEffectType b) {
  // A type without a reverse maps to nothing, so Nothing is never the reverse of one.
  if (a == b) return true;
  // Both directions are tried because the map runs one way. For AttackUp and AttackDown only the
  // second lookup finds the pair, and with the arguments swapped only the first does.
  const BattleEffectType reverseOfA = GetReverseEffect(a);
  const BattleEffectType reverseOfB = GetReverseEffect(b);
  return (reverseOfA != T::Nothing && reverseOfA == b) || (reverseOfB != T::Nothing && reverseOfB == a);
}

// Group 0 stands for every negative type, including those in none of the groups 1 to 3:
// VitalityDown is in group 0 only. Any other group number gives false.
bool BattleHelper::Effect::InNegativeEffectGroup(BattleEffectType type, int32_t group) {
  if (!IsNegative(type)) return false;
  switch (group) {
    case 0:
      return true;
    case 1:
      return Has(type, kGroup1);
    case 2:
      return Has(type, kGroup2);
    case 3:
      return Has(type, kGroup3);
    default:
      return false;
  }
}
