#pragma once
// BattleAbilityPulseModule: an expanding ring owned by an ability. Trigger starts it at
// a point; each Tick grows it by speed x time up to the maximum radius and applies the
// set function to at most one pawn of the given list that lies strictly inside it and
// was not reached yet by this pulse. Once the ring has reached its maximum radius it
// stops and reaches no one more. "max_radius" and "speed" of the owner's parameter text
// set its size and speed (both 0 until read: such a pulse stops at its first step).

#include <functional>
#include <string_view>
#include <vector>

#include <glm/vec3.hpp>

class BattlePawn;

class BattleAbilityPulseModule {
 public:
  using TakeEffect = std::function<void(BattlePawn&)>;

  void Setup(TakeEffect function) { mTakeEffectFunction = std::move(function); }
  void Trigger(const glm::vec3& position);
  void Tick(float timeslice, const std::vector<BattlePawn*>& pawns);
  bool expanding() const { return mExpanding; }
  float radius() const { return mRadius; }
  float maxRadius() const { return mMaxRadius; }
  float expandSpeed() const { return mExpandSpeed; }
  // Reads "max_radius" and "speed" (first field); ignores other keys and unreadable numbers.
  void SerializeLine(std::string_view key, const std::vector<std::string_view>& fields);

 private:
  std::vector<const BattlePawn*> mAffectedPawnInOneUse;
  bool mExpanding = false;
  float mRadius = 0;
  float mMaxRadius = 0;
  float mExpandSpeed = 0;
  glm::vec3 mPosition{0.0f};
  TakeEffect mTakeEffectFunction;
};
