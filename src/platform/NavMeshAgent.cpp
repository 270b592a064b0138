#include "platform/NavMeshAgent.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <memory>
#include <vector>

#include <DetourCrowd.h>
#include <DetourNavMeshQuery.h>

#include "platform/ComponentRegistry.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/NavMeshData.h"
#include "platform/Ref.h"
#include "platform/Transform.h"
#include "platform/VectorMath.h"

namespace {

// A crowd starts with room for a battle's pawns and doubles when full: Detour walks
// every slot of it each step.
constexpr int kFirstCrowdCapacity = 32;
constexpr int kMaxAgentsPerCrowd = 256;
constexpr float kArrivalTolerance = 0.05f;
constexpr float kMinRadius = 0.01f;
// Neighbours within it are avoided and pushed away from: short enough that squad mates
// standing a few metres apart do not shove one another off their destinations.
constexpr float kQueryRangeRadii = 4.0f;

struct CrowdDeleter {
  void operator()(dtCrowd* c) const { dtFreeCrowd(c); }
};

struct Crowd {
  int agentTypeID = 0;
  int capacity = 0;
  std::shared_ptr<NavMeshData> data;  // keeps the mesh alive while the crowd walks it
  std::unique_ptr<dtCrowd, CrowdDeleter> crowd;
};

std::vector<Ref<NavMeshAgent>> gAgents;  // wake order
std::vector<Crowd> gCrowds;              // ascending agent type
std::vector<NavMeshAgent*> gStepAgents;  // the agents of the step running (storage kept)
uint64_t gCrowdGeneration = 0;                // the mesh generation the crowds were made for

// A fresh Detour crowd with room for capacity agents on c's mesh.
bool MakeCrowd(Crowd& c, int capacity) {
  std::unique_ptr<dtCrowd, CrowdDeleter> crowd(dtAllocCrowd());
  const float maxRadius = std::max(2.5f, c.data->settings().agentRadius * 1.5f);
  if (!crowd || !crowd->init(capacity, maxRadius, &c.data->mesh())) return false;
  // Avoidance samples 5 directions x 2 rings once, unrefined: enough for squads
  // crossing in the open at a sixth of the crowd's default work.
  dtObstacleAvoidanceParams avoidance = *crowd->getObstacleAvoidanceParams(0);
  avoidance.velBias = 0.5f;
  avoidance.adaptiveDivs = 5;
  avoidance.adaptiveRings = 2;
  avoidance.adaptiveDepth = 1;
  crowd->setObstacleAvoidanceParams(0, &avoidance);
  c.crowd = std::move(crowd);
  c.capacity = capacity;
  return true;
}

Crowd* CrowdOf(int agentTypeID, bool create) {
  auto it = std::lower_bound(gCrowds.begin(), gCrowds.end(), agentTypeID,
                             [](const Crowd& c, int id) { return c.agentTypeID < id; });
  if (it != gCrowds.end() && it->agentTypeID == agentTypeID) return &*it;
  if (!create) return nullptr;
  auto meshes = NavMesh::MeshesOf(agentTypeID);
  if (meshes.empty()) return nullptr;
  Crowd c;
  c.agentTypeID = agentTypeID;
  c.data = meshes.front();
  if (!MakeCrowd(c, kFirstCrowdCapacity)) return nullptr;
  return &*gCrowds.insert(it, std::move(c));
}

bool Nearest(dtCrowd& crowd, const glm::vec3& p, dtPolyRef& ref, glm::vec3& out) {
  if (!VectorMath::IsFinite(p)) return false;
  float nearest[3];
  ref = 0;
  const float pos[3] = {p.x, p.y, p.z};
  if (dtStatusFailed(crowd.getNavMeshQuery()->findNearestPoly(pos, crowd.getQueryHalfExtents(), crowd.getFilter(0),
                                                               &ref, nearest)) ||
      ref == 0)
    return false;
  out = glm::vec3(nearest[0], nearest[1], nearest[2]);
  return true;
}

bool SameBits(const glm::vec3& a, const glm::vec3& b) { return std::memcmp(&a, &b, sizeof a) == 0; }

bool IsPending(unsigned char state) {
  return state == DT_CROWDAGENT_TARGET_REQUESTING || state == DT_CROWDAGENT_TARGET_WAITING_FOR_QUEUE ||
         state == DT_CROWDAGENT_TARGET_WAITING_FOR_PATH;
}

float Length(const float* a, const float* b) {
  const float dx = b[0] - a[0], dy = b[1] - a[1], dz = b[2] - a[2];
  return std::sqrt(dx * dx + dy * dy + dz * dz);
}

// The distance to the path's end through the crowd's next corners; infinite when the
// end is beyond them (or no corners are planned yet).
float CornerDistance(const dtCrowdAgent& ag) {
  if (ag.targetState != DT_CROWDAGENT_TARGET_VALID || ag.ncorners == 0 ||
      !(ag.cornerFlags[ag.ncorners - 1] & DT_STRAIGHTPATH_END))
    return std::numeric_limits<float>::infinity();
  float total = Length(ag.npos, ag.cornerVerts);
  for (int i = 1; i < ag.ncorners; ++i) total += Length(&ag.cornerVerts[(i - 1) * 3], &ag.cornerVerts[i * 3]);
  return total;
}

}  // namespace

