/*
 * Simulates strands of joints on a worker thread and bends a mesh to follow them. Start checks the
 * data, resets the joints, finds the collider nodes, builds the mesh and starts the worker last.
 * From then on LateUpdate publishes matrices and collider positions under mColliderLock, uploads
 * the newest vertices and raises a frame counter; the worker sees the new count, copies those
 * inputs, runs the stages in order and writes vertices and normals under mVertexLock. The joints
 * have no lock, so while the worker runs they belong to it. The JSON readers and writers carry the
 * component's lists.
 */
#include "render/HairRenderer.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include <glm/common.hpp>
#include <glm/geometric.hpp>
#include <glm/gtx/quaternion.hpp>
#include <glm/trigonometric.hpp>
#include <nlohmann/json.hpp>

#include "core/ABM.h"
#include "core/ExtensionFunctions.h"
#include "core/MathU.h"
#include "platform/ComponentRegistry.h"
#include "platform/Drawing.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Mesh.h"
#include "platform/MeshFilter.h"
#include "platform/ModelAsset.h"
#include "platform/Object.h"
#include "platform/RenderWorker.h"
#include "platform/Resources.h"
#include "platform/SeededRandom.h"
#include "platform/Template.h"
#include "platform/Time.h"
#include "platform/Transform.h"

