#pragma once
// AbilityUltraBlitz: one fixed blow on the target worth "atk" x the caster's minimum
// attack, doubled with a stun on a target below half its hit points. In melee it lands
// at the trigger as contact damage; with a bow it rides a slowing arrow that follows the
// target and hits on arrival, when the target still lives.

#include <glm/vec3.hpp>

#include "battle/ultras/AbilityUltra.h"

class GameObject;

class AbilityUltraBlitz : public AbilityUltra {
 public:
  static constexpr float kLowHealthShare = 0.5f;
  static constexpr float kMinSpeedShare = 0.3f;  // of the dispatch speed

  AbilityUltraBlitz();

  void SerializeLine(std::string_view key, const std::vector<std::string_view>& fields) override;
  void Warmup() override;
  void OnInit() override;
  void BeginEffectCycle() override;
  void Trigger() override;
  bool PlaySpecificHitEffect(DataStructure::BattleDamage& damage) override;

  bool usingBowAndArrow() const { return mUsingBowAndArrow; }
  float dispatchSpeed() const { return mDispatchSpeed; }
  float pull() const { return mPull; }

 protected:
  // The blow on the victim when it lives; the arrow object (null in melee) goes one
  // second later.
  void OnHit(GameObject* projectile, BattlePawn* victim);
  // An arrow's arrival, with the ultra (null once it is gone): the blow on the victim
  // the arrow was sent to.
  static void Landed(AbilityUltra** self, GameObject* arrow, const glm::vec3& position);

  // The arrows in flight and their victims, so the arrival callback needs no storage.
  struct Flight {
    Ref<GameObject> arrow;
    Ref<BattlePawn> aim;
  };
  std::array<Flight, 4> mFlights;

  Formula& mAttackRatio;
  float mDispatchSpeed = 10.0f;
  float mPull = 1.0f;
  std::shared_ptr<ABM::Request> mGatherEffectAsset;
  std::shared_ptr<ABM::Request> mEffectAsset;
  std::shared_ptr<ABM::Request> mCameraActionEffectAsset;
  std::shared_ptr<ABM::Request> mHitEffectAsset;
  std::shared_ptr<ABM::Request> mSfxAsset;
  bool mUsingBowAndArrow = false;
};
