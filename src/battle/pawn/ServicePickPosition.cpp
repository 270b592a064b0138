#include "battle/pawn/ServicePickPosition.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <limits>
#include <numbers>
#include <vector>

#include <glm/geometric.hpp>

#include "battle/BattleHelper.h"
#include "battle/BattleStatics.h"
#include "battle/ai/CachedDynamicCast.h"
#include "battle/pawn/AIController.h"
#include "battle/pawn/BattlePawn.h"
#include "core/MathU.h"
#include "model/BattlePawnProxyDesc.h"
#include "model/GearView.h"
#include "platform/GameObject.h"
#include "platform/NavMesh.h"
#include "platform/Physics.h"
#include "platform/Transform.h"
#include "tables/GearTable.h"
#include "tables/WeaponType.h"

namespace BehaviorTree {

namespace {

struct Ring {
  float mFraction;
  float mPreference;
  int32_t mCount;
};

constexpr Ring kNarrowRings[] = {{0.12f, 1.0f, 16}, {0.95f, 1.0f, 16}};
constexpr Ring kWideRings[] = {{0.25f, 0.8f, 14}, {0.55f, 0.9f, 16}, {1.0f, 1.0f, 18}};
constexpr float kNarrowSpan = 5.0f;

float LengthSq(const glm::vec3& v) { return glm::dot(v, v); }

// A sample left out of the scoring.
void DropSample(ServicePickPosition::SamplePoint& sample) {
  sample.mCompleteBias = 0.0f;
  sample.mActive = false;
}

// One evaluation's ground probes: a slot per sample probed: the points (ray origins,
// then the ground hits), the sample each belongs to, and the answers. Kept between
// evaluations.
struct GroundProbes {
  std::vector<glm::vec3> points;
  std::vector<uint32_t> samples;
  std::vector<RaycastHit> rays;
  std::vector<NavMeshHit> navs;
  void Reserve(size_t count) {
    if (points.size() >= count) return;
    points.resize(count);
    samples.resize(count);
    rays.resize(count);
    navs.resize(count);
  }
};

GroundProbes& Probes() {
  thread_local GroundProbes probes;
  return probes;
}

uint32_t Bits(float value) { return std::bit_cast<uint32_t>(value); }

// A unit's position as BattlePawn::position gives it (its transform's), read inline.
glm::vec3 PositionOf(const BattlePawn& pawn) { return pawn.gameObject().transform().position(); }

// Four allies side by side, each lane worked out with the very operations one ally
// alone takes: a lane's squared distance is that ally's to the bit. A lane without an
// ally has a farSq of minus infinity, which no distance comes within.
using Lanes = float __attribute__((vector_size(16)));
using LaneMask = int32_t __attribute__((vector_size(16)));
struct AllyLanes {
  Lanes x, y, z, farSq, radius;
};

// Whether any lane of a comparison holds.
bool AnyLane(LaneMask mask) {
#if defined(__SSE__)
  return __builtin_ia32_movmskps(std::bit_cast<Lanes>(mask)) != 0;
#else
  return (mask[0] | mask[1] | mask[2] | mask[3]) != 0;
#endif
}

std::vector<AllyLanes>& AllyQuads() {
  thread_local std::vector<AllyLanes> quads;
  return quads;
}

// The allies (position, radius, farSq) in fours.
template <class Allies>
void FillQuads(const Allies& allies, std::vector<AllyLanes>& quads) {
  quads.resize((allies.size() + 3) / 4);
  for (size_t k = 0; k < allies.size(); ++k) {
    AllyLanes& quad = quads[k / 4];
    const size_t lane = k % 4;
    constexpr float kNone = -std::numeric_limits<float>::infinity();
    if (lane == 0) quad = AllyLanes{{}, {}, {}, {kNone, kNone, kNone, kNone}, {}};
    quad.x[lane] = allies[k].mPosition.x;
    quad.y[lane] = allies[k].mPosition.y;
    quad.z[lane] = allies[k].mPosition.z;
    quad.farSq[lane] = allies[k].mFarSq;
    quad.radius[lane] = allies[k].mRadius;
  }
}

// The nearest gap from candidate to an ally within its farSq, in the allies' order; 100
// when there is none. A squared distance that is not a number gives a gap that is none,
// which lowers nothing: its lane is passed by with those beyond their farSq.
[[gnu::always_inline]] inline float Clearance(const glm::vec3& candidate, const AllyLanes* quadsBegin,
                                              const AllyLanes* quadsEnd, float ownRadius) {
  float clearance = 100.0f;
  const Lanes cx{candidate.x, candidate.x, candidate.x, candidate.x};
  const Lanes cy{candidate.y, candidate.y, candidate.y, candidate.y};
  const Lanes cz{candidate.z, candidate.z, candidate.z, candidate.z};
  for (const AllyLanes* quadAt = quadsBegin; quadAt != quadsEnd; ++quadAt) {
    const AllyLanes& quad = *quadAt;
    const Lanes dx = quad.x - cx;
    const Lanes dy = quad.y - cy;
    const Lanes dz = quad.z - cz;
    const Lanes distanceSq = dx * dx + dy * dy + dz * dz;
    const LaneMask within = distanceSq <= quad.farSq;
    if (!AnyLane(within)) continue;
    for (int lane = 0; lane < 4; ++lane) {
      if (!within[lane]) continue;
      const float gap = std::sqrt(distanceSq[lane]) - quad.radius[lane] - ownRadius;
      if (gap < clearance) clearance = gap;
    }
  }
  return clearance;
}

// The most and the least the crowding term gives. The curve is a clamped straight line,
// so its values lie between those at its ends and its two levels.
constexpr float kMostOverlap =
    std::max({ServicePickPosition::overlapBiasCurve.mY0, ServicePickPosition::overlapBiasCurve.mY1,
              ServicePickPosition::overlapBiasCurve.Evaluate(ServicePickPosition::overlapBiasCurve.mX0),
              ServicePickPosition::overlapBiasCurve.Evaluate(ServicePickPosition::overlapBiasCurve.mX1)});
constexpr float kLeastOverlap =
    std::min({ServicePickPosition::overlapBiasCurve.mY0, ServicePickPosition::overlapBiasCurve.mY1,
              ServicePickPosition::overlapBiasCurve.Evaluate(ServicePickPosition::overlapBiasCurve.mX0),
              ServicePickPosition::overlapBiasCurve.Evaluate(ServicePickPosition::overlapBiasCurve.mX1)});
static_assert(kLeastOverlap >= 0.0f, "a sample's score bound needs a crowding term that is not negative");

// The travel term of a sample at candidate for a unit standing at own.
float TravelTerm(const glm::vec3& candidate, const glm::vec3& own) {
  return ServicePickPosition::travelBiasCurve.Evaluate(LengthSq(candidate - own));
}

// The off-centre term for the curve's input x: one- and two-handed melee take the steep
// curve, squared.
float OffcentreTerm(float x, bool squaredCentreCurve) {
  if (squaredCentreCurve) {
    const float value = ServicePickPosition::offcenterBiasCurveMelee.Evaluate(x);
    return value * value;
  }
  return ServicePickPosition::offcenterBiasCurveRange.Evaluate(x);
}

// The off-centre curve's input for a sample at candidate: its squared horizontal
// distance to the centre over the squared combat radius, 1 outside a fight.
float OffcentreInput(const glm::vec3& candidate, const glm::vec3& centre, float combatRadiusSq, bool inCombat) {
  if (!inCombat) return 1.0f;
  const float dx = candidate.x - centre.x;
  const float dz = candidate.z - centre.z;
  return combatRadiusSq > 0.0f ? (dx * dx + dz * dz) / combatRadiusSq : 1.0f;
}

// How far, across, a sample's probes can move it from its ring point: the ray's hit lies
// straight under the ring point (a ray down keeps its origin's x and z), and the mesh
// point found lies within the cushion of the hit as its distance is measured in floats,
// so within the cushion and a millionth of it. The rest is slack for the rounding below.
constexpr float kProbeReach = ServicePickPosition::sampleNavmeshCushion + 0.01f;
// Ring points this far or nearer to a point round little enough for that slack.
constexpr float kFarthestBound = 1.0e4f;

constexpr bool PreferencesNotNegative(std::span<const Ring> rings) {
  for (const Ring& ring : rings)
    if (!(ring.mPreference >= 0.0f)) return false;
  return true;
}
static_assert(PreferencesNotNegative(kNarrowRings) && PreferencesNotNegative(kWideRings),
              "a sample's score bound needs preferences that are not negative");
constexpr bool EndsDiffer(const LinearMapping& curve) { return curve.mX1 != curve.mX0; }
static_assert(EndsDiffer(ServicePickPosition::travelBiasCurve) &&
                  EndsDiffer(ServicePickPosition::offcenterBiasCurveMelee) &&
                  EndsDiffer(ServicePickPosition::offcenterBiasCurveRange),
              "the bound's curves are lines between their ends");

Lanes Splat(float v) { return Lanes{v, v, v, v}; }

Lanes LaneSqrt(Lanes v) {
#if defined(__SSE__)
  return __builtin_ia32_sqrtps(v);
#else
  return Lanes{std::sqrt(v[0]), std::sqrt(v[1]), std::sqrt(v[2]), std::sqrt(v[3])};
#endif
}

Lanes Load(const float (&values)[4]) {
  Lanes lanes;
  std::memcpy(&lanes, values, sizeof lanes);
  return lanes;
}

// Each lane is curve.Evaluate of x's lane (the curve's ends differ), by the same
// operations.
Lanes Evaluate(const LinearMapping& curve, Lanes x) {
  const Lanes line =
      Splat(curve.mY0) + (x - Splat(curve.mX0)) / Splat(curve.mX1 - curve.mX0) * Splat(curve.mY1 - curve.mY0);
  return x < Splat(curve.mX0) ? Splat(curve.mY0) : (x > Splat(curve.mX1) ? Splat(curve.mY1) : line);
}

// In each lane, a float no larger than the squared horizontal distance the scoring
// computes from any point within kProbeReach (across) of the ring point to from, and so
// no larger than the squared distance, which adds the height's square. Each operation
// here and in the scoring rounds by at most a part in 2^24: within kFarthestBound that
// moves the gap by under 0.003 of the slack's 0.01, and the last factor keeps the square
// under the scoring's. Gaps under a thousandth, and distances that are not numbers or
// farther, give 0.
Lanes LeastDistanceSq(Lanes ringX, Lanes ringZ, const glm::vec3& from) {
  const Lanes dx = ringX - Splat(from.x);
  const Lanes dz = ringZ - Splat(from.z);
  const Lanes distance = LaneSqrt(dx * dx + dz * dz);
  const Lanes gap = distance - Splat(kProbeReach);
  const LaneMask near = (gap > Splat(1.0e-3f)) & (distance <= Splat(kFarthestBound));
  return near ? gap * gap * Splat(1.0f - 1.0e-5f) : Splat(0.0f);
}

// For each fan place, the most the score of its sample can be, whatever its probes find:
// the travel and off-centre curves never rise with their inputs, and each input is at
// least the one worked out from LeastDistanceSq (the scoring's division and products,
// rounded alike, keep the order). Never a number that is not one.
template <class FanQuad>
void ScoreBounds(std::span<const FanQuad> quads, const glm::vec3& t, float targetRadius, const glm::vec3& own,
                 const glm::vec3& centre, float combatRadiusSq, bool inCombat, bool squaredCentreCurve, float* bounds) {
  const bool offFromCentre = inCombat && combatRadiusSq > 0.0f;
  for (const FanQuad& quad : quads) {
    // The ring points, as the probes work them out.
    const Lanes reach = Load(quad.mBaseDistance) + Splat(targetRadius);
    const Lanes ringX = Splat(t.x) + Load(quad.mDirectionX) * reach;
    const Lanes ringZ = Splat(t.z) + Load(quad.mDirectionZ) * reach;
    const Lanes travel = Evaluate(ServicePickPosition::travelBiasCurve, LeastDistanceSq(ringX, ringZ, own));
    const Lanes offInput = offFromCentre ? LeastDistanceSq(ringX, ringZ, centre) / Splat(combatRadiusSq) : Splat(1.0f);
    Lanes offcentre;
    if (squaredCentreCurve) {
      const Lanes value = Evaluate(ServicePickPosition::offcenterBiasCurveMelee, offInput);
      offcentre = value * value;
    } else {
      offcentre = Evaluate(ServicePickPosition::offcenterBiasCurveRange, offInput);
    }
    const Lanes bound = Splat(kMostOverlap) * offcentre * travel * Load(quad.mPreference);
    std::memcpy(bounds, &bound, sizeof bound);
    bounds += 4;
  }
}

// Probes the ground under the first count ring points of shared (shared.points, for the
// samples in shared.samples): a ray down onto it, then the navigation mesh's nearest
// point to the hit. Tells answer(sample, hit) each outcome: hit null without ground under
// the point, else the mesh's answer.
template <class Answer>
void ProbeRingPoints(GroundProbes& shared, size_t count, int32_t mask, Answer&& answer) {
  for (size_t k = 0; k < count; ++k) shared.points[k] += glm::vec3(0.0f, ServicePickPosition::kRayHeight, 0.0f);
  Physics::RaycastDown({shared.points.data(), count}, {shared.rays.data(), count}, ServicePickPosition::kRayLength,
                       mask);
  // The ground hits, in place over the ray origins.
  size_t grounds = 0;
  for (size_t k = 0; k < count; ++k) {
    const uint32_t i = shared.samples[k];
    if (!shared.rays[k].collider) {
      answer(i, static_cast<const NavMeshHit*>(nullptr));
      continue;
    }
    shared.points[grounds] = shared.rays[k].point;
    shared.samples[grounds++] = i;
  }
  NavMesh::SamplePositions({shared.points.data(), grounds}, {shared.navs.data(), grounds},
                           ServicePickPosition::sampleNavmeshCushion, NavMesh::AllAreas);
  for (size_t k = 0; k < grounds; ++k) answer(shared.samples[k], &shared.navs[k]);
}

}  // namespace

ServicePickPosition::ServicePickPosition(AIController* controller, float interval, float deviation)
    : Service(controller, interval, deviation), mPawn(controller->battlePawn()) {
  const Wrapper::Gear* weapon = mPawn ? mPawn->weapon() : nullptr;
  const GearTable::Data* row = weapon ? weapon->data().get() : nullptr;
  const float minRange = row ? row->mMinRange : 0.0f;
  const float span = row ? row->mPreferredRange - row->mMinRange : 0.0f;
  const int32_t subType = row ? row->mSubType : -1;
  const float ownRadius = mPawn ? controller->ModelRadius(*mPawn) : 0.0f;

  const std::span<const Ring> rings =
      span <= kNarrowSpan ? std::span<const Ring>(kNarrowRings) : std::span<const Ring>(kWideRings);
  for (const Ring& ring : rings) {
    const float phase = MathU::RangeRandomSeq(-std::numbers::pi_v<float>, std::numbers::pi_v<float>);
    for (int32_t j = 0; j < ring.mCount; ++j) {
      const float angle =
          phase + static_cast<float>(j) * 2.0f * std::numbers::pi_v<float> / static_cast<float>(ring.mCount);
      SamplePoint sample;
      sample.mDirection = glm::vec3(std::cos(angle), 0.0f, std::sin(angle));
      sample.mBaseDistance = minRange + ring.mFraction * span + ownRadius;
      sample.mPreferenceBias = ring.mPreference;
      mSamples.push_back(sample);
    }
  }
  mGround.resize(mSamples.size());
  for (size_t i = 0; i < mSamples.size(); ++i) mGround[i].mPreference = mSamples[i].mPreferenceBias;
  mFan.resize(mSamples.size());
  mPending.resize(mSamples.size());
  mFanQuads.resize((mSamples.size() + 3) / 4);
  mBounds.resize(mFanQuads.size() * 4);
  mUnscored.resize(mSamples.size());
  mUnprobed.resize(mSamples.size());
  mIsMelee = !BattleHelper::IsRangedWeapon(subType);
  mIsDagger = subType == static_cast<int32_t>(WeaponType::Dagger);
  mAttackAngleThreshold = mIsDagger ? -1.0f : (mIsMelee ? 0.2f : 0.55f);
}

bool ServicePickPosition::NeedExtraReevaluation() {
  const Blackboard& board = *mBoard;
  const auto key = static_cast<int32_t>(bbKeyTransform);
  if (mNoNewTransform && board.version() == mNoNewTransformVersion && key == mNoNewTransformKey) return false;
  const Blackboard::Entry* entry = board.GetEntry(bbKeyTransform);
  // The stored reference to a live transform is the one a new reference to it would be.
  const bool renewed = entry && entry->mType == Blackboard::BlackboardEntryType::Component &&
                       entry->mClassValue.As<Transform>() && !entry->mClassValue.SameAs(mPickedTargetTransform);
  mNoNewTransform = !renewed && key >= 0 && key <= UINT8_MAX;
  mNoNewTransformVersion = board.version();
  mNoNewTransformKey = static_cast<uint8_t>(key);
  return renewed;
}

void ServicePickPosition::Evaluate() {
  Blackboard& board = mController->blackboard();
  float radius = defaultPawnRadius;
  const Blackboard::Entry* radiusEntry = board.GetEntry(bbKeyRadius);
  if (radiusEntry && radiusEntry->mType == Blackboard::BlackboardEntryType::Float) radius = radiusEntry->mFloatValue;
  Transform* transform = nullptr;
  if (!board.RetrieveClassEntry(bbKeyTransform, transform)) return;

  glm::vec3 position{0.0f};
  if (ScoreSamples(transform->position(), radius, position)) {
    board.ModifyVectorEntry(bbKeyTargetPosition, position);
    RaiseOnEvaluated();
    mPickedTargetTransform = Blackboard::ObjectRef(transform);
    mNoNewTransform = false;
    return;
  }
  board.RemoveEntry(bbKeyTargetPosition);
  BattlePawnView* target = nullptr;
  board.RetrieveClassEntry(bbKeyTargetPawn, target);
  if (auto* targetPawn = CachedDynamicCast<BattlePawn>(target); targetPawn && mPawn && mPawn->team() == 1) {
    mPawn->AddUnreachable(*targetPawn);
  }
}

bool ServicePickPosition::ScoreSamples(const glm::vec3& t, float targetRadius, glm::vec3& result) {
  const glm::vec3 own = mPawn ? PositionOf(*mPawn) : glm::vec3(0.0f);
  const float ownRadius = mPawn ? AIController::PawnRadius(mPawn) : 0.0f;
  const bool inZone = BattleStatics::currentZone() != nullptr;
  const glm::vec3 facing = BattleStatics::playerDirection();
  const auto* desc = mPawn ? mPawn->proxyDesc() : nullptr;
  const bool facingSide = !desc || desc->mFirstSpawnDelay < 1.0f;
  const int32_t team = mPawn ? mPawn->team() : 1;
  const bool inCombat = BattleStatics::inCombat();
  const glm::vec3 centre = BattleStatics::centerOfCombat();
  const float combatRadius = BattleStatics::combatRadius();
  const float combatRadiusSq = combatRadius * combatRadius;
  // The facing's length, the same for every sample.
  const float facingLength = inZone ? std::sqrt(LengthSq(facing)) : 0.0f;
  // The living allies' positions and radii, read once: the samples do not move them.
  // An ally's gap beyond its farSq is surely past the end of the overlap curve, where
  // every gap scores alike, so the nearest gap below that end (the only one the score
  // reads) never comes from it and its root is not taken. The slack covers rounding
  // many times over at the magnitudes allowed; outside them, and for a reach that is not
  // positive, every gap is worked out.
  constexpr float kGapSlack = 0.05f;
  constexpr float kLargestRadius = 1000.0f;
  thread_local std::vector<Ally> allies;
  allies.clear();
  if (mPawn)
    for (const BattlePawn* ally : mPawn->allies()) {
      if (!ally || ally == mPawn || !ally->alive()) continue;
      const float radius = AIController::PawnRadius(ally);
      float farSq = std::numeric_limits<float>::infinity();
      if (std::fabs(radius) < kLargestRadius && std::fabs(ownRadius) < kLargestRadius) {
        const float reach = overlapBiasCurve.mX1 + kGapSlack + radius + ownRadius;
        if (reach > 0.0f) farSq = reach * reach;
      }
      allies.push_back({PositionOf(*ally), radius, farSq});
    }

  // The same inputs as the previous evaluation's, under the same ground key, give the
  // same samples and result: they stand as they are. The allies compare bytewise.
  static_assert(sizeof(Ally) == 5 * sizeof(float), "an ally has no padding");
  const EvaluationKey key{{Bits(t.x), Bits(t.y), Bits(t.z)},
                          Bits(targetRadius),
                          {Bits(own.x), Bits(own.y), Bits(own.z)},
                          Bits(ownRadius),
                          {Bits(facing.x), Bits(facing.y), Bits(facing.z)},
                          {Bits(centre.x), Bits(centre.y), Bits(centre.z)},
                          Bits(combatRadius),
                          team,
                          inZone,
                          facingSide,
                          inCombat};
  const bool sameInputs =
      mLast.mValid && mLast.mKey == key && allies.size() == mLastAllies.size() &&
      (allies.empty() || std::memcmp(allies.data(), mLastAllies.data(), allies.size() * sizeof(Ally)) == 0);
  GroundKey groundKey;
  bool groundKeyRead = false;
  if (sameInputs) {
    // No fan sample last time: no ground was asked, and none is now.
    if (mLast.mFanCount == 0) {
      result = mLast.mResult;
      return mLast.mFound;
    }
    groundKey = CurrentGroundKey(t, targetRadius);
    groundKeyRead = true;
    if (groundKey.mRays != 0 && groundKey == mGroundKey) {
      result = mLast.mResult;
      return mLast.mFound;
    }
  }

  // The samples in the fan probe the ground (those whose score can still win): a ray
  // down onto it, then the navigation mesh's nearest point to the hit. The fan is worked
  // out again only when what picks it changed; otherwise the samples outside it stand
  // dropped and the fan samples in it from the previous evaluation, the picked one to be
  // cleared.
  const size_t sampleCount = mSamples.size();
  const FanKey fanKey{{Bits(facing.x), Bits(facing.y), Bits(facing.z)}, team, inZone, facingSide};
  if (mFanKnown && fanKey == mFanKey) {
    if (mPickedIndex >= 0) mSamples[static_cast<size_t>(mPickedIndex)].mPicked = false;
  } else {
    // Samples leaving the fan keep what their last probes found: those the last
    // evaluation left unprobed take their probes now.
    if (mUnprobedCount != 0) ScoreTheRest();
    size_t fanCount = 0;
    for (size_t i = 0; i < sampleCount; ++i) {
      SamplePoint& sample = mSamples[i];
      sample.mPicked = false;
      sample.mWithinFanArea = false;
      mGround[i].mSampleWritten = false;
      float d = 1.0f;
      if (inZone) {
        const float cosine = facingLength > 0.0f ? glm::dot(sample.mDirection, facing) / facingLength : 0.0f;
        if (team == 1) {
          d = -cosine;
        } else if (facingSide) {
          d = cosine;
        }
      }
      if (!(d > mAttackAngleThreshold)) {
        DropSample(sample);
        continue;
      }
      sample.mWithinFanArea = true;
      mFan[fanCount++] = static_cast<uint32_t>(i);
    }
    mFanCount = fanCount;
    for (size_t k = 0; k < fanCount; ++k) {
      FanQuad& quad = mFanQuads[k / 4];
      const SamplePoint& sample = mSamples[mFan[k]];
      quad.mDirectionX[k % 4] = sample.mDirection.x;
      quad.mDirectionZ[k % 4] = sample.mDirection.z;
      quad.mBaseDistance[k % 4] = sample.mBaseDistance;
      quad.mPreference[k % 4] = sample.mPreferenceBias;
    }
    for (size_t k = fanCount; k % 4 != 0; ++k) {
      FanQuad& quad = mFanQuads[k / 4];
      quad.mDirectionX[k % 4] = quad.mDirectionZ[k % 4] = quad.mBaseDistance[k % 4] = quad.mPreference[k % 4] = 0.0f;
    }
    mFanKey = fanKey;
    mFanKnown = true;
  }
  mPickedIndex = -1;
  const size_t fanCount = mFanCount;
  const std::span<const uint32_t> fan(mFan.data(), fanCount);
  if (fanCount > 0) {
    if (!groundKeyRead) groundKey = CurrentGroundKey(t, targetRadius);
    KeepGroundUnder(groundKey);
  }

  // The travel terms kept with the answers hold for the stand they were worked out at.
  if (Bits(own.x) != mOwnBits[0] || Bits(own.y) != mOwnBits[1] || Bits(own.z) != mOwnBits[2] || mStand == 0) {
    mOwnBits[0] = Bits(own.x);
    mOwnBits[1] = Bits(own.y);
    mOwnBits[2] = Bits(own.z);
    if (++mStand == 0) {
      // The numbers went round: no kept term may pass for the new stand's.
      for (GroundAnswer& answer : mGround) answer.mTravelStand = 0;
      mStand = 1;
    }
  }

  // The off-centre terms kept with the answers hold for the zone they were worked out in.
  const ZoneKey zone{{Bits(centre.x), Bits(centre.y), Bits(centre.z)}, Bits(combatRadius), inCombat};
  if (!(zone == mZoneKey)) {
    for (GroundAnswer& answer : mGround) answer.mOffcentreKnown = false;
    mZoneKey = zone;
  }

  // The allies in fours for the crowding term.
  std::vector<AllyLanes>& quads = AllyQuads();
  FillQuads(allies, quads);
  // Every fan sample gets its outcome anew below.
  mUnscoredCount = 0;
  mUnprobedCount = 0;

  const bool squaredCentreCurve = mIsMelee && !mIsDagger;
  // The first sample (by index) of the highest score above zero is picked: bestIndex is
  // the best one's while bestScore is above zero.
  float bestScore = 0.0f;
  uint32_t bestIndex = 0;
  // Whether sample i, scoring at most bound (a number), may still be picked.
  const auto canWin = [&](float bound, uint32_t i) {
    return bound > bestScore || (bound == bestScore && i < bestIndex);
  };
  // Read once for the loop: the loop writes to none of them.
  SamplePoint* const sampleData = mSamples.data();
  GroundAnswer* const groundData = mGround.data();
  const uint32_t stand = mStand;
  const AllyLanes* const quadsBegin = quads.data();
  const AllyLanes* const quadsEnd = quadsBegin + quads.size();
  Unscored* const unscoredData = mUnscored.data();
  size_t unscoredCount = 0;
  // Scores sample i from its answer.
  const auto score = [&](uint32_t i) {
    SamplePoint& sample = sampleData[i];
    GroundAnswer& ground = groundData[i];
    if (ground.mGround != Ground::OnMesh) {
      if (ground.mGround == Ground::NoMesh) sample.mRaycastHit = true;
      DropSample(sample);
      return;
    }
    const glm::vec3 candidate = ground.mPosition;
    if (!ground.mSampleWritten) {
      sample.mRaycastHit = true;
      sample.mPosition = candidate;
      sample.mActive = true;
      ground.mSampleWritten = true;
    }
    if (ground.mTravelStand != stand) {
      ground.mTravel = TravelTerm(candidate, own);
      ground.mTravelStand = stand;
    }
    const float travel = ground.mTravel;
    if (!ground.mOffcentreKnown) {
      ground.mOffcentre =
          OffcentreTerm(OffcentreInput(candidate, centre, combatRadiusSq, inCombat), squaredCentreCurve);
      ground.mOffcentreKnown = true;
    }
    const float offcentre = ground.mOffcentre;
    // With every term not negative, the score is at most the one with the most crowding
    // term (rounding keeps the order of products). A sample whose bound cannot win is
    // left without its crowding term, for a read of the samples.
    const float preference = ground.mPreference;
    if (offcentre >= 0.0f && travel >= 0.0f && preference >= 0.0f &&
        !canWin(kMostOverlap * offcentre * travel * preference, i)) {
      unscoredData[unscoredCount++] = {i, offcentre, travel};
      return;
    }
    const float overlap = overlapBiasCurve.Evaluate(Clearance(candidate, quadsBegin, quadsEnd, ownRadius));
    const float value = overlap * offcentre * travel * preference;
    sample.mCompleteBias = value;
    if (canWin(value, i)) {
      bestScore = value;
      bestIndex = i;
    }
  };

  // The samples with answers score in order; those without wait with the most their
  // score can be.
  Pending* const pending = mPending.data();
  size_t pendingCount = 0;
  float* const bounds = mBounds.data();
  bool boundsKnown = false;
  for (size_t k = 0; k < fanCount; ++k) {
    const uint32_t i = fan[k];
    if (groundData[i].mGround == Ground::Unknown) {
      if (!boundsKnown) {
        ScoreBounds(std::span<const FanQuad>(mFanQuads.data(), (fanCount + 3) / 4), t, targetRadius, own, centre,
                    combatRadiusSq, inCombat, squaredCentreCurve, bounds);
        boundsKnown = true;
      }
      pending[pendingCount++] = {i, bounds[k]};
      continue;
    }
    score(i);
  }
  // The waiting sample of the highest bound probes and scores first; then those whose
  // bound can still win probe together. Those left are not probed.
  uint32_t* const unprobed = mUnprobed.data();
  size_t unprobedCount = 0;
  const auto keepThoseThatCanWin = [&] {
    size_t kept = 0;
    for (size_t k = 0; k < pendingCount; ++k) {
      const Pending& p = pending[k];
      if (canWin(p.mBound, p.mIndex)) {
        pending[kept++] = p;
      } else {
        unprobed[unprobedCount++] = p.mIndex;
      }
    }
    pendingCount = kept;
  };
  if (pendingCount > 1) {
    keepThoseThatCanWin();
    size_t top = 0;
    for (size_t k = 1; k < pendingCount; ++k)
      if (pending[k].mBound > pending[top].mBound) top = k;
    if (pendingCount > 1) {
      std::swap(pending[top], pending[pendingCount - 1]);
      --pendingCount;
      ProbeGround(t, targetRadius, {pending + pendingCount, 1}, groundKey.mMask);
      score(pending[pendingCount].mIndex);
    }
  }
  keepThoseThatCanWin();
  if (pendingCount > 0) {
    ProbeGround(t, targetRadius, {pending, pendingCount}, groundKey.mMask);
    for (size_t k = 0; k < pendingCount; ++k) score(pending[k].mIndex);
  }
  mUnprobedCount = unprobedCount;
  mUnscoredCount = unscoredCount;
  bool found = true;
  if (bestScore > 0.0f) {
    SamplePoint& best = sampleData[bestIndex];
    best.mPicked = true;
    mPickedIndex = static_cast<int32_t>(bestIndex);
    result = best.mPosition;
  } else if (LengthSq(t - centre) > combatRadiusSq) {
    result = glm::vec3(0.0f);
    found = false;
  } else {
    result = t;
  }
  mLast.mValid = true;
  mLast.mKey = key;
  mLast.mFanCount = fanCount;
  mLast.mResult = result;
  mLast.mFound = found;
  mLastAllies.assign(allies.begin(), allies.end());
  mUnscoredOwnRadius = ownRadius;
  return found;
}

void ServicePickPosition::ScoreTheRest() const {
  std::vector<AllyLanes>& quads = AllyQuads();
  FillQuads(mLastAllies, quads);
  const AllyLanes* const quadsBegin = quads.data();
  const AllyLanes* const quadsEnd = quadsBegin + quads.size();
  if (mUnprobedCount != 0) {
    // The last evaluation's inputs, from its key.
    const EvaluationKey& key = mLast.mKey;
    const auto vec = [](const uint32_t(&bits)[3]) {
      return glm::vec3(std::bit_cast<float>(bits[0]), std::bit_cast<float>(bits[1]), std::bit_cast<float>(bits[2]));
    };
    const glm::vec3 t = vec(key.mTarget);
    const float targetRadius = std::bit_cast<float>(key.mTargetRadius);
    const glm::vec3 own = vec(key.mOwn);
    const glm::vec3 centre = vec(key.mCentre);
    const float combatRadius = std::bit_cast<float>(key.mCombatRadius);
    const float combatRadiusSq = combatRadius * combatRadius;
    const bool squaredCentreCurve = mIsMelee && !mIsDagger;
    GroundProbes& shared = Probes();
    shared.Reserve(mSamples.size());
    for (size_t k = 0; k < mUnprobedCount; ++k) {
      const uint32_t i = mUnprobed[k];
      const SamplePoint& sample = mSamples[i];
      shared.points[k] = t + sample.mDirection * (sample.mBaseDistance + targetRadius);
      shared.samples[k] = i;
    }
    ProbeRingPoints(shared, mUnprobedCount, mGroundKey.mMask, [&](uint32_t i, const NavMeshHit* hit) {
      SamplePoint& sample = mSamples[i];
      if (!hit || !hit->hit) {
        if (hit) sample.mRaycastHit = true;
        DropSample(sample);
        return;
      }
      const glm::vec3 candidate = hit->position;
      sample.mRaycastHit = true;
      sample.mPosition = candidate;
      sample.mActive = true;
      const float travel = TravelTerm(candidate, own);
      const float offcentre =
          OffcentreTerm(OffcentreInput(candidate, centre, combatRadiusSq, key.mInCombat), squaredCentreCurve);
      const float overlap = overlapBiasCurve.Evaluate(Clearance(candidate, quadsBegin, quadsEnd, mUnscoredOwnRadius));
      sample.mCompleteBias = overlap * offcentre * travel * sample.mPreferenceBias;
    });
    mUnprobedCount = 0;
  }
  for (size_t k = 0; k < mUnscoredCount; ++k) {
    const Unscored& unscored = mUnscored[k];
    SamplePoint& sample = mSamples[unscored.mIndex];
    const float overlap =
        overlapBiasCurve.Evaluate(Clearance(sample.mPosition, quadsBegin, quadsEnd, mUnscoredOwnRadius));
    sample.mCompleteBias = overlap * unscored.mOffcentre * unscored.mTravel * sample.mPreferenceBias;
  }
  mUnscoredCount = 0;
}

ServicePickPosition::GroundKey ServicePickPosition::CurrentGroundKey(const glm::vec3& t, float targetRadius) {
  const int32_t mask = BattleStatics::groundLayerMask();
  const uint64_t rays = Physics::RayVersion(mask);
  return GroundKey{{Bits(t.x), Bits(t.y), Bits(t.z)}, Bits(targetRadius), rays, NavMesh::generation(), mask};
}

void ServicePickPosition::KeepGroundUnder(const GroundKey& key) {
  if (key.mRays != 0 && key == mGroundKey) return;
  for (GroundAnswer& answer : mGround) answer.mGround = Ground::Unknown;
  mGroundKey = key;
}

void ServicePickPosition::ProbeGround(const glm::vec3& t, float targetRadius, std::span<const Pending> pending,
                                      int32_t mask) {
  // The queries change nothing, so asking only some samples, and in any order, leaves
  // each answer as it would be.
  GroundProbes& shared = Probes();
  shared.Reserve(mSamples.size());
  for (size_t k = 0; k < pending.size(); ++k) {
    const uint32_t i = pending[k].mIndex;
    const SamplePoint& sample = mSamples[i];
    shared.points[k] = t + sample.mDirection * (sample.mBaseDistance + targetRadius);
    shared.samples[k] = i;
  }
  ProbeRingPoints(shared, pending.size(), mask, [this](uint32_t i, const NavMeshHit* hit) {
    GroundAnswer& answer = mGround[i];
    if (!hit) {
      answer.mGround = Ground::NoRay;
      return;
    }
    answer.mGround = hit->hit ? Ground::OnMesh : Ground::NoMesh;
    answer.mPosition = hit->position;
    answer.mOffcentreKnown = false;
    answer.mSampleWritten = false;
    answer.mTravelStand = 0;
  });
}

}  // namespace BehaviorTree