void NavMeshAgent::CheckGeneration() {
  if (gCrowdGeneration == NavMesh::generation()) return;
  gCrowdGeneration = NavMesh::generation();
  gCrowds.clear();
  for (const Ref<NavMeshAgent>& r : gAgents)
    if (NavMeshAgent* a = r.Get()) a->ForgetSlot();
}

void NavMeshAgent::ForgetSlot() {
  mCrowdIndex = -1;
  mCrowd = nullptr;
}

void NavMeshAgent::Awake() { gAgents.emplace_back(this); }

void NavMeshAgent::OnEnable() {
  CheckGeneration();
  Attach();
}

void NavMeshAgent::OnDisable() { Detach(); }
void NavMeshAgent::OnDestroy() { Detach(); }

bool NavMeshAgent::Attach() {
  CheckGeneration();
  if (mCrowdIndex >= 0) return true;
  Crowd* c = CrowdOf(mAgentTypeID, true);
  if (!c) return false;
  dtPolyRef ref;
  glm::vec3 onMesh;
  if (!Nearest(*c->crowd, transform().position(), ref, onMesh)) return false;
  dtCrowdAgentParams params{};
  const float pos[3] = {onMesh.x, onMesh.y, onMesh.z};
  mCrowdIndex = c->crowd->addAgent(pos, &params);
  if (mCrowdIndex < 0 && c->capacity < kMaxAgentsPerCrowd && GrowCrowd(mAgentTypeID)) return Attach();
  if (mCrowdIndex < 0) {
    Log::Warning("navigation crowd full: \"{0}\" not placed", gameObject().Path());
    return false;
  }
  mCrowd = c->crowd.get();
  ApplyParameters();
  transform().SetPosition(onMesh);
  mLastPosition = transform().position();
  mVelocity = mDesiredVelocity = glm::vec3(0.0f);
  if (mHasPath) RequestTarget();
  return true;
}

bool NavMeshAgent::GrowCrowd(int agentTypeID) {
  // A bigger crowd replaces the full one; its agents join it again in wake order where
  // they stand (keeping their paths, starting from rest).
  Crowd* full = CrowdOf(agentTypeID, false);
  if (!full) return false;
  Crowd& c = *full;
  Crowd bigger;
  bigger.agentTypeID = c.agentTypeID;
  bigger.data = c.data;
  if (!MakeCrowd(bigger, std::min(c.capacity * 2, kMaxAgentsPerCrowd))) return false;
  c = std::move(bigger);
  std::vector<NavMeshAgent*> members;
  for (const Ref<NavMeshAgent>& r : gAgents)
    if (NavMeshAgent* a = r.Get(); a && a->mAgentTypeID == c.agentTypeID && a->mCrowdIndex >= 0) {
      a->ForgetSlot();
      members.push_back(a);
    }
  for (NavMeshAgent* a : members) a->Attach();
  return true;
}

