#pragma once
// SimpleApplier: instant heals and ultra-charge gains that an ability gives a pawn
// through the registry's shared effect applier. Each does nothing for a dead target.

class BattleAbility;
class BattlePawn;

class SimpleApplier {
 public:
  // Heals by the ability's unit's mean attack x attackRatio (recorded).
  static void HealbyAttackRatio(BattlePawn& target, BattleAbility& ability, float attackRatio);
  // Heals by the target's maximum hit points x percent (recorded).
  static void HealByProportion(BattlePawn& target, BattleAbility& ability, float percent);
  // Adds ultra charge without a visual effect (not recorded).
  static void UltraChargeGain(BattlePawn& target, BattleAbility& ability, float value);
};
