#pragma once
// AbilityUltraBlizzard: a storm fixed at the trigger on the living target's position
// (the caster's without one). Over 3.5 s it strikes "repeats" times every enemy within
// "range" of that spot with a magic hit of "atk"; each effective hit lowers the victim's
// resistance by "enemy_resist_down" until purged. The sequence goes on after the
// caster's death and blocks a new cast while it runs.

#include <glm/vec3.hpp>

#include "battle/ultras/AbilityUltra.h"

class AbilityUltraBlizzard : public AbilityUltra {
 public:
  static constexpr float duration = 3.5f;

  AbilityUltraBlizzard();

  bool hasDuration() const override { return true; }
  bool CanActivate() const override { return AbilityUltra::CanActivate() && !mApplying; }
  void Warmup() override;
  void Trigger() override;
  void TickEvenWhenDead(float timeslice) override;
  void OnPostDealDamage(DataStructure::BattleDamage& damage) override;

  bool applying() const { return mApplying; }
  const glm::vec3& castPosition() const { return mCastPosition; }

 protected:
  glm::vec3 GetCastPostion() const;
  void HitStep();

  Formula& mAttack;
  Formula& mEnemyResistDown;
  Formula& mRepeats;
  Formula& mRange;
  std::shared_ptr<ABM::Request> mEffectAsset;
  glm::vec3 mCastPosition{0.0f};
  bool mApplying = false;
  float mApplyTimer = 0.0f;
  float mApplyInterval = 0.0f;
  int32_t mApplyCount = 0;
};