void NavMeshAgent::Detach() {
  CheckGeneration();
  if (mCrowd) mCrowd->removeAgent(mCrowdIndex);
  ForgetSlot();
  mVelocity = mDesiredVelocity = glm::vec3(0.0f);
}

void NavMeshAgent::ApplyParameters() {
  if (!mCrowd) return;
  const dtCrowdAgent* ag = mCrowd->getAgent(mCrowdIndex);
  dtCrowdAgentParams p{};
  p.radius = std::max(mRadius, kMinRadius);
  p.height = std::max(mHeight, kMinRadius);
  p.maxAcceleration = std::max(mAcceleration, 0.0f);
  // Stopped and arrived agents brake to a stop; a walking one slows down in time to
  // stop at its stopping distance, on a curve needing half its acceleration so the
  // crowd's one-step lag in following it does not overshoot.
  float speed = std::max(mSpeed, 0.0f);
  if (mIsStopped || mArrived || !mHasPath) {
    speed = 0.0f;
  } else if (const float left = CornerDistance(*ag); left < std::numeric_limits<float>::infinity()) {
    speed = std::min(speed, std::sqrt(p.maxAcceleration * std::max(left - mStoppingDistance, 0.0f)));
  }
  p.maxSpeed = speed;
  p.collisionQueryRange = p.radius * kQueryRangeRadii;
  p.pathOptimizationRange = p.radius * 30.0f;
  p.separationWeight = 2.0f;
  // No visibility shortcut each step (a ray cast per agent): the corridor's corners
  // are already the shortest way, and the topology pass mends detours.
  p.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OPTIMIZE_TOPO | DT_CROWD_SEPARATION;
  // Avoidance samples velocities against the neighbours in range: an agent that cannot
  // move, or has none near, takes its desired velocity as it is (walls bound it anyway).
  if (mNeighbourNear && speed > 0.0f) p.updateFlags |= DT_CROWD_OBSTACLE_AVOIDANCE;
  p.obstacleAvoidanceType = 0;
  p.queryFilterType = 0;
  mCrowd->updateAgentParameters(mCrowdIndex, &p);
}

bool NavMeshAgent::RequestTarget() {
  if (!mCrowd) return false;
  dtPolyRef ref;
  glm::vec3 onMesh;
  if (!Nearest(*mCrowd, mDestination, ref, onMesh)) return false;
  const float pos[3] = {onMesh.x, onMesh.y, onMesh.z};
  return mCrowd->requestMoveTarget(mCrowdIndex, ref, pos);
}

void NavMeshAgent::SetAgentTypeID(int agentTypeID) {
  if (agentTypeID == mAgentTypeID) return;
  const bool attached = mCrowdIndex >= 0;
  Detach();
  mAgentTypeID = agentTypeID;
  if (attached) Attach();
}

bool NavMeshAgent::SetDestination(const glm::vec3& target) {
  if (!isActiveAndEnabled() || !Attach()) return false;
  dtPolyRef ref;
  glm::vec3 onMesh;
  if (!Nearest(*mCrowd, target, ref, onMesh)) return false;
  // The AI re-sends its destination often; an unchanged one needs no new plan.
  const unsigned char state = mCrowd->getAgent(mCrowdIndex)->targetState;
  if (mHasPath && !mArrived && onMesh == mDestination &&
      (state == DT_CROWDAGENT_TARGET_VALID || IsPending(state)))
    return true;
  mDestination = onMesh;
  mHasPath = true;
  mArrived = false;
  const float pos[3] = {onMesh.x, onMesh.y, onMesh.z};
  mCrowd->requestMoveTarget(mCrowdIndex, ref, pos);
  return true;
}