namespace {

using Json = nlohmann::ordered_json;

// Below this a capsule axis has no direction and the capsule acts as a sphere at end A.
constexpr float kAxisEpsilon = 1e-6f;
// A pair of joints closer than this has no direction: stage 2 leaves it alone.
constexpr float kShortPair = 0.001f;

// The 1 in w lets the matrix's translation act on a point; Direction passes 0, so a vector is
// turned and scaled but not moved.
glm::vec3 Point(const glm::mat4& m, const glm::vec3& p) { return glm::vec3(m * glm::vec4(p, 1.0f)); }
glm::vec3 Direction(const glm::mat4& m, const glm::vec3& v) { return glm::vec3(m * glm::vec4(v, 0.0f)); }

// The unit axis and length of a capsule pose; a zero axis for one of no length.
float Axis(const glm::vec3& a, const glm::vec3& b, glm::vec3& dir) {
  const glm::vec3 axis = b - a;
  const float len = glm::length(axis);
  dir = len > kAxisEpsilon ? axis / len : glm::vec3(0.0f);
  return len > kAxisEpsilon ? len : 0.0f;
}

// Where a joint lying exactly on the axis (or at a sphere's centre) is pushed: across
// the axis, the same way every time; straight up for a sphere.
glm::vec3 AcrossAxis(const glm::vec3& dir) {
  if (glm::dot(dir, dir) < 0.5f) return glm::vec3(0.0f, 1.0f, 0.0f);
  glm::vec3 across = glm::cross(dir, glm::vec3(1.0f, 0.0f, 0.0f));
  // An axis along x gives a zero cross product with x, which normalize would turn into NaN;
  // crossing with z then gives a usable direction.
  if (glm::dot(across, across) < 1e-6f) across = glm::cross(dir, glm::vec3(0.0f, 0.0f, 1.0f));
  return glm::normalize(across);
}

// The shortest rotation turning from into the direction of to; identity when either has no length.
glm::quat FromTo(const glm::vec3& from, const glm::vec3& to) {
  const float lf = glm::length(from);
  const float lt = glm::length(to);
  if (lf < kAxisEpsilon || lt < kAxisEpsilon) return glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
  return glm::rotation(from / lf, to / lt);
}

// ---- template data ----
// Each reader leaves its output alone and returns false, with a message, on a value of
// the wrong shape.

bool ReadField(const Json& record, const char* key, float& out, std::string& error) {
  // An absent member counts as success and leaves out at the caller's default. On failure the
  // comma expression first puts the key in front of the message, then returns false; the other
  // overloads do the same.
  auto it = record.find(key);
  if (it == record.end()) return true;
  if (!ReadPropertyValue(*it, out, error)) return error = std::string(key) + ": " + error, false;
  return true;
}
bool ReadField(const Json& record, const char* key, int32_t& out, std::string& error) {
  auto it = record.find(key);
  if (it == record.end()) return true;
  int v = 0;
  if (!ReadPropertyValue(*it, v, error)) return error = std::string(key) + ": " + error, false;
  out = v;
  return true;
}
bool ReadField(const Json& record, const char* key, bool& out, std::string& error) {
  auto it = record.find(key);
  if (it == record.end()) return true;
  if (!ReadPropertyValue(*it, out, error)) return error = std::string(key) + ": " + error, false;
  return true;
}
bool ReadField(const Json& record, const char* key, glm::vec3& out, std::string& error) {
  auto it = record.find(key);
  if (it == record.end()) return true;
  if (!ReadPropertyValue(*it, out, error)) return error = std::string(key) + ": " + error, false;
  return true;
}
bool ReadField(const Json& record, const char* key, std::string& out, std::string& error) {
  auto it = record.find(key);
  if (it == record.end()) return true;
  if (!ReadPropertyValue(*it, out, error)) return error = std::string(key) + ": " + error, false;
  return true;
}

bool ReadJointInfo(const Json& j, JointInfo& info, std::string& error) {
  if (!j.is_object()) return error = "a joint is not an object", false;
  // The chain stops at the first member that fails, with the earlier ones already stored in info;
  // ReadStrands therefore reads into locals and drops them on failure.
  return ReadField(j, "position", info.mPosition, error) &&
         ReadField(j, "rigidDirection", info.mRigidDirection, error) &&
         ReadField(j, "rigidLength", info.mRigidLength, error) &&
         ReadField(j, "selfMaxOffset", info.mSelfMaxOffset, error) &&
         ReadField(j, "segmentMaxStretch", info.mSegmentMaxStretch, error) &&
         ReadField(j, "tangentSpring", info.mTangentSpring, error) &&
         ReadField(j, "positionDamp", info.mPositionDamp, error) &&
         ReadField(j, "velocityDamp", info.mVelocityDamp, error) &&
         ReadField(j, "inheritVelocity", info.mInheritVelocity, error) &&
         ReadField(j, "weightInnerRadius", info.mWeightInnerRadius, error) &&
         ReadField(j, "weightOuterRadius", info.mWeightOuterRadius, error) &&
         ReadField(j, "weightMaxPathLen", info.mWeightMaxPathLen, error) &&
         ReadField(j, "externalForce", info.mExternalForce, error) &&
         ReadField(j, "dynamicForce", info.mDynamicForce, error) &&
         ReadField(j, "randomForcePeriod", info.mRandomForcePeriod, error) &&
         ReadField(j, "dynamicForceCurvature", info.mDynamicForceCurvature, error) &&
         ReadField(j, "dontRotate", info.mDontRotate, error);
}

Json WriteVec(const glm::vec3& v) { return Json::array({v.x, v.y, v.z}); }

Json WriteJointInfo(const JointInfo& i) {
  // The keys must stay the same as in ReadJointInfo, which passes over a key it does not know
  // without a message, so a misspelt one would be lost on reading back.
  return Json{{"position", WriteVec(i.mPosition)},
              {"rigidDirection", WriteVec(i.mRigidDirection)},
              {"rigidLength", i.mRigidLength},
              {"selfMaxOffset", i.mSelfMaxOffset},
              {"segmentMaxStretch", i.mSegmentMaxStretch},
              {"tangentSpring", i.mTangentSpring},
              {"positionDamp", i.mPositionDamp},
              {"velocityDamp", i.mVelocityDamp},
              {"inheritVelocity", i.mInheritVelocity},
              {"weightInnerRadius", i.mWeightInnerRadius},
              {"weightOuterRadius", i.mWeightOuterRadius},
              {"weightMaxPathLen", i.mWeightMaxPathLen},
              {"externalForce", WriteVec(i.mExternalForce)},
              {"dynamicForce", WriteVec(i.mDynamicForce)},
              {"randomForcePeriod", i.mRandomForcePeriod},
              {"dynamicForceCurvature", i.mDynamicForceCurvature},
              {"dontRotate", i.mDontRotate}};
}

// "strands": [{"skinPriority": 0, "defaults": {joint fields}, "joints": [{joint fields}, ...]}];
// each joint starts from its strand's defaults.
bool ReadStrands(const Json& v, std::vector<Strand>& out, std::string& error) {
  if (!v.is_array()) return error = "not a list", false;
  // Built aside and moved into out only at the end, so one bad joint leaves the caller's earlier
  // strands whole.
  std::vector<Strand> strands;
  for (const Json& s : v) {
    if (!s.is_object()) return error = "a strand is not an object", false;
    Strand strand;
    JointInfo defaults;
    if (!ReadField(s, "skinPriority", strand.mSkinPriority, error)) return false;
    if (auto d = s.find("defaults"); d != s.end() && !ReadJointInfo(*d, defaults, error)) return false;
    auto joints = s.find("joints");
    if (joints == s.end() || !joints->is_array()) return error = "a strand has no list of joints", false;
    for (const Json& j : *joints) {
      Joint joint;
      joint.mInfo = defaults;
      if (!ReadJointInfo(j, joint.mInfo, error)) return false;
      strand.mJoints.push_back(joint);
    }
    strands.push_back(std::move(strand));
  }
  out = std::move(strands);
  return true;
}

Json WriteStrands(const std::vector<Strand>& strands) {
  Json list = Json::array();
  for (const Strand& s : strands) {
    Json joints = Json::array();
    for (const Joint& j : s.mJoints) joints.push_back(WriteJointInfo(j.mInfo));
    // No defaults are written: each joint already holds its merged values, so reading this back
    // gives the same joints.
    list.push_back(Json{{"skinPriority", s.mSkinPriority}, {"joints", std::move(joints)}});
  }
  return list;
}

// "colliders": [{"rootA": path, "rootB": path, "radiusA": ..., ...}]; the paths are
// found from the hair object or its nearest ancestor that has them.
bool ReadColliders(const Json& v, std::vector<ColliderInfo>& out, std::string& error) {
  if (!v.is_array()) return error = "not a list", false;
  std::vector<ColliderInfo> colliders;
  for (const Json& c : v) {
    if (!c.is_object()) return error = "a collider is not an object", false;
    ColliderInfo col;
    if (!(ReadField(c, "rootA", col.mRootPathA, error) && ReadField(c, "rootB", col.mRootPathB, error) &&
          ReadField(c, "radiusA", col.mRadiusA, error) && ReadField(c, "radiusB", col.mRadiusB, error) &&
          ReadField(c, "softRadiusA", col.mSoftRadiusA, error) &&
          ReadField(c, "softRadiusB", col.mSoftRadiusB, error) && ReadField(c, "deny", col.mDeny, error) &&
          ReadField(c, "sweep", col.mSweep, error) && ReadField(c, "maxSweepSteps", col.mMaxSweepSteps, error) &&
          ReadField(c, "pushForce", col.mPushForce, error)))
      return false;
    colliders.push_back(std::move(col));
  }
  out = std::move(colliders);
  return true;
}

Json WriteColliders(const std::vector<ColliderInfo>& colliders) {
  Json list = Json::array();
  for (const ColliderInfo& c : colliders)
    list.push_back(Json{{"rootA", c.mRootPathA},
                        {"rootB", c.mRootPathB},
                        {"radiusA", c.mRadiusA},
                        {"radiusB", c.mRadiusB},
                        {"softRadiusA", c.mSoftRadiusA},
                        {"softRadiusB", c.mSoftRadiusB},
                        {"deny", c.mDeny},
                        {"sweep", c.mSweep},
                        {"maxSweepSteps", c.mMaxSweepSteps},
                        {"pushForce", WriteVec(c.mPushForce)}});
  return list;
}

// A flat list of numbers of exactly `count` entries, or false.
template <class T>
bool ReadFlat(const Json& record, const char* key, size_t count, std::vector<T>& out, std::string& error) {
  auto it = record.find(key);
  // The exact length is what lets ReadVertices index the lists without further checks.
  if (it == record.end() || !it->is_array() || it->size() != count)
    return error = std::string(key) + " is not a list of " + std::to_string(count) + " numbers", false;
  out.clear();
  out.reserve(count);
  for (const Json& n : *it) {
    if constexpr (std::is_integral_v<T>) {
      if (!n.is_number_integer()) return error = std::string(key) + " holds a value that is not an integer", false;
      const int64_t i = n.get<int64_t>();
      // Values beyond 32 bits are clamped rather than wrapped: 3000000000 becomes 2147483647,
      // which ValidateData refuses as a strand, where a wrapped negative would pass for an unused
      // slot.
      out.push_back(static_cast<T>(std::clamp<int64_t>(i, INT32_MIN, INT32_MAX)));
    } else {
      if (!n.is_number()) return error = std::string(key) + " holds a value that is not a number", false;
      out.push_back(n.get<T>());
    }
  }
  return true;
}

// "vertices": {"strand": [4 per vertex], "joint": [4 per vertex], "weight": [4 per vertex],
// "blend": [12 per vertex: four x, y, z], "normal": [3 per vertex]}.
bool ReadVertices(const Json& v, std::vector<Vertex>& out, std::string& error) {
  if (!v.is_object()) return error = "not an object", false;
  auto strandList = v.find("strand");
  if (strandList == v.end() || !strandList->is_array() || strandList->size() % 4 != 0)
    return error = "strand is not a list of four indices per vertex", false;
  // The strand list alone sets the vertex count: 8 entries mean 2 vertices, so blend must then
  // hold 24 numbers and normal 6.
  const size_t n = strandList->size() / 4;
  std::vector<int32_t> strand, joint;
  std::vector<float> weight, blend, normal;
  if (!(ReadFlat(v, "strand", n * 4, strand, error) && ReadFlat(v, "joint", n * 4, joint, error) &&
        ReadFlat(v, "weight", n * 4, weight, error) && ReadFlat(v, "blend", n * 12, blend, error) &&
        ReadFlat(v, "normal", n * 3, normal, error)))
    return false;
  std::vector<Vertex> vertices(n);
  for (size_t i = 0; i < n; ++i) {
    Vertex& x = vertices[i];
    for (size_t k = 0; k < 4; ++k) {
      x.mStrandIndex[k] = strand[i * 4 + k];
      x.mJointIndex[k] = joint[i * 4 + k];
      x.mJointWeight[k] = weight[i * 4 + k];
      // For vertex 1 and influence 2 the three numbers start at 1 * 12 + 2 * 3 = 18.
      x.mBlendPosition[k] = {blend[i * 12 + k * 3], blend[i * 12 + k * 3 + 1], blend[i * 12 + k * 3 + 2]};
    }
    x.mBindNormal = {normal[i * 3], normal[i * 3 + 1], normal[i * 3 + 2]};
  }
  out = std::move(vertices);
  return true;
}

Json WriteVertices(const std::vector<Vertex>& vertices) {
  Json strand = Json::array(), joint = Json::array(), weight = Json::array(), blend = Json::array(),
       normal = Json::array();
  for (const Vertex& x : vertices) {
    for (size_t k = 0; k < 4; ++k) {
      strand.push_back(x.mStrandIndex[k]);
      joint.push_back(x.mJointIndex[k]);
      weight.push_back(x.mJointWeight[k]);
      for (int c = 0; c < 3; ++c) blend.push_back(x.mBlendPosition[k][c]);
    }
    for (int c = 0; c < 3; ++c) normal.push_back(x.mBindNormal[c]);
  }
  return Json{{"strand", std::move(strand)},
              {"joint", std::move(joint)},
              {"weight", std::move(weight)},
              {"blend", std::move(blend)},
              {"normal", std::move(normal)}};
}

}  // namespace

