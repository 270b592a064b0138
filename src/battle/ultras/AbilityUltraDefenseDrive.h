#pragma once
// AbilityUltraDefenseDrive: for "duration" seconds every enemy in reach is drawn onto
// the caster with a taunt of priority 10, stronger than the ordinary taunts, and the
// caster's charge gain pauses. On any frame in which the living caster cannot move
// (stunned, for example) the taunts it placed are deleted, its aura leaves and its
// charge gain resumes. "def" and "res" are only shown in descriptions. Cast within 20
// units; the aura shows from 0.1 s before the trigger; team 1 slows the game for 1.2 s
// at 0.5 from 0.05 s before the trigger.

#include <vector>

#include "battle/pawn/BattlePawn.h"
#include "battle/ultras/AbilityUltraDrive.h"

class AbilityUltraDefenseDrive : public AbilityUltraDrive {
 public:
  static constexpr float kMaxRange = 20.0f;
  static constexpr int32_t kAggroPriority = 10;

  AbilityUltraDefenseDrive();

  bool overrideWeaponRange() const override { return true; }
  float maxRange() const override { return kMaxRange; }
  int32_t aggroOverridePriority() const override { return kAggroPriority; }
  void Tick(float timeslice) override;
  void Trigger() override;

  size_t placedTaunts() const { return mBattleEffects.size(); }

 protected:
  void StartEffect(float duration);
  void EndEffect(bool preemptively);

  Formula& mDefenseBuff;
  Formula& mResistanceBuff;
  Formula& mDuration;
  // Handles: a taunt may end, or its holder leave, before the list is used.
  std::vector<BattlePawn::EffectHandle> mBattleEffects;
};