void NavMeshAgent::ResetPath() {
  mHasPath = false;
  mArrived = false;
  CheckGeneration();
  if (mCrowd) mCrowd->resetMoveTarget(mCrowdIndex);
}

bool NavMeshAgent::Warp(const glm::vec3& position) {
  if (!isActiveAndEnabled()) return false;
  Detach();
  transform().SetPosition(position);
  return Attach();
}

bool NavMeshAgent::pathPending() const {
  if (!mHasPath || !mCrowd || gCrowdGeneration != NavMesh::generation()) return false;
  return IsPending(mCrowd->getAgent(mCrowdIndex)->targetState);
}

float NavMeshAgent::remainingDistance() const {
  constexpr float kUnknown = std::numeric_limits<float>::infinity();
  if (!mHasPath) return 0.0f;
  if (!mCrowd || gCrowdGeneration != NavMesh::generation()) return kUnknown;
  const dtCrowdAgent* ag = mCrowd->getAgent(mCrowdIndex);
  if (IsPending(ag->targetState) || ag->targetState == DT_CROWDAGENT_TARGET_FAILED) return kUnknown;
  const dtPathCorridor& corridor = ag->corridor;
  if (corridor.getPathCount() == 0) return kUnknown;
  // The straight path through the whole corridor, not just the crowd's next corners.
  constexpr int kMaxCorners = 256;
  float corners[kMaxCorners * 3];
  int count = 0;
  if (dtStatusFailed(mCrowd->getNavMeshQuery()->findStraightPath(ag->npos, corridor.getTarget(), corridor.getPath(),
                                                                 corridor.getPathCount(), corners, nullptr, nullptr,
                                                                 &count, kMaxCorners)) ||
      count == 0)
    return kUnknown;
  float total = Length(ag->npos, corners);
  for (int i = 1; i < count; ++i) total += Length(&corners[(i - 1) * 3], &corners[i * 3]);
  return total;
}

void NavMeshAgent::PrepareStep() {
  if (mCrowdIndex < 0 && !Attach()) return;
  const glm::vec3 here = transform().position();
  if (here != mLastPosition) Warp(here);
}

void NavMeshAgent::FinishStep(float deltaTime) {
  if (!mCrowd) return;
  const dtCrowdAgent* ag = mCrowd->getAgent(mCrowdIndex);
  const glm::vec3 crowdPosition(ag->npos[0], ag->npos[1], ag->npos[2]);
  // A root agent the step left where it stood keeps its transform untouched, and with it
  // the cached matrices of its whole subtree.
  Transform& t = transform();
  if (t.parent() || !SameBits(t.localPosition(), crowdPosition)) t.SetPosition(crowdPosition);
  mLastPosition = t.position();
  mVelocity = glm::vec3(ag->vel[0], ag->vel[1], ag->vel[2]);
  mDesiredVelocity = glm::vec3(ag->dvel[0], ag->dvel[1], ag->dvel[2]);
  if (mHasPath && !mArrived && CornerDistance(*ag) <= std::max(mStoppingDistance, kArrivalTolerance))
    mArrived = true;
  if (mUpdateRotation && mAngularSpeed > 0.0f && (mVelocity.x * mVelocity.x + mVelocity.z * mVelocity.z) > 1e-6f) {
    const glm::vec3 f = transform().forward();
    const float current = std::atan2(f.x, f.z) * 57.29578f;
    const float wanted = std::atan2(mVelocity.x, mVelocity.z) * 57.29578f;
    float delta = std::fmod(wanted - current + 540.0f, 360.0f) - 180.0f;
    const float step = mAngularSpeed * deltaTime;
    delta = std::clamp(delta, -step, step);
    transform().SetRotation(Transform::EulerToQuat(glm::vec3(0.0f, current + delta, 0.0f)));
  }
}

