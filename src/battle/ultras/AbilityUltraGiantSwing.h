#pragma once
// AbilityUltraGiantSwing: a contact sweep of a cone in front of the caster. The cone's
// direction is fixed at activation toward the target; its reach is "radius" (plus each
// enemy's model radius) and its opening "angle" degrees (in line only without one).
// Enemies are caught at the trigger and hit 0.2 s later while they live.

#include <glm/vec3.hpp>

#include "battle/ultras/AbilityUltra.h"

class AbilityUltraGiantSwing : public AbilityUltra {
 public:
  static constexpr float kDamageDelay = 0.2f;
  static constexpr float kRangeMargin = 3.0f;  // the AI's reach is "radius" less this

  AbilityUltraGiantSwing();

  bool overrideWeaponRange() const override { return true; }
  float minRange() const override { return 0.0f; }
  float maxRange() const override;
  void SerializeLine(std::string_view key, const std::vector<std::string_view>& fields) override;
  void Warmup() override;
  void Begin() override;
  void BeginEffectCycle() override;
  void Trigger() override;
  void OnPostDealDamage(DataStructure::BattleDamage& damage) override;
  bool CanStackFurtherOn(const BattlePawn& pawn) const override;

  float dotAngle() const { return mDotAngle; }
  const glm::vec3& direction() const { return mDirection; }

 protected:
  void DamageStep();

  Formula& mRadius;
  Formula& mAttackRatio;
  float mDotAngle = 1.0f;  // cosine of half the cone's opening
  std::shared_ptr<ABM::Request> mWarningEffectAsset;
  std::shared_ptr<ABM::Request> mSwingEffectAsset;
  std::shared_ptr<ABM::Request> mHitEffectAsset;
  std::shared_ptr<ABM::Request> mSfxAsset;
  glm::vec3 mDirection{0.0f};
  std::vector<Ref<BattlePawn>> mCaughtEnemies;
};