HairRenderer::HairRenderer() : mRandom(std::make_unique<SeededRandom>(0)) {}

// The worker's callback holds this, so it has to be joined before the members go away. After
// OnDestroy has done it, StopWorker finds no worker and returns.
HairRenderer::~HairRenderer() { StopWorker(); }

// ---- the simulation (worker thread) ----

float HairRenderer::PositionToColliderProjection(const glm::vec3& pos, const glm::vec3& centerA,
                                                 const glm::vec3& colDir, float colLen) {
  // Gives the nearest axis point as a fraction, 0 at end A and 1 at end B: on an axis of length 2,
  // a projection of 0.5 gives 0.25. The negated test also sends a NaN length to end A.
  if (!(colLen > kAxisEpsilon)) return 0.0f;
  const float t = glm::dot(pos - centerA, colDir);
  if (t < 0.0f) return 0.0f;
  if (t > colLen) return 1.0f;
  return t / colLen;
}

float HairRenderer::UpdateJointAgainstCollider(Joint& joint, const ColliderInfo& col, const glm::vec3& centerA,
                                               const glm::vec3& colDir, float colLen) {
  const float x = PositionToColliderProjection(joint.mPositionWorld, centerA, colDir, colLen);
  const glm::vec3 c = centerA + colDir * (x * colLen);
  const float r = glm::mix(col.mRadiusA, col.mRadiusB, x);
  const float s = glm::mix(col.mSoftRadiusA, col.mSoftRadiusB, x);
  const glm::vec3 off = joint.mPositionWorld - c;
  const float q = glm::dot(off, off);
  if (q < r * r && col.mDeny) {
    // The way out is undefined at distance 0, where dividing by the root would give NaN, so
    // AcrossAxis chooses one.
    const glm::vec3 out = q > 0.0f ? off / std::sqrt(q) : AcrossAxis(colDir);
    joint.mPositionWorld = c + out * r;
  }
  // q was measured before the push-out, so a joint moved to the surface still reports how deep it
  // was. At distance 0.1 with a soft radius of 0.2 the result is 1 - 0.01 / 0.04 = 0.75. A soft
  // radius of 0 fails the test, so there is no division by zero.
  return q < s * s ? 1.0f - q / (s * s) : 0.0f;
}

int HairRenderer::SweepStationCount(const ColliderInfo& col, float lenA, float lenB) {
  // Places stations at most about a quarter radius apart: with radii 0.25, a travel of 0.5 at A
  // and 0.1 at B needs max(1, 8, 2) = 8 intervals, so 9 stations, capped at mMaxSweepSteps. The
  // cap itself is not checked, so the result can be 0 or negative, and callers test for that.
  const int most = col.mMaxSweepSteps;
  if (!(col.mRadiusA > 0.0f) || !(col.mRadiusB > 0.0f)) return std::min(2, most);
  const float perRadius =
      std::max({1.0f, std::ceil(lenA * 4.0f / col.mRadiusA), std::ceil(lenB * 4.0f / col.mRadiusB)});
  // Compared as floats first: a long sweep must not overflow the count.
  if (!(perRadius + 1.0f < static_cast<float>(most))) return most;
  return static_cast<int>(perRadius) + 1;
}

