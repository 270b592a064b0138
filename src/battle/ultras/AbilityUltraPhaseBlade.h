#pragma once
// AbilityUltraPhaseBlade: ten blades flash on a circle around the caster while it strikes
// "repeats" times every enemy within "range" of its current position with a contact hit
// of "atk", spread over the show (3 s while the blade template is not loaded). Each
// effective hit lowers the victim's defense by "enemy_defense_down" until purged. Fewer
// than one repeat ends the sequence at the trigger.

#include <vector>

#include "battle/abilities/PhaseBladePlayer.h"
#include "battle/ultras/AbilityUltra.h"

class AbilityUltraPhaseBlade : public AbilityUltra {
 public:
  static constexpr float DefaultApplyDuration = 3.0f;
  static constexpr float kBladeCircleRadius = 5.0f;
  static constexpr int32_t kBlades = 10;

  AbilityUltraPhaseBlade();

  bool CanActivate() const override { return AbilityUltra::CanActivate() && !mApplying; }
  void Warmup() override;
  void Trigger() override;
  void TickEvenWhenDead(float timeslice) override;
  void OnPostDealDamage(DataStructure::BattleDamage& damage) override;

  bool applying() const { return mApplying; }
  float applyInterval() const { return mApplyInterval; }
  size_t bladeShows() const { return mEffectPlayers.size(); }

 protected:
  void HitStep();

  Formula& mRange;
  Formula& mAttack;
  Formula& mEnemyDefenseDown;
  Formula& mRepeats;
  std::shared_ptr<ABM::Request> mBladeAsset;
  std::vector<PhaseBladePlayer> mEffectPlayers;
  std::vector<size_t> mRemoveablePlayers;  // indices of finished shows in the current pass
  bool mApplying = false;
  float mApplyTimer = 0.0f;
  float mApplyInterval = 0.0f;
  int32_t mApplyCount = 0;
};
