#pragma once
// AbilityUltraHiddenBitterness: a stream of "count" shadows, one each "interval" seconds,
// each at a target of its own (the taunter, else a drawn enemy), landing a physical hit
// of "each_atk_ratio". The values are fixed at the trigger; the stream outlives the
// caster.

#include "battle/abilities/ShadowFlight.h"
#include "battle/ultras/AbilityUltra.h"

using BitternessInstance = ShadowInstance;

class AbilityUltraHiddenBitterness : public AbilityUltra {
 public:
  static constexpr size_t maxBitterness = ShadowFlight::maxShadows;

  AbilityUltraHiddenBitterness();

  void Warmup() override;
  void OnInit() override;
  void Trigger() override;
  void TickEvenWhenDead(float timeslice) override;
  void OnReplayDamage(DataStructure::BattleDamage& damage) override;
  void ClearVisualEffects() override { mShadows.ClearTrails(); }

  bool inEffect() const { return mInEffect; }

 protected:
  BattlePawn* SelectTarget() const { return PickStrikeTarget(); }
  void Land(BattlePawn* target, const glm::vec3& start);

  Formula& mEachAtkRatio;
  Formula& mCount;
  Formula& mInterval;
  CastValue mApplyEachAtkRatio{*this, mEachAtkRatio};
  CastValue mApplyCount{*this, mCount};
  CastValue mApplyInterval{*this, mInterval};
  std::shared_ptr<ABM::Request> mTrailAsset;
  std::shared_ptr<ABM::Request> mHitAsset;
  ShadowFlight mShadows;
  int32_t mCounter = 0;
  float mNextCastTime = 0.0f;
  float mClock = 0.0f;  // battle seconds this ability has been updated
  bool mInEffect = false;
};
