#pragma once
// The codes a template ability row names: the trigger's condition, the target
// selector's policy and each effect applier's type. The table stores them as read;
// codes without a class are kept too and refused by the framework when it builds.
//
// Each list below names every code once, with its number: the enumeration and its
// CodeName (the enumerator's name, as the parts print themselves) are both made from it.

#include <cstdint>

// clang-format off
#define TEMPLATE_TRIGGER_CONDITIONS(X) \
  X(None, 0) \
  X(PostBattleBegin, 1) \
  X(EveryNSeconds, 2) \
  X(PreNthAutoAtk, 3) \
  X(PostNthAutoAtk, 4) \
  X(PostUnderDanger, 5) \
  X(PostNthAutoHeal, 6) \
  X(PostCriticalHit, 100) \
  X(PostBlockedHit, 101) \
  X(PostEvadedHit, 102) \
  X(PostAllyAtk, 103) \
  X(PostCriticalHeal, 104) \
  X(PostHitCritical, 200) \
  X(PostHitBlocked, 201) \
  X(PostHitEvaded, 202) \
  X(PostHitByUltra, 203) \
  X(PostHitByAnyoneButSelf, 204) \
  X(PostAtkByEnemy, 205) \
  X(PostKillEnemy, 300) \
  X(PostKilled, 301) \
  X(PostEnemyDeath, 302) \
  X(PostAllyDeath, 303) \
  X(PostUltraChargeAccumulated, 400) \
  X(PreCastUltra, 401) \
  X(PostCastUltra, 402) \
  X(PostUltraDealDmg, 403) \
  X(PostUltraApplyHeal, 404) \
  X(PreTakeDamageCalcAll, 500) \
  X(PreTakeDamageCalcAutoAtk, 501) \
  X(PreTakeDamageCalcUltra, 502) \
  X(PreTakeDamageCalcPhysical, 503) \
  X(PreTakeDamageCalcMagic, 504) \
  X(PreTakeDamageCalcClose, 505) \
  X(PreTakeDamageCalcFarAway, 506) \
  X(PreTakeDeadlyDamageWhenHpIsAbove, 600) \
  X(PreNthDealDamageCalcAutoAtk, 700) \
  X(PreDealDamageCalcUltra, 701) \
  X(PreDealDamageCalcAgainstCertainTarget, 702) \
  X(PreDealDamageCalcAgainstCertainTargetWithUltra, 703) \
  X(PreApplyNegativeEffectAndAccept, 800) \
  X(PreApplyNegativeEffectAndBlock, 801) \
  X(PreApplyPositiveEffect, 802)

#define TEMPLATE_TARGET_POLICIES(X) \
  X(None, 0) \
  X(DamageTarget, 1) \
  X(AllEnemy, 2) \
  X(RandomAmountEnemy, 3) \
  X(EnemyAroundMyself, 4) \
  X(EnemyAroundTarget, 5) \
  X(Self, 6) \
  X(Ally, 7) \
  X(RandomAmountAlly, 8) \
  X(AllyAroundMyself, 9) \
  X(WeakestTeammate, 10) \
  X(DamageInstigator, 11) \
  X(StrongestTeammates, 12) \
  X(WeakestTeammates, 13) \
  X(StrongestEnemies, 14) \
  X(WeakestEnemies, 15) \
  X(HealTarget, 16) \
  X(Teammates, 17) \
  X(TeammatesAroundMyself, 18) \
  X(EnemyFarawayMyself, 19) \
  X(HitpointsMinTeammate, 20)

#define TEMPLATE_APPLIER_TYPES(X) \
  X(None, 0) \
  X(TimedEffect, 1) \
  X(Stun, 2) \
  X(BarrierByAttackRatio, 3) \
  X(InstantaneousEffect, 4) \
  X(Silence, 20) \
  X(Burn, 21) \
  X(Poison, 22) \
  X(AggroOverride, 23) \
  X(PeriodicallyHealByAttackRatio, 40) \
  X(PeriodicallyHealByProportion, 41) \
  X(PeriodicallyUltraChargeGain, 42) \
  X(BuffedWhenHpHigh, 43) \
  X(BuffedWhenHpLow, 44) \
  X(DamageCalcAddFlag, 60) \
  X(DamageCalcIncreaseAttack, 61) \
  X(DamageCalcIncreaseCriticalRate, 62) \
  X(DamageCalcIncreaseCriticalDamageRate, 63) \
  X(DamageCalcIncreaseAccuracy, 64) \
  X(DamageCalcIncreaseDamage, 65) \
  X(DamageCalcIncreaseCriticalRateBonus, 66) \
  X(DamageTakingCalcAddFlag, 80) \
  X(DamageTakingCalcIncreaseEvasion, 81) \
  X(DamageTakingCalcIncreaseBlockRate, 82) \
  X(DamageTakingCalcDecreaseDamage, 83) \
  X(DamageTakingCalcIncreaseBlockRateBonus, 84) \
  X(DoDamage, 100) \
  X(DoDamageWithTargetMaxHp, 101) \
  X(HealWithAutoAtkOrHeal, 102)

#define TEMPLATE_CODE_ENUMERATOR(name, number) name = number,
#define TEMPLATE_CODE_CASE(name, number) case Code::name: return #name;
// CodeName(Enum code): the enumerator's name; "Unknown" for a code outside the enumeration.
#define TEMPLATE_CODE_NAMES(Enum, LIST) \
  constexpr const char* CodeName(Enum code) { \
    using Code = Enum; \
    switch (code) { LIST(TEMPLATE_CODE_CASE) } \
    return "Unknown"; \
  }
// clang-format on

enum class AbilityTriggerCondition : int32_t { TEMPLATE_TRIGGER_CONDITIONS(TEMPLATE_CODE_ENUMERATOR) };
TEMPLATE_CODE_NAMES(AbilityTriggerCondition, TEMPLATE_TRIGGER_CONDITIONS)

enum class AbilityTargetPolicy : int32_t { TEMPLATE_TARGET_POLICIES(TEMPLATE_CODE_ENUMERATOR) };
TEMPLATE_CODE_NAMES(AbilityTargetPolicy, TEMPLATE_TARGET_POLICIES)

enum class AbilityApplierType : int32_t { TEMPLATE_APPLIER_TYPES(TEMPLATE_CODE_ENUMERATOR) };
TEMPLATE_CODE_NAMES(AbilityApplierType, TEMPLATE_APPLIER_TYPES)

#undef TEMPLATE_CODE_NAMES
#undef TEMPLATE_CODE_CASE
#undef TEMPLATE_CODE_ENUMERATOR
