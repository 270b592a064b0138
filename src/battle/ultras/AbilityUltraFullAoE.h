#pragma once
// AbilityUltraFullAoE: a pulse that grows from the caster at the trigger by "speed" up
// to "max_radius" and reaches at most one enemy a frame (also after the caster's death):
// a physical hit of "atk", then an expel of its buffs (a purge for the caster's own
// team). "effect" and "hit_effect" name the bundle and asset of its visuals. Always in
// range.

#include "battle/abilities/BattleAbilityPulseModule.h"
#include "battle/ultras/AbilityUltra.h"

class AbilityUltraFullAoE : public AbilityUltra {
 public:
  AbilityUltraFullAoE();

  bool overrideWeaponRange() const override { return true; }
  bool ignoreRange() const override { return true; }
  void SerializeLine(std::string_view key, const std::vector<std::string_view>& fields) override;
  void OnInit() override;
  void BeginEffectCycle() override {}
  void Prepare() override {}
  void Trigger() override;
  void TickEvenWhenDead(float timeslice) override;
  bool PlaySpecificHitEffect(DataStructure::BattleDamage& damage) override;

  const BattleAbilityPulseModule& pulse() const { return mPulse; }

 protected:
  void ApplyEffectOn(BattlePawn& pawn);

  Formula& mAttack;
  std::shared_ptr<ABM::Request> mEffectAsset;
  std::shared_ptr<ABM::Request> mHitEffectAsset;
  BattleAbilityPulseModule mPulse;
};
