#pragma once
// AbilityUltraVolcano: an eruption at the spot where the living target stood when the
// cast began (the previous spot without one). From the first tick after the trigger it
// strikes every enemy within "radius" (plus the enemy's model radius) of the spot with a
// magic hit of "atk", "repeats" times spread over "duration" seconds; the sequence goes
// on after the caster's death and blocks a new cast while it runs.

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "battle/ultras/AbilityUltra.h"
#include "platform/Ref.h"

class VisualEffectHandler;

class AbilityUltraVolcano : public AbilityUltra {
 public:
  AbilityUltraVolcano();

  bool hasDuration() const override { return true; }
  bool CanActivate() const override { return AbilityUltra::CanActivate() && !mErupting; }
  void Warmup() override;
  void Begin() override;
  void Trigger() override;
  void TickEvenWhenDead(float timeslice) override;
  void OnDeactivate(bool abort) override;

  bool erupting() const { return mErupting; }
  const glm::vec3& position() const { return mPosition; }

 protected:
  void HitStep();
  void DropMarker();

  Formula& mRadius;
  Formula& mAttack;
  Formula& mRepeats;
  Formula& mDuration;
  std::shared_ptr<ABM::Request> mMarkerAsset;
  std::shared_ptr<ABM::Request> mEruptionAsset;
  std::shared_ptr<ABM::Request> mSfxAsset;
  glm::vec3 mPosition{0.0f};
  glm::quat mRotation{1.0f, 0.0f, 0.0f, 0.0f};
  Ref<VisualEffectHandler> mMarker;
  bool mErupting = false;
  float mEruptTimer = 0.0f;
  int32_t mRepeatCounter = 0;
  float mDurationPerRepeat = 0.0f;
  float mDurationScalar = 0.0f;  // "duration" of the running sequence
};
