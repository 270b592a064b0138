#pragma once
// AbilityUltraRingPulse: the base of the ring ultras that are always in range: at the
// trigger the class's pulse effect shows at the caster's feet and the ring starts; the
// class acts on each unit the ring reaches and may show its reach effect at that unit's
// chest.

#include "battle/ultras/AbilityUltraFeetPulse.h"
#include "battle/ultras/AbilityUltraPulsing.h"

class AbilityUltraRingPulse : public AbilityUltraFeetPulse<AbilityUltraPulsing> {
 public:
  void Warmup() override;
  void Trigger() override;

 protected:
  AbilityUltraRingPulse(const SlowMotion& slowMotion, const char* pulseEffect, const char* reachEffect);

  // The reach effect at the unit's chest socket pose for 1.5 s.
  void ShowReach(BattlePawn& pawn) const;

  std::shared_ptr<ABM::Request> mEffectAsset;

 private:
  const char* mReachEffect;
};