// Runs one tick on the calling thread with the caller's time step instead of the published frame
// time. It ignores the frame count, so it must not overlap a tick of the worker.
void HairRenderer::TickAnimation(float deltaTime) {
  TakeFrameInputs();
  Simulate(deltaTime);
}

void HairRenderer::TakeFrameInputs() {
  // The colliders' list is fixed after start-up: the size changes only on the first
  // tick of a component driven without a start (benchmarks, tests).
  if (mTickColliders.size() != mColliders.size()) mTickColliders.resize(mColliders.size());
  // The lock covers just this copy, so the main thread does not wait for a whole simulation, and
  // the stages see matrices and poses of one frame. Radii, forces and flags are read from
  // mColliders without the lock and have to stay unchanged while the worker runs.
  std::lock_guard lock(mColliderLock);
  mTick.l2w = mMatrixL2W;
  mTick.w2l = mMatrixW2L;
  mTick.lastL2W = mLastFrameL2W;
  mTick.frameTime = mFrameTime;
  for (size_t i = 0; i < mColliders.size(); ++i) {
    const ColliderInfo& c = mColliders[i];
    mTickColliders[i] = {c.mRootPosA, c.mRootPosB, c.mAncestorPosA, c.mAncestorPosB};
  }
}

void HairRenderer::Simulate(float dt) {
  // A paused frame moves nothing (the inherited velocity would divide by it).
  if (!(dt > 0.0f)) return;
  auto probe = [this](int stage) {
    if (mTickProbe) mTickProbe(stage);
  };
  // Acceleration is carried across ticks: this stage adds forces to what the last tick left,
  // StageSegments adds the spring and strips the part along the segment, StageIntegrate spends the
  // sum and replaces it, and StageColliders adds its push for the next tick. With StageColliders
  // before StageIntegrate, the integration could carry joints back into a capsule.
  StageForces(dt);
  probe(1);
  StageSegments();
  probe(2);
  StageIntegrate(dt);
  probe(3);
  StageColliders();
  probe(4);
  StageLocalFrames();
  probe(5);
  probe(6);
  StageSkin();
}

void HairRenderer::StageForces(float dt) {
  for (Strand& strand : mStrands) {
    for (size_t i = 1; i < strand.mJoints.size(); ++i) {
      Joint& j = strand.mJoints[i];
      const JointInfo& info = j.mInfo;
      // A period of 2 gives a random wait between 1.4 and 2.4 seconds, after which the force
      // changes sign. As InitializeJoints leaves the timer at 0, the first tick already draws a
      // time and flips.
      j.mDynamicForceTimer -= dt;
      if (j.mDynamicForceTimer < 0.0f) {
        j.mDynamicForceTimer = static_cast<float>(
            MathU::NextDouble(*mRandom, 0.7 * info.mRandomForcePeriod, 1.2 * info.mRandomForcePeriod));
        j.mDynamicForceSign = -j.mDynamicForceSign;
      }
      // Eases towards the signed force instead of jumping: curvature 5 with dt 0.02 closes 0.1 of
      // the gap. The clamp stops a long frame from overshooting.
      j.mDynamicForce = glm::mix(j.mDynamicForce, info.mDynamicForce * j.mDynamicForceSign,
                                 std::clamp(info.mDynamicForceCurvature * dt, 0.0f, 1.0f));
      j.mAccel += Direction(mTick.l2w, info.mExternalForce + j.mDynamicForce);
    }
  }
}

void HairRenderer::StageSegments() {
  for (Strand& strand : mStrands) {
    // Goes from root to tip, so each child is placed against a parent this stage has already
    // corrected.
    for (size_t i = 0; i + 1 < strand.mJoints.size(); ++i) {
      const Joint& parent = strand.mJoints[i];
      Joint& child = strand.mJoints[i + 1];
      const glm::vec3 d = child.mPositionWorld - parent.mPositionWorld;
      const float len = glm::length(d);
      if (len <= kShortPair) continue;
      const glm::vec3 dir = d / len;
      const float spring = parent.mInfo.mTangentSpring;
      if (std::fabs(spring) > 0.01f) {
        const glm::vec3 rest = Direction(mTick.l2w, parent.mInfo.mRigidDirection);
        const float restLen = glm::length(rest);
        if (restLen > kAxisEpsilon) {
          // Rounding can take the dot of two unit vectors just past 1, where acos gives NaN; hence
          // the clamp.
          const float angle = glm::degrees(std::acos(std::clamp(glm::dot(dir, rest / restLen), -1.0f, 1.0f)));
          // The double cross product pushes the child towards the rest direction, at a right angle
          // to it: for dir (1, 0, 0) and rest (0, 1, 0) it is (-1, 0, 0), which at 90 degrees and
          // spring 2 adds (-180, 0, 0). It is zero for a segment pointing exactly backwards.
          if (angle > 1.0f) child.mAccel += glm::cross(glm::cross(dir, rest), rest) * angle * spring;
        }
      }
      // Restores the segment's length exactly. The next two lines remove what would stretch it
      // again, leaving just the swing about the parent: with dir (1, 0, 0), an acceleration of (3,
      // 4, 0) becomes (0, 4, 0).
      child.mPositionWorld = parent.mPositionWorld + dir * parent.mInfo.mRigidLength;
      child.mAccel -= dir * glm::dot(child.mAccel, dir);
      child.mVelocity -= dir * glm::dot(child.mVelocity, dir);
    }
  }
}

