#pragma once
// AbilityUltraPulsing: the base of the ultras that act through an expanding ring around
// the caster. The ring starts where the subclass's trigger starts it and is stepped
// every frame, also after the caster's death, over the subclass's list of units; each
// unit it reaches once gets ApplyEffectOn. Keys of the parameter text that are not the
// subclass's formulas ("max_radius", "speed") go to the ring.

#include <vector>

#include "battle/abilities/BattleAbilityPulseModule.h"
#include "battle/ultras/AbilityUltra.h"

class AbilityUltraPulsing : public AbilityUltra {
 public:
  using AbilityUltra::AbilityUltra;

  void OnInit() override;
  void TickEvenWhenDead(float timeslice) override;
  void SerializeLine(std::string_view key, const std::vector<std::string_view>& fields) override;

  const BattleAbilityPulseModule& pulse() const { return mPulse; }

 protected:
  // The ring starts at the caster's root position.
  void StartPulse();
  // The units the ring walks: the caster's team or its enemies.
  virtual const std::vector<BattlePawn*>& PulseList() const = 0;
  virtual void ApplyEffectOn(BattlePawn& pawn) = 0;

  BattleAbilityPulseModule mPulse;
};
