#include "platform/NavMeshAgent.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <vector>

#include "platform/ComponentRegistry.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/NavMesh.h"
#include "platform/NavMeshCrowd.h"
#include "platform/Transform.h"

using namespace NavCrowd;

namespace {

// Every agent awake and not yet freed, in wake order: an agent leaves the list as its
// memory goes, so the per-frame walk reads plain pointers and no handle. A destroyed
// agent reads as not alive until it is freed. Never freed itself, so agents freed at
// exit still find it.
std::vector<NavMeshAgent*>& gAgents = *new std::vector<NavMeshAgent*>;
std::vector<std::unique_ptr<NavMeshCrowd>> gCrowds;  // ascending agent type
std::vector<NavMeshAgent*> gStepAgents;              // the agents of the step running (storage kept)
uint64_t gCrowdGeneration = 0;                       // the mesh generation the crowds were made for

using CrowdSlot = NavMeshCrowd::Slot;

NavMeshCrowd* CrowdOf(int agentTypeID, bool create) {
  auto it = std::lower_bound(gCrowds.begin(), gCrowds.end(), agentTypeID,
                             [](const std::unique_ptr<NavMeshCrowd>& c, int id) { return c->agentTypeID < id; });
  if (it != gCrowds.end() && (*it)->agentTypeID == agentTypeID) return it->get();
  if (!create) return nullptr;
  auto meshes = NavMesh::MeshesOf(agentTypeID);
  if (meshes.empty()) return nullptr;
  std::unique_ptr<NavMeshCrowd> c = NavMeshCrowd::Create(agentTypeID, meshes.front());
  if (!c) return nullptr;
  return gCrowds.insert(it, std::move(c))->get();
}

// The same bits, in one test of all twelve bytes (a compare of memory tests them in two,
// each a branch).
bool SameBits(const glm::vec3& a, const glm::vec3& b) {
  static_assert(sizeof a == 12);
  uint64_t a0, b0;
  uint32_t a1, b1;
  std::memcpy(&a0, &a, 8);
  std::memcpy(&b0, &b, 8);
  std::memcpy(&a1, reinterpret_cast<const char*>(&a) + 8, 4);
  std::memcpy(&b1, reinterpret_cast<const char*>(&b) + 8, 4);
  return ((a0 ^ b0) | (a1 ^ b1)) == 0;
}

}  // namespace

void NavMeshAgent::CheckGeneration() {
  if (gCrowdGeneration == NavMesh::generation()) return;
  gCrowdGeneration = NavMesh::generation();
  gCrowds.clear();
  for (NavMeshAgent* a : gAgents)
    if (a->IsAlive()) a->ForgetSlot();
}

void NavMeshAgent::ForgetSlot() {
  mCrowdIndex = -1;
  mCrowd = nullptr;
  mSlot = nullptr;
}

NavMeshAgent::~NavMeshAgent() { std::erase(gAgents, this); }

void NavMeshAgent::Awake() { gAgents.push_back(this); }

void NavMeshAgent::OnEnable() {
  CheckGeneration();
  Attach();
}

void NavMeshAgent::OnDisable() { Detach(); }
void NavMeshAgent::OnDestroy() { Detach(); }

bool NavMeshAgent::Attach() {
  CheckGeneration();
  if (mCrowdIndex >= 0) return true;
  NavMeshCrowd* c = CrowdOf(mAgentTypeID, true);
  if (!c) return false;
  dtPolyRef ref;
  glm::vec3 onMesh;
  if (!c->Nearest(transform().position(), ref, onMesh)) return false;
  int index = 0;
  while (index < static_cast<int>(c->slots.size()) && c->slots[static_cast<size_t>(index)]->agent) ++index;
  if (index == kMaxAgentsPerCrowd) {
    Log::Warning("navigation crowd full: \"{0}\" not placed", gameObject().Path());
    return false;
  }
  if (index == static_cast<int>(c->slots.size())) c->slots.push_back(std::make_unique<CrowdSlot>());
  CrowdSlot& s = *c->slots[static_cast<size_t>(index)];
  s = CrowdSlot{};
  s.agent = this;
  ++c->taken;
  ++c->members;
  s.ref = ref;
  s.pos = onMesh;
  mCrowdIndex = index;
  mCrowd = c;
  mSlot = &s;
  transform().SetPosition(onMesh);
  mLastPosition = transform().position();
  mVelocity = mDesiredVelocity = glm::vec3(0.0f);
  if (mHasPath) RequestTarget();
  return true;
}

void NavMeshAgent::Detach() {
  CheckGeneration();
  if (mCrowd) {
    mSlot->agent = nullptr;
    --mCrowd->taken;
    ++mCrowd->members;
  }
  ForgetSlot();
  mVelocity = mDesiredVelocity = glm::vec3(0.0f);
}

inline void NavMeshAgent::ApplyParameters() {
  CrowdSlot& s = *mSlot;
  s.radius = std::max(mRadius, kMinRadius);
  s.speed = std::max(mSpeed, 0.0f);
  s.acceleration = std::max(mAcceleration, 0.0f);
  s.stoppingDistance = std::max(mStoppingDistance, 0.0f);
  s.priority = std::clamp(mAvoidancePriority, 0, 99);
  s.walking = mHasPath & !mIsStopped & !mArrived;  // without a branch on each flag
  s.order = static_cast<int>(mCrowd->active.size());
  mCrowd->active.push_back(&s);
}