void HairRenderer::StageIntegrate(float dt) {
  for (Strand& strand : mStrands) {
    for (size_t i = 0; i < strand.mJoints.size(); ++i) {
      Joint& j = strand.mJoints[i];
      const JointInfo& info = j.mInfo;
      const glm::vec3 rest = Point(mTick.l2w, info.mPosition);
      const glm::vec3 restPrev = Point(mTick.lastL2W, info.mPosition);
      glm::vec3 target = rest;
      // The root aims at its rest place under the hair object; a later joint aims at the rest end
      // of the segment before it, whose joint this loop has already moved in this tick.
      if (i > 0) {
        const Joint& prev = strand.mJoints[i - 1];
        target = prev.mPositionWorld + Direction(mTick.l2w, prev.mInfo.mRigidDirection) * prev.mInfo.mRigidLength;
      }
      // Position uses the velocity from before the update: v = 1, a = 2 and dt = 0.5 move the
      // joint by 0.5 + 0.25 = 0.75 and leave v at 2. With the two lines swapped it would move by
      // 1.25.
      j.mPositionWorld += j.mVelocity * dt + j.mAccel * dt * dt * 0.5f;
      j.mVelocity += j.mAccel * dt;
      glm::vec3 offset = target - j.mPositionWorld;
      // With a limit of 0.1, a joint 0.4 from its target is brought to 0.1 from it. A negative
      // limit counts as 0, which pins the joint to the target.
      const float most = std::max(0.0f, info.mSelfMaxOffset);
      const float len = glm::length(offset);
      if (len > most) {
        offset = offset / len * most;
        j.mPositionWorld = target - offset;
      }
      // Replaces the spent acceleration. The first term is how fast the rest point moved with the
      // object over the last published frame; the others pull by the limited offset and brake the
      // velocity.
      j.mAccel = (rest - restPrev) / dt * info.mInheritVelocity + offset * info.mPositionDamp -
                 j.mVelocity * info.mVelocityDamp;
    }
  }
}

void HairRenderer::StageColliders() {
  // InitializeColliders fills the flag lists. In a tick without a start they are still empty, so
  // every collider counts as used and its own mSweep decides.
  const bool fixedAtStart = mColliderUsed.size() == mColliders.size();
  for (size_t i = 0; i < mColliders.size(); ++i) {
    const ColliderInfo& col = mColliders[i];
    if (fixedAtStart && !mColliderUsed[i]) continue;
    const bool sweeps = fixedAtStart ? mColliderSweeps[i] != 0 : col.mSweep;
    const ColliderPose& pose = mTickColliders[i];
    const glm::vec3 push = Direction(mTick.l2w, col.mPushForce);
    if (sweeps) {
      SweepCollider(col, pose, push);
      continue;
    }
    glm::vec3 dir;
    const float len = Axis(pose.rootA, pose.rootB, dir);
    ResolveJoints(col, pose.rootA, dir, len, push);
  }
}

void HairRenderer::ResolveJoints(const ColliderInfo& col, const glm::vec3& a, const glm::vec3& dir, float len,
                                 const glm::vec3& push) {
  // Roots are skipped, so a collider does not move a strand's base. Colliders act in turn on the
  // positions left by the one before, so their order in the list matters.
  for (Strand& strand : mStrands)
    for (size_t j = 1; j < strand.mJoints.size(); ++j)
      strand.mJoints[j].mAccel += push * UpdateJointAgainstCollider(strand.mJoints[j], col, a, dir, len);
}

void HairRenderer::SweepCollider(const ColliderInfo& col, const ColliderPose& pose, const glm::vec3& push) {
  // The path runs from where the end would be had it kept its start-up place under the common
  // ancestor to where it is now, so the ancestor's own movement is not part of it.
  glm::vec3 sweepA = pose.rootA - pose.ancestorA;
  glm::vec3 sweepB = pose.rootB - pose.ancestorB;
  const float lenA = glm::length(sweepA);
  const float lenB = glm::length(sweepB);
  if (lenA > 0.0f) sweepA /= lenA;
  if (lenB > 0.0f) sweepB /= lenB;
  const int n = SweepStationCount(col, lenA, lenB);
  // The fraction below divides by n - 1, so fewer than two stations end here with no joint
  // touched.
  if (n <= 1) return;
  for (int s = 0; s < n; ++s) {
    const float f = static_cast<float>(s) / static_cast<float>(n - 1);
    const glm::vec3 a = glm::mix(pose.ancestorA, pose.rootA, f);
    const glm::vec3 b = glm::mix(pose.ancestorB, pose.rootB, f);
    glm::vec3 dir;
    const float len = Axis(a, b, dir);
    // The last station has f = 1, the current pose, and is the one that uses the soft radii and
    // the push force.
    if (s == n - 1) {
      ResolveJoints(col, a, dir, len, push);
      break;
    }
    // The stations on the way push joints along the direction the capsule travelled.
    for (Strand& strand : mStrands) {
      for (size_t j = 1; j < strand.mJoints.size(); ++j) {
        glm::vec3& p = strand.mJoints[j].mPositionWorld;
        const float x = PositionToColliderProjection(p, a, dir, len);
        const glm::vec3 c = a + dir * (len * x);
        const float r = glm::mix(col.mRadiusA, col.mRadiusB, x);
        const float rr = r * r;
        glm::vec3 off = p - c;
        if (!(rr - glm::dot(off, off) > 0.0f)) continue;
        // Moves in steps of up to a tenth of the radius, at most 16 of them: for r = 0.2 that is
        // 0.02 a step and 0.32 in all. This carries the joint ahead of the capsule, where a plain
        // push-out could leave it behind.
        const glm::vec3 step = glm::mix(sweepA, sweepB, x) * r * 0.1f;
        for (int k = 0; k < 16; ++k) {
          p += step;
          off = p - c;
          if (glm::dot(off, off) >= rr) break;
        }
        const float dist = glm::length(off);
        // A step can overshoot, so a joint now outside is drawn back onto the surface; one still
        // inside after the last step is left for the following stations.
        if (dist > r) p = c + off / dist * r;
      }
    }
  }
}

void HairRenderer::StageLocalFrames() {
  for (Strand& strand : mStrands) {
    const size_t count = strand.mJoints.size();
    for (size_t i = 0; i < count; ++i) {
      Joint& j = strand.mJoints[i];
      j.mPositionLocal = Point(mTick.w2l, j.mPositionWorld);
      if (j.mInfo.mDontRotate) {
        j.mRotation = glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
      } else if (i + 1 < count) {
        // The next joint still holds its local position of the previous tick.
        j.mRotation = FromTo(j.mInfo.mRigidDirection, strand.mJoints[i + 1].mPositionLocal - j.mPositionLocal);
      } else if (i > 0) {
        // The tip has no next joint to point at and takes its parent's turn; a strand of one joint
        // keeps the rotation it had.
        j.mRotation = strand.mJoints[i - 1].mRotation;
      }
    }
  }
}