void NavMeshAgent::MarkNeighbours() {
  // The placed agents of this step with their crowd positions and last velocities; a
  // few dozen at most, so every pair is compared (the outcome depends on the agents'
  // states only).
  struct Placed {
    NavMeshAgent* agent;
    int agentTypeID;
    float radius;
    float x, z, vx, vz;
  };
  static std::vector<Placed> placed;
  placed.clear();
  for (NavMeshAgent* a : gStepAgents) {
    if (!a->mCrowd) continue;
    const dtCrowdAgent* ag = a->mCrowd->getAgent(a->mCrowdIndex);
    // The radius the crowd is given below (setters leave the crowd's copy for the step).
    placed.push_back({a, a->mAgentTypeID, std::max(a->mRadius, kMinRadius), ag->npos[0], ag->npos[2], ag->vel[0],
                      ag->vel[2]});
  }
  // A neighbour in range matters when the two are closing in, or already all but
  // touching; squad mates walking side by side, or one leaving the other behind, are not.
  for (const Placed& p : placed) {
    const float range = p.radius * kQueryRangeRadii;
    bool near = false;
    for (const Placed& q : placed) {
      if (&q == &p || q.agentTypeID != p.agentTypeID) continue;
      const float dx = q.x - p.x, dz = q.z - p.z;
      const float distSq = dx * dx + dz * dz;
      if (distSq > range * range) continue;
      const float touching = 2.0f * p.radius + q.radius;
      if (distSq < touching * touching || dx * (p.vx - q.vx) + dz * (p.vz - q.vz) > 0.0f) {
        near = true;
        break;
      }
    }
    p.agent->mNeighbourNear = near;
  }
}

void NavMeshAgent::UpdateAll(float deltaTime) {
  CheckGeneration();
  std::erase_if(gAgents, [](const Ref<NavMeshAgent>& r) { return !r; });
  if (!(deltaTime > 0.0f)) return;
  // The agents active as the step starts, in wake order; no game code runs during the
  // step, so none wakes, sleeps or goes away before it ends.
  std::vector<NavMeshAgent*>& agents = gStepAgents;
  agents.clear();
  for (const Ref<NavMeshAgent>& r : gAgents)
    if (NavMeshAgent* a = r.Get(); a && a->isActiveAndEnabled()) agents.push_back(a);
  for (NavMeshAgent* a : agents) a->PrepareStep();
  MarkNeighbours();
  for (NavMeshAgent* a : agents) a->ApplyParameters();
  for (Crowd& c : gCrowds) c.crowd->update(deltaTime, nullptr);
  for (NavMeshAgent* a : agents) a->FinishStep(deltaTime);
}

void NavMeshAgent::Reset() {
  // Agents that outlive the reset must not keep a slot of a crowd freed here.
  for (const Ref<NavMeshAgent>& r : gAgents)
    if (NavMeshAgent* a = r.Get()) a->ForgetSlot();
  gAgents.clear();
  gCrowds.clear();
  gCrowdGeneration = 0;
}

void NavMeshAgent::Register() {
  ComponentRegistry::Register<NavMeshAgent>("NavMeshAgent")
      .Property<float>("speed", &NavMeshAgent::SetSpeed, &NavMeshAgent::speed)
      .Property<float>("angularSpeed", &NavMeshAgent::SetAngularSpeed, &NavMeshAgent::angularSpeed)
      .Property<float>("acceleration", &NavMeshAgent::SetAcceleration, &NavMeshAgent::acceleration)
      .Property<float>("stoppingDistance", &NavMeshAgent::SetStoppingDistance, &NavMeshAgent::stoppingDistance)
      .Property<float>("radius", &NavMeshAgent::SetRadius, &NavMeshAgent::radius)
      .Property<float>("height", &NavMeshAgent::SetHeight, &NavMeshAgent::height)
      .Property<int>("avoidancePriority", &NavMeshAgent::SetAvoidancePriority, &NavMeshAgent::avoidancePriority)
      .Property<int>("agentTypeID", &NavMeshAgent::SetAgentTypeID, &NavMeshAgent::agentTypeID)
      .Property<bool>("updateRotation", &NavMeshAgent::SetUpdateRotation, &NavMeshAgent::updateRotation);
}