bool NavMeshAgent::RequestTarget() {
  if (!mCrowd) return false;
  dtPolyRef ref;
  glm::vec3 onMesh;
  if (!mCrowd->Nearest(mDestination, ref, onMesh)) return false;
  NavMeshCrowd::Request(*mSlot, ref, onMesh);
  return true;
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
  if (!mCrowd->Nearest(target, ref, onMesh)) return false;
  // The AI re-sends its destination often; an unchanged one needs no new plan.
  const CrowdSlot& s = *mSlot;
  if (mHasPath && !mArrived && onMesh == mDestination && (s.requested || s.pathCount > 0)) return true;
  mDestination = onMesh;
  mHasPath = true;
  mArrived = false;
  NavMeshCrowd::Request(*mSlot, ref, onMesh);
  return true;
}

void NavMeshAgent::ResetPath() {
  mHasPath = false;
  mArrived = false;
  CheckGeneration();
  if (!mCrowd) return;
  CrowdSlot& s = *mSlot;
  s.requested = false;
  s.pathCount = 0;
  s.cornerCount = 0;
  s.remaining = kInfinity;
}

bool NavMeshAgent::Warp(const glm::vec3& position) {
  if (!isActiveAndEnabled()) return false;
  Detach();
  transform().SetPosition(position);
  return Attach();
}

bool NavMeshAgent::pathPending() const {
  if (!mHasPath || !mCrowd || gCrowdGeneration != NavMesh::generation()) return false;
  return mSlot->requested;
}

float NavMeshAgent::remainingDistance() const {
  if (!mHasPath) return 0.0f;
  if (!mCrowd || gCrowdGeneration != NavMesh::generation()) return kInfinity;
  const CrowdSlot& s = *mSlot;
  return s.requested ? kInfinity : s.remaining;
}

inline void NavMeshAgent::PrepareStep() {
  if (mCrowdIndex < 0 && !Attach()) return;
  const glm::vec3 here = gameObject().transform().position();
  if (here != mLastPosition) Warp(here);
}

inline void NavMeshAgent::FinishStep(float deltaTime) {
  if (!mCrowd) return;
  const CrowdSlot& s = *mSlot;
  // A root agent the step left where it stood keeps its transform untouched, and with it
  // the cached matrices of its whole subtree.
  Transform& t = gameObject().transform();
  // Both tests are cheap and free of side effects: one branch on their bits.
  if (static_cast<int>(t.parent() != nullptr) | static_cast<int>(!SameBits(t.localPosition(), s.pos)))
    t.SetPosition(s.pos);
  mLastPosition = t.position();
  mVelocity = s.vel;
  mDesiredVelocity = s.desired;
  if (mHasPath && !mArrived && !s.requested && s.pathCount > 0 && s.cornersReachEnd &&
      s.remaining <= std::max(mStoppingDistance, kArrivalTolerance))
    mArrived = true;
  if (mUpdateRotation && mAngularSpeed > 0.0f && (mVelocity.x * mVelocity.x + mVelocity.z * mVelocity.z) > 1e-6f)
    TurnTowardsVelocity(t, deltaTime);
}

// Out of line: few steps turn an agent, and the turn's registers would weigh on every
// agent's finish.
[[gnu::noinline]] void NavMeshAgent::TurnTowardsVelocity(Transform& t, float deltaTime) {
  // A root whose rotation is still the one the last step set faces the yaw set then;
  // otherwise the yaw is read off its facing.
  const bool root = !t.parent();
  const bool known = root && mYawKnown && std::memcmp(&t.localRotation(), mYawRotation, sizeof mYawRotation) == 0;
  float current = mYaw;
  if (!known) {
    const glm::vec3 f = t.forward();
    current = std::atan2(f.x, f.z) * 57.29578f;
  }
  const float wanted = std::atan2(mVelocity.x, mVelocity.z) * 57.29578f;
  float delta = std::fmod(wanted - current + 540.0f, 360.0f) - 180.0f;
  if (delta == 0.0f && known) return;  // already facing its way
  const float step = mAngularSpeed * deltaTime;
  delta = std::clamp(delta, -step, step);
  float yaw = current + delta;
  if (yaw > 180.0f) yaw -= 360.0f;
  else if (yaw < -180.0f) yaw += 360.0f;
  t.SetRotation(Transform::EulerToQuat(glm::vec3(0.0f, yaw, 0.0f)));
  mYaw = yaw;
  static_assert(sizeof(glm::quat) == sizeof mYawRotation);
  std::memcpy(mYawRotation, &t.localRotation(), sizeof mYawRotation);
  mYawKnown = root;
}

void NavMeshAgent::UpdateAll(float deltaTime) {
  CheckGeneration();
  if (!(deltaTime > 0.0f)) return;
  // Those active as the step starts are listed, in wake order (a destroyed one is not
  // active); no game code runs during the step, so none wakes, sleeps or goes away
  // before it ends.
  std::vector<NavMeshAgent*>& agents = gStepAgents;
  agents.clear();
  for (NavMeshAgent* a : gAgents)
    if (a->isActiveAndEnabled()) agents.push_back(a);
  for (NavMeshAgent* a : agents) a->PrepareStep();
  for (auto& c : gCrowds) c->active.clear();
  for (NavMeshAgent* a : agents)
    if (a->mCrowd) a->ApplyParameters();
  for (auto& c : gCrowds) {
    // The x order of the last step is kept while the same agents take part: no slot
    // was taken or freed since, and then as now every slot taken is active.
    const size_t taken = static_cast<size_t>(c->taken);
    if (c->sortedMembers != c->members || c->active.size() != taken || c->sorted.size() != taken) {
      c->sorted = c->active;
      c->sortedMembers = c->members;
    }
    c->Step(deltaTime);
  }
  for (NavMeshAgent* a : agents) a->FinishStep(deltaTime);
}

void NavMeshAgent::Reset() {
  // Agents that outlive the reset must not keep a slot of a crowd freed here.
  for (NavMeshAgent* a : gAgents) a->ForgetSlot();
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
