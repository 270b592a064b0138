#pragma once
// ServicePickPosition: turns the picked target into a place to stand. Rings of sample
// points around the target (32 or 48, made once, their phases drawn from the battle's
// seeded sequence) are scored for travel distance, place in the fight and crowding; the
// best is published under the position key. Nothing is allocated per evaluation.

#include <vector>

#include <glm/vec3.hpp>

#include "battle/ai/Blackboard.h"
#include "battle/ai/BlackboardKey.h"
#include "battle/ai/LinearMapping.h"
#include "battle/ai/Service.h"

class AIController;
class BattlePawn;

namespace BehaviorTree {

class ServicePickPosition : public Service {
 public:
  struct SamplePoint {
    glm::vec3 mDirection{0.0f};
    float mBaseDistance = 0.0f;
    glm::vec3 mPosition{0.0f};
    float mPreferenceBias = 0.0f;
    float mCompleteBias = 0.0f;
    bool mActive = false;
    bool mRaycastHit = false;
    bool mPicked = false;
    bool mWithinFanArea = false;
  };

  static constexpr float defaultPawnRadius = 1.0f;
  static constexpr float sampleNavmeshCushion = 1.2f;
  static constexpr LinearMapping travelBiasCurve{9.0f, 1.0f, 225.0f, 0.5f};
  static constexpr LinearMapping offcenterBiasCurveMelee{0.0f, 1.0f, 1.05f, 0.0f};
  static constexpr LinearMapping offcenterBiasCurveRange{0.95f, 1.0f, 1.05f, 0.0f};
  static constexpr LinearMapping overlapBiasCurve{0.0f, 0.1f, 0.3f, 1.0f};
  static constexpr float kRayHeight = 10.0f;
  static constexpr float kRayLength = 14.5f;

  ServicePickPosition(AIController* controller, float interval, float deviation);

  // A new target transform gets a position in the same frame.
  bool NeedExtraReevaluation() override;
  void Evaluate() override;

  // Scores the samples around target position t for a target of radius targetRadius;
  // true with the place to stand, false (zero vector) when the target is out of reach.
  bool ScoreSamples(const glm::vec3& t, float targetRadius, glm::vec3& result);

  BlackboardKey bbKeyTransform = BlackboardKey::None;
  BlackboardKey bbKeyRadius = BlackboardKey::None;
  BlackboardKey bbKeyTargetPosition = BlackboardKey::None;
  BlackboardKey bbKeyTargetPawn = BlackboardKey::None;

  const std::vector<SamplePoint>& samples() const { return mSamples; }
  bool isMelee() const { return mIsMelee; }
  bool isDagger() const { return mIsDagger; }
  float attackAngleThreshold() const { return mAttackAngleThreshold; }

 private:
  BattlePawn* mPawn;
  Blackboard::ObjectRef mPickedTargetTransform;
  std::vector<SamplePoint> mSamples;
  bool mIsMelee = true;
  bool mIsDagger = false;
  float mAttackAngleThreshold = 0.2f;
};

}  // namespace BehaviorTree
