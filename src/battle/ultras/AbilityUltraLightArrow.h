#pragma once
// AbilityUltraLightArrow: "number" arrows, one each "interval" seconds, appear around the
// caster's chest while it lives and orbit for "orbit_life" seconds; then, while a living
// enemy is within "range", one ripe arrow at most every 0.3 s goes at a target of its
// own (the taunter, else a drawn enemy) with a magic hit of "atk" that loses "decay" for
// every earlier effective hit of the cast on that target.

#include <array>
#include <vector>

#include <glm/vec3.hpp>

#include "battle/ultras/AbilityUltra.h"
#include "platform/Ref.h"

class VisualEffectHandler;

struct ArrowInstance {
  bool mActive = false;
  Ref<VisualEffectHandler> mOrbitEffectRoot;
  float mTimer = 0.0f;
  glm::vec3 mStartPosition{0.0f};
  float mStartLifetime = 0.0f;
  bool mCirculating = false;
  float mCirculateAngle = 0.0f;
};

class AbilityUltraLightArrow : public AbilityUltra {
 public:
  static constexpr size_t maxArrows = 16;
  static constexpr float minDispatchInterval = 0.3f;

  AbilityUltraLightArrow();

  bool hasDuration() const override { return true; }
  bool overrideWeaponRange() const override { return true; }
  float maxRange() const override { return 20.0f; }
  void SerializeLine(std::string_view key, const std::vector<std::string_view>& fields) override;
  void Warmup() override;
  void OnInit() override;
  void Prepare() override {}
  void Trigger() override;
  void Tick(float timeslice) override;
  void OnPostDealDamage(DataStructure::BattleDamage& damage) override;
  bool PlaySpecificHitEffect(DataStructure::BattleDamage& /*damage*/) override { return true; }
  void OnReplayDamage(DataStructure::BattleDamage& damage) override;
  void ClearVisualEffects() override;

  bool inEffect() const { return mInEffect; }
  const std::array<ArrowInstance, maxArrows>& arrows() const { return mArrows; }
  float GetDecayedRate(int32_t id) const;

 protected:
  void DispatchTowards(ArrowInstance& arrow, BattlePawn& target);
  void PlayPathEffect(const BattlePawn& target);
  void CreateArrow();

  Formula& mAttack;
  Formula& mNumber;
  Formula& mInterval;
  Formula& mDecay;
  Formula& mOrbitLife;
  float mOrbitRadius = 1.0f;
  std::shared_ptr<ABM::Request> mOrbitAsset;
  std::shared_ptr<ABM::Request> mPathAsset;
  std::shared_ptr<ABM::Request> mUndertoneAsset;
  std::shared_ptr<ABM::Request> mSfxAsset;
  std::array<ArrowInstance, maxArrows> mArrows;
  int32_t mCounter = 0;
  float mTimer = 0.0f;
  bool mInEffect = false;
  std::vector<int32_t> mHitTargetList;
  float mLastArrowDispatchTime = -1.0e9f;
  float mMaxRangeSq = 0.0f;
  float mClock = 0.0f;  // battle seconds of the living caster
};
