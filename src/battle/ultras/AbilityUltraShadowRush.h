#pragma once
// AbilityUltraShadowRush: a stream of "number" shadows, one each "interval" seconds, each
// at a target of its own (the taunter, else a drawn enemy), landing a physical hit of
// "atk" that loses "decay" for every earlier effective hit of the cast on that target.
// From "instant_death_number" landings on one non-boss target a landing is a fixed blow
// of ten times its maximum hit points. The stream outlives the caster.

#include <map>
#include <vector>

#include "battle/abilities/ShadowFlight.h"
#include "battle/ultras/AbilityUltra.h"

class AbilityUltraShadowRush : public AbilityUltra {
 public:
  AbilityUltraShadowRush();

  bool hasDuration() const override { return true; }
  void SerializeLine(std::string_view key, const std::vector<std::string_view>& fields) override;
  void Warmup() override;
  void OnInit() override;
  void Prepare() override {}
  void Trigger() override;
  void TickEvenWhenDead(float timeslice) override;
  void OnPostDealDamage(DataStructure::BattleDamage& damage) override;
  void OnReplayDamage(DataStructure::BattleDamage& damage) override;
  void ClearVisualEffects() override { mShadows.ClearTrails(); }

  bool inEffect() const { return mInEffect; }
  // The decay factor for the next hit on the battle id.
  float GetDecayedRate(int32_t id) const;
  // Counts a landing on the id; whether it kills.
  bool GetInstantDeathRate(int32_t id);

 protected:
  void Land(BattlePawn* target, const glm::vec3& start);

  Formula& mAttack;
  Formula& mNumber;
  Formula& mInterval;
  Formula& mDecay;
  Formula& mInstantDeathNumber;
  std::shared_ptr<ABM::Request> mTrailAsset;
  std::shared_ptr<ABM::Request> mHitAsset;
  std::shared_ptr<ABM::Request> mSfxAsset;
  ShadowFlight mShadows;
  int32_t mCounter = 0;
  float mNextCastTime = 0.0f;
  float mClock = 0.0f;  // battle seconds this ability has been updated
  bool mInEffect = false;
  std::vector<int32_t> mHitTargetList;
  std::map<int32_t, int32_t> mHitTargetDic;
};