void HairRenderer::StageSkin() {
  std::lock_guard lock(mVertexLock);
  const size_t count = std::min({mVertexInfo.size(), mVertices.size(), mNormals.size()});
  const auto strands = static_cast<int64_t>(mStrands.size());
  for (size_t v = 0; v < count; ++v) {
    const Vertex& x = mVertexInfo[v];
    glm::vec3 position(0.0f);
    glm::vec3 normal(0.0f);
    for (int k = 0; k < maxInfluences; ++k) {
      const int32_t s = x.mStrandIndex[k];
      // A negative strand marks an unused slot. The upper checks matter for a tick without a
      // start, whose data ValidateData has not seen.
      if (s < 0 || s >= strands) continue;
      const std::vector<Joint>& joints = mStrands[s].mJoints;
      const int32_t ji = x.mJointIndex[k];
      if (ji < 0 || ji >= static_cast<int64_t>(joints.size())) continue;
      const Joint& j = joints[ji];
      const float w = x.mJointWeight[k];
      // The blend position is the vertex as seen from the joint: it is turned, then moved to the
      // joint. Weights of 0.5 on joints at x = 0 and x = 2, with zero blend positions, give x = 1.
      // The weights are not rescaled, nor is the summed normal.
      position += w * (j.mRotation * x.mBlendPosition[k] + j.mPositionLocal);
      normal += w * (j.mRotation * x.mBindNormal);
    }
    mVertices[v] = position;
    mNormals[v] = normal;
  }
}

void HairRenderer::WorkerThreadEntryPoint() {
  // Once StopWorker has raised the flag no new tick begins, though one under way runs to its end.
  if (mWorkEnded.load(std::memory_order_acquire)) return;
  const int32_t frame = mFrameCountMainThread.load(std::memory_order_acquire);
  // A count going from 10 to 13 between two looks gives a single tick with the newest inputs, not
  // three. Testing for equality also keeps working when the counter wraps.
  if (frame == mFrameCountWorkerThread) return;
  mFrameCountWorkerThread = frame;
  TakeFrameInputs();
  Simulate(mTick.frameTime);
}

// ---- the component (main thread) ----

GameObject* HairRenderer::FirstCommonAncestor(GameObject* a, GameObject* b) {
  if (!a || !b) return nullptr;
  // If a lies under b the answer is b itself; otherwise the climb from a stops at the first node
  // that has b beneath it. Objects in separate trees give null.
  if (ExtensionFunctions::IsOffspringOf(a, b)) return b;
  for (GameObject* node = a; node; node = node->parent())
    if (ExtensionFunctions::IsOffspringOf(b, node)) return node;
  return nullptr;
}

bool HairRenderer::ValidateData(const MeshFilter* filter) {
  const std::string where = gameObject().Path();
  if (!filter || !filter->sharedMesh()) {
    Log::Warning("HairRenderer on {0}: no mesh filter with a mesh; the hair stays still", where);
    return false;
  }
  const size_t vertexCount = filter->sharedMesh()->vertices().size();
  if (mVertexInfo.size() != vertexCount) {
    Log::Warning("HairRenderer on {0}: {1} vertex influences for a mesh of {2} vertices; the hair stays still", where,
                 mVertexInfo.size(), vertexCount);
    return false;
  }
  for (size_t v = 0; v < mVertexInfo.size(); ++v) {
    const Vertex& x = mVertexInfo[v];
    for (int k = 0; k < maxInfluences; ++k) {
      const int32_t s = x.mStrandIndex[k];
      if (s < 0) continue;
      const int32_t j = x.mJointIndex[k];
      // The strand is tested first because mStrands[s] is read in the last part of the condition.
      if (s >= static_cast<int64_t>(mStrands.size()) || j < 0 ||
          j >= static_cast<int64_t>(mStrands[s].mJoints.size())) {
        Log::Warning(
            "HairRenderer on {0}: vertex {1} names strand {2} joint {3}, which does not exist; the hair "
            "stays still",
            where, v, s, j);
        return false;
      }
    }
  }
  return true;
}

void HairRenderer::Start() {
  // mFailed may already be set by a list that Register's setters refused; an existing worker means
  // Start has been here before.
  if (mFailed || mWorkerThread) return;
  mCachedTransform = &gameObject();
  MeshFilter* filter = gameObject().GetComponent<MeshFilter>();
  if (filter && !filter->sharedMesh() && !meshAsset.empty()) {
    if (!Drawing::active()) {
      mFailed = true;
      return;
    }
    std::shared_ptr<ModelAsset> model = ABM::TryLoad<ModelAsset>(meshBundle, meshAsset);
    if (model && !model->meshes().empty()) filter->SetSharedMesh(model->meshes()[0]);
  }
  if (!ValidateData(filter)) {
    mFailed = true;
    return;
  }
  // GenerateMesh reads mFilter, so it is set first. The worker comes last because its ticks use
  // the joints, colliders and vertex buffers that the three calls below prepare.
  mFilter = filter;
  InitializeJoints();
  InitializeColliders();
  GenerateMesh();
  mWorkerThread = std::make_unique<RenderWorker>("hair " + gameObject().name(), [this] { WorkerThreadEntryPoint(); });
}

void HairRenderer::InitializeJoints() {
  const Transform& t = mCachedTransform->transform();
  const glm::mat4 l2w = t.localToWorldMatrix();
  {
    std::lock_guard lock(mColliderLock);
    // Last frame's matrix starts equal to the current one, so the first frame's inherited velocity
    // comes only from what the object has moved since Start.
    mMatrixL2W = mLastFrameL2W = l2w;
    mMatrixW2L = t.worldToLocalMatrix();
  }
  for (Strand& strand : mStrands) {
    for (Joint& j : strand.mJoints) {
      j.mPositionLocal = j.mInfo.mPosition;
      j.mPositionWorld = Point(l2w, j.mInfo.mPosition);
      j.mRotation = glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
      j.mVelocity = j.mAccel = j.mDynamicForce = glm::vec3(0.0f);
      j.mDynamicForceTimer = 0.0f;
      j.mDynamicForceSign = 1.0f;
    }
  }
  // The seed is whole seconds, so hair started at 12.3 and at 12.9 seconds gets the same seed, 12.
  mRandom = std::make_unique<SeededRandom>(static_cast<int32_t>(Time::realtimeSinceStartup()));
}

