#pragma once
// ServicePickPosition: turns the picked target into a place to stand. Rings of sample
// points around the target (32 or 48, made once, their phases drawn from the battle's
// seeded sequence) are scored for travel distance, place in the fight and crowding; the
// best is published under the position key. Nothing is allocated per evaluation.

#include <cstdint>
#include <span>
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

  // A check that found no new transform stands while the blackboard is unwritten, the
  // key the same and no evaluation picked since: a missing, other-kind or dead entry
  // stays so, and the same transform stays the same. Every frame's check reads these
  // and the transform key, which lie in the service's first cache line, beside its
  // timer; the key is kept in a byte (a key beyond one is never kept).
 private:
  bool mNoNewTransform = false;
  uint8_t mNoNewTransformKey = 0;

 public:
  BlackboardKey bbKeyTransform = BlackboardKey::None;

 private:
  uint64_t mNoNewTransformVersion = 0;

 public:
  BlackboardKey bbKeyRadius = BlackboardKey::None;
  BlackboardKey bbKeyTargetPosition = BlackboardKey::None;
  BlackboardKey bbKeyTargetPawn = BlackboardKey::None;

  // The samples with their scores. Samples that could not win are left unprobed or
  // unscored by an evaluation: they are probed (on the ground as it is then) and scored
  // here, on the first read after it. A sample outside the fan keeps the ground point
  // and hit flag its last probe gave.
  const std::vector<SamplePoint>& samples() const {
    if (mUnscoredCount != 0 || mUnprobedCount != 0) ScoreTheRest();
    return mSamples;
  }
  bool isMelee() const { return mIsMelee; }
  bool isDagger() const { return mIsDagger; }
  float attackAngleThreshold() const { return mAttackAngleThreshold; }

 private:
  // What the ground probes of a sample found: no ground under it, ground but no
  // navigation mesh near, or the nearest point on the mesh.
  enum class Ground : uint8_t { Unknown, NoRay, NoMesh, OnMesh };
  // With an answer on the mesh, the sample's off-centre term, which depends only on the
  // ground point and the combat zone, is kept while the zone stays as it was, and its
  // travel term while the unit stands where it stood. The scoring reads the sample's
  // preference here (it never changes), and leaves the sample's ground fields alone while
  // they hold what a scoring of this answer writes.
  struct GroundAnswer {
    glm::vec3 mPosition{0.0f};
    Ground mGround = Ground::Unknown;
    bool mOffcentreKnown = false;
    // The sample holds this answer's ground point, its hit flag and its active flag.
    bool mSampleWritten = false;
    float mOffcentre = 0.0f;
    uint32_t mTravelStand = 0;  // the stand mTravel was worked out for; 0: none
    float mTravel = 0.0f;
    float mPreference = 0.0f;
  };
  // What the probes depend on: the target position and radius (to the bit), the
  // colliders' and the navigation meshes' states and the ground mask. While it stays the
  // same, each sample's probes give the answers they gave.
  struct GroundKey {
    uint32_t mTarget[3] = {0, 0, 0};
    uint32_t mRadius = 0;
    uint64_t mRays = 0;  // 0: the colliders' state cannot be told
    uint64_t mMeshes = 0;
    int32_t mMask = 0;
    bool operator==(const GroundKey&) const = default;
  };
  // The current key for target position t and radius targetRadius. It asks the
  // colliders' state first, as a ray cast would: that syncs them when they changed.
  static GroundKey CurrentGroundKey(const glm::vec3& t, float targetRadius);
  // Forgets every answer when key is not the one they were found under.
  void KeepGroundUnder(const GroundKey& key);
  // A fan sample without an answer, waiting for its probes, and the most its score can
  // be, whatever the probes find.
  struct Pending {
    uint32_t mIndex = 0;
    float mBound = 0.0f;
  };
  // Probes the ground of the pending samples around target position t for a target of
  // radius targetRadius, and gives each its answer.
  void ProbeGround(const glm::vec3& t, float targetRadius, std::span<const Pending> pending, int32_t mask);

  // A living ally as the scoring reads it. farSq: beyond this squared distance the
  // ally's gap is surely past the end of the overlap curve.
  struct Ally {
    glm::vec3 mPosition{0.0f};
    float mRadius = 0.0f;
    float mFarSq = 0.0f;
  };
  // Everything an evaluation reads besides the ground answers (and the allies, kept
  // beside it), to the bit. An evaluation whose inputs are those of the previous one,
  // under the same ground key, leaves every sample and the result as they are: it is
  // skipped.
  struct EvaluationKey {
    uint32_t mTarget[3] = {0, 0, 0};
    uint32_t mTargetRadius = 0;
    uint32_t mOwn[3] = {0, 0, 0};
    uint32_t mOwnRadius = 0;
    uint32_t mFacing[3] = {0, 0, 0};
    uint32_t mCentre[3] = {0, 0, 0};
    uint32_t mCombatRadius = 0;
    int32_t mTeam = 0;
    bool mInZone = false;
    bool mFacingSide = false;  // the first spawn delay lets the unit face its side
    bool mInCombat = false;
    bool operator==(const EvaluationKey&) const = default;
  };
  // What the combat zone's off-centre terms depend on.
  struct ZoneKey {
    uint32_t mCentre[3] = {0, 0, 0};
    uint32_t mCombatRadius = 0;
    bool mInCombat = false;
    bool operator==(const ZoneKey&) const = default;
  };
  // What picks the fan: whether a zone is current, the facing, the team and the first
  // spawn delay's side.
  struct FanKey {
    uint32_t mFacing[3] = {0, 0, 0};
    int32_t mTeam = 0;
    bool mInZone = false;
    bool mFacingSide = false;
    bool operator==(const FanKey&) const = default;
  };
  struct Outcome {
    bool mValid = false;  // an evaluation has run since the service was made
    EvaluationKey mKey;
    size_t mFanCount = 0;
    glm::vec3 mResult{0.0f};
    bool mFound = false;
  };

  BattlePawn* mPawn;
  Blackboard::ObjectRef mPickedTargetTransform;
  // Mutable: a read of the samples scores those left unscored.
  mutable std::vector<SamplePoint> mSamples;
  std::vector<GroundAnswer> mGround;  // one a sample
  GroundKey mGroundKey;
  ZoneKey mZoneKey;
  // The fan samples' indices, kept while the fan key stays; the sample last picked.
  std::vector<uint32_t> mFan;
  size_t mFanCount = 0;
  FanKey mFanKey;
  bool mFanKnown = false;
  int32_t mPickedIndex = -1;
  // One slot a sample: the current evaluation's pending samples.
  std::vector<Pending> mPending;
  // What the score bounds read of the fan's samples, four samples a block in fan order
  // (the unused lanes of the last block hold zeros), and one bound a fan place.
  struct FanQuad {
    float mDirectionX[4] = {};
    float mDirectionZ[4] = {};
    float mBaseDistance[4] = {};
    float mPreference[4] = {};
  };
  std::vector<FanQuad> mFanQuads;
  std::vector<float> mBounds;
  // The unit's stand (its position's bits) numbered: each new one gets the next number.
  uint32_t mOwnBits[3] = {0, 0, 0};
  uint32_t mStand = 0;
  Outcome mLast;
  std::vector<Ally> mLastAllies;
  // The scored samples of the last evaluation whose score could not pass the best one,
  // left without it; their off-centre and travel terms, and the unit's radius then.
  // The allies of that evaluation are mLastAllies.
  struct Unscored {
    uint32_t mIndex = 0;
    float mOffcentre = 0.0f;
    float mTravel = 0.0f;
  };
  // One slot a sample (a scoring leaves at most every sample unscored); the first
  // mUnscoredCount are in use.
  std::vector<Unscored> mUnscored;
  mutable size_t mUnscoredCount = 0;
  float mUnscoredOwnRadius = 0.0f;
  // The fan samples of the last evaluation whose score bound could not pass the best
  // one, left without probes; one slot a sample, the first mUnprobedCount in use.
  std::vector<uint32_t> mUnprobed;
  mutable size_t mUnprobedCount = 0;
  // Probes the unprobed samples and gives them and the unscored ones their scores, as
  // the evaluation would have.
  void ScoreTheRest() const;
  bool mIsMelee = true;
  bool mIsDagger = false;
  float mAttackAngleThreshold = 0.2f;
};

}  // namespace BehaviorTree