void HairRenderer::InitializeColliders() {
  GameObject& self = gameObject();
  // An end named by path is looked up from the hair object, then from each ancestor.
  auto resolve = [&self](Ref<GameObject>& node, const std::string& path) {
    if (node || path.empty()) return;
    for (GameObject* o = &self; o; o = o->parent())
      if (GameObject* found = o->Find(path)) {
        node = found;
        return;
      }
  };
  mColliderUsed.assign(mColliders.size(), 0);
  mColliderSweeps.assign(mColliders.size(), 0);
  mTickColliders.assign(mColliders.size(), {});
  for (size_t i = 0; i < mColliders.size(); ++i) {
    ColliderInfo& col = mColliders[i];
    resolve(col.mRootA, col.mRootPathA);
    resolve(col.mRootB, col.mRootPathB);
    GameObject* a = col.mRootA.Get();
    GameObject* b = col.mRootB.Get();
    // The collider keeps its place with a used flag of 0, as the flag, sweep and pose lists are
    // matched to mColliders by index.
    if (!a || !b) {
      Log::Warning("HairRenderer on {0}: collider {1} has no end node {2}; it is left out", self.Path(), i,
                   a ? col.mRootPathB : col.mRootPathA);
      continue;
    }
    mColliderUsed[i] = 1;
    if (!col.mSweep) continue;
    GameObject* ancestorA = FirstCommonAncestor(&self, a);
    GameObject* ancestorB = FirstCommonAncestor(&self, b);
    if (!ancestorA || !ancestorB) continue;  // not in the hair's hierarchy: used without its sweep
    col.mAncestorA = ancestorA;
    col.mAncestorB = ancestorB;
    // The end's place at start-up in the ancestor's own space. UpdateColliderInfo maps it back
    // through the ancestor's later transform, which gives the start of the sweep.
    col.mBindPositionA = ancestorA->transform().InverseTransformPoint(a->transform().position());
    col.mBindPositionB = ancestorB->transform().InverseTransformPoint(b->transform().position());
    mColliderSweeps[i] = 1;
  }
  std::lock_guard lock(mColliderLock);
  UpdateColliderInfo();
}

void HairRenderer::GenerateMesh() {
  if (mMesh) return;
  MeshFilter* filter = mFilter.Get();
  if (!filter || !filter->sharedMesh()) return;
  mRefMesh = filter->sharedMesh();
  const Mesh& ref = *mRefMesh;
  const size_t n = ref.vertices().size();
  {
    std::lock_guard lock(mVertexLock);
    mVertices.assign(n, glm::vec3(0.0f));
    mNormals.assign(n, glm::vec3(0.0f));
  }
  mMesh = std::make_shared<Mesh>(ref.name() + " (Hair)");
  mMesh->MarkDynamic();
  // The first sub-mesh, uv and colours go in by swapping every frame: the mesh and this
  // component each hold a copy, traded back and forth without allocating.
  mMeshScratch.assign(n, glm::vec3(0.0f));
  mMeshUv = ref.uv();
  mMeshColors = ref.colors();
  mMeshTriangles = ref.triangles(0);
  mMesh->SetVertices(mMeshScratch);
  mMesh->SetUv(mMeshUv);
  mMesh->SetColors(mMeshColors);
  mMesh->SetTriangles(mMeshTriangles, 0);
  // uv2 and the sub-meshes after the first are set once and stay in the mesh; UpdateMesh does not
  // swap them.
  mMesh->SetUv2(ref.uv2());
  mMesh->SetSubMeshCount(ref.subMeshCount());
  for (int s = 1; s < ref.subMeshCount(); ++s) mMesh->SetTriangles(ref.triangles(s), s);
  UpdateMesh();  // vertices, normals, the first sub-mesh and the reference bounds
  filter->SetSharedMesh(mMesh);
}

void HairRenderer::RevertMesh() {
  if (!mMesh) return;
  // Needs mRefMesh, which GenerateMesh kept for this. Clearing mMesh afterwards turns later
  // UpdateMesh calls into no-ops.
  if (MeshFilter* filter = mFilter.Get()) filter->SetSharedMesh(mRefMesh);
  mMesh.reset();
}

void HairRenderer::UpdateMatrices() {
  const Transform& t = mCachedTransform->transform();
  // Saved before it is overwritten. This must run once a frame: a second call would make both
  // matrices equal and wipe out the inherited velocity.
  mLastFrameL2W = mMatrixL2W;
  mMatrixL2W = t.localToWorldMatrix();
  mMatrixW2L = t.worldToLocalMatrix();
}

// Called with mColliderLock held, since the worker copies these positions. An end or ancestor
// destroyed meanwhile keeps its last position, so the collider does not jump.
void HairRenderer::UpdateColliderInfo() {
  for (size_t i = 0; i < mColliders.size(); ++i) {
    if (i >= mColliderUsed.size() || !mColliderUsed[i]) continue;
    ColliderInfo& col = mColliders[i];
    if (mColliderSweeps[i]) {
      if (GameObject* a = col.mAncestorA.Get()) col.mAncestorPosA = a->transform().TransformPoint(col.mBindPositionA);
      if (GameObject* b = col.mAncestorB.Get()) col.mAncestorPosB = b->transform().TransformPoint(col.mBindPositionB);
    }
    if (GameObject* a = col.mRootA.Get()) col.mRootPosA = a->transform().position();
    if (GameObject* b = col.mRootB.Get()) col.mRootPosB = b->transform().position();
  }
}

void HairRenderer::UpdateMesh() {
  if (!mMesh) return;
  {
    std::lock_guard lock(mVertexLock);
    // Copied under the lock and uploaded after it, so the worker is not held up by the mesh.
    mMeshScratch.assign(mVertices.begin(), mVertices.end());
  }
  // Swapped in with the reference bounds, which the hair keeps for its whole life; the
  // lists handed back are the mesh's previous ones, of the same sizes, reused next frame.
  mMesh->SwapGeometry(mMeshScratch, mMeshUv, mMeshColors, mMeshTriangles, mRefMesh->bounds());
  std::vector<glm::vec3> normals;
  {
    std::lock_guard lock(mVertexLock);
    normals = mNormals;
  }
  mMesh->SetNormals(std::move(normals));
}

void HairRenderer::LateUpdate() {
  if (!mWorkerThread) return;
  {
    // One consistent set for the worker's next tick.
    std::lock_guard lock(mColliderLock);
    UpdateMatrices();
    UpdateColliderInfo();
    // Caps the step after a long frame, as a large dt would throw the joints far in
    // StageIntegrate.
    mFrameTime = std::min(kMaxFrameTime, Time::deltaTime());
  }
  UpdateMesh();
  UpdateDebugger();
  // Raised last, with release order, so a worker that sees the new count also finds this frame's
  // inputs. As the mesh was uploaded above, it usually shows a tick from an earlier frame.
  mFrameCountMainThread.fetch_add(1, std::memory_order_acq_rel);
}

void HairRenderer::DestroyDebugMarkers(ColliderInfo& col) {
  for (Ref<GameObject>& marker : col.mDebuggers)
    if (GameObject* o = marker.Get()) Object::Destroy(o);
  col.mDebuggers.clear();
}

void HairRenderer::UpdateDebugger() {
  if (!debugObjTemplate) return;
  for (size_t i = 0; i < mColliders.size(); ++i) {
    if (i >= mColliderSweeps.size() || !mColliderSweeps[i]) continue;
    ColliderInfo& col = mColliders[i];
    glm::vec3 rootA, rootB, ancestorA, ancestorB;
    {
      std::lock_guard lock(mColliderLock);
      rootA = col.mRootPosA;
      rootB = col.mRootPosB;
      ancestorA = col.mAncestorPosA;
      ancestorB = col.mAncestorPosB;
    }
    // The same count as SweepCollider uses, so the markers stand on its stations: 9 stations give
    // 18 markers, with station 2 at indices 4 and 5.
    const int n = SweepStationCount(col, glm::length(rootA - ancestorA), glm::length(rootB - ancestorB));
    if (n <= 0) continue;
    const auto markers = static_cast<size_t>(n) * 2;
    if (col.mDebuggers.size() != markers) {
      DestroyDebugMarkers(col);
      col.mDebuggers.assign(markers, {});
    }
    for (int s = 0; s < n; ++s) {
      Ref<GameObject>& ma = col.mDebuggers[static_cast<size_t>(s) * 2];
      Ref<GameObject>& mb = col.mDebuggers[static_cast<size_t>(s) * 2 + 1];
      if (!ma || !mb) {
        if (GameObject* o = ma.Get()) Object::Destroy(o);
        if (GameObject* o = mb.Get()) Object::Destroy(o);
        ma = Instantiate(*debugObjTemplate, nullptr);
        mb = Instantiate(*debugObjTemplate, nullptr);
        if (GameObject* o = ma.Get()) o->transform().SetLocalScale(glm::vec3(col.mRadiusA));
        if (GameObject* o = mb.Get()) o->transform().SetLocalScale(glm::vec3(col.mRadiusB));
      }
      // A single station stands at the current pose.
      const float f = n > 1 ? static_cast<float>(s) / static_cast<float>(n - 1) : 1.0f;
      if (GameObject* o = ma.Get()) o->transform().SetPosition(glm::mix(ancestorA, rootA, f));
      if (GameObject* o = mb.Get()) o->transform().SetPosition(glm::mix(ancestorB, rootB, f));
    }
  }
}

void HairRenderer::StopWorker() {
  // The flag goes up before Stop, so a callback starting meanwhile returns at once instead of
  // simulating.
  mWorkEnded.store(true, std::memory_order_release);
  if (!mWorkerThread) return;
  mWorkerThread->Stop();  // joins a tick under way
  mWorkerThread.reset();
}

void HairRenderer::OnDestroy() {
  // The mesh can go back while a tick is still running, because the worker writes mVertices and
  // mNormals and does not touch mMesh.
  RevertMesh();
  StopWorker();
  for (ColliderInfo& col : mColliders) DestroyDebugMarkers(col);
}

// The list setters replace whole lists without a lock, so they belong before Start. Once a refused
// list has set mFailed, a later good one does not clear it.
void HairRenderer::Register() {
  using H = HairRenderer;
  // A bad list is logged and leaves the hair still (Start finds nothing to run).
  auto bad = [](H& h, const char* what, const std::string& error) {
    Log::Warning("HairRenderer on {0}: {1}: {2}; the hair stays still", h.gameObject().name(), what, error);
    h.mFailed = true;
  };
  ComponentRegistry::Register<H>("HairRenderer")
      .Property<Json>(
          "strands",
          [bad](H& h, const Json& v) {
            std::string error;
            if (!ReadStrands(v, h.mStrands, error)) bad(h, "strands", error);
          },
          [](const H& h) { return WriteStrands(h.mStrands); })
      .Property<Json>(
          "colliders",
          [bad](H& h, const Json& v) {
            std::string error;
            if (!ReadColliders(v, h.mColliders, error)) bad(h, "colliders", error);
          },
          [](const H& h) { return WriteColliders(h.mColliders); })
      .Property<Json>(
          "vertices",
          [bad](H& h, const Json& v) {
            std::string error;
            if (!ReadVertices(v, h.mVertexInfo, error)) bad(h, "vertices", error);
          },
          [](const H& h) { return WriteVertices(h.mVertexInfo); })
      .Property("meshBundle", &H::meshBundle)
      .Property("meshAsset", &H::meshAsset)
      .Property<std::string>(
          "debugObjTemplate",
          [](H& h, const std::string& path) {
            h.mDebugObjTemplatePath = path;
            h.debugObjTemplate = path.empty() ? nullptr : Resources::Load(path);
          },
          [](const H& h) { return h.mDebugObjTemplatePath; });
}
