#pragma once
// An agent walking the navigation mesh of its agent type, moved by our own crowd step
// on Detour's mesh and query.
//
// The engine steps every crowd once per frame on the scaled delta (phase 9, before
// the trigger pass; nothing moves at time scale 0). Agents join their type's crowd in
// wake order when first enabled on a mesh (snapped onto it), leave it when disabled,
// and join again after the mesh changes; a crowd holds up to 256 agents. Each step:
// agents moved by code since the last step are warped there, then every crowd
// (types in ascending order, agents in wake order) plans the paths asked for since the
// last step, steers its agents along the straight path through their corridors,
// accelerates them, pushes overlapping ones apart and moves them along the mesh
// surface; each agent then writes its position to its transform, and turns towards
// its velocity by at most angularSpeed x delta degrees. A walking agent slows down on
// a braking curve so that it comes to rest stoppingDistance (at least 5 cm) short of
// its path's end, where it counts as arrived and keeps its path. Avoidance priority
// decides who gives way: a moving agent steers round the neighbours it could reach
// within a second and a half that are as important as it or more (0 most important),
// ten times a second; of two overlapping agents the less important one (of equal ones
// the one walking, else both alike) is pushed apart, and an agent neither walking nor
// overlapped does not move at all. An agent that makes no progress along its path
// for a second plans it again, round the polygons of the agents standing in its way.
// Single-threaded and in fixed order: the same inputs give the same positions.
// Users: battle (pawns: speed 5, angular speed 360, priorities 49 and 50, radius from
// the model, stuck detection on remainingDistance), mapmode, tools.

#include <cstdint>

#include <glm/vec3.hpp>

#include "platform/Component.h"

struct NavMeshCrowd;
struct NavMeshCrowdSlot;
class Transform;

class NavMeshAgent final : public Component {
 public:
  ~NavMeshAgent() override;

  float speed() const { return mSpeed; }
  // Parameter changes reach the crowd at its next step.
  void SetSpeed(float speed) { mSpeed = speed; }
  float angularSpeed() const { return mAngularSpeed; }  // degrees per second
  void SetAngularSpeed(float degreesPerSecond) { mAngularSpeed = degreesPerSecond; }
  float acceleration() const { return mAcceleration; }
  void SetAcceleration(float acceleration) { mAcceleration = acceleration; }
  float stoppingDistance() const { return mStoppingDistance; }
  void SetStoppingDistance(float distance) { mStoppingDistance = distance; }
  float radius() const { return mRadius; }
  void SetRadius(float radius) { mRadius = radius; }
  float height() const { return mHeight; }
  void SetHeight(float height) { mHeight = height; }
  // 0 most important .. 99: the more important agent keeps its line, the other gives way.
  int avoidancePriority() const { return mAvoidancePriority; }
  void SetAvoidancePriority(int priority) { mAvoidancePriority = priority; }
  int agentTypeID() const { return mAgentTypeID; }
  void SetAgentTypeID(int agentTypeID);  // re-joins the crowd of that type
  bool updateRotation() const { return mUpdateRotation; }
  void SetUpdateRotation(bool update) { mUpdateRotation = update; }

  // Stopped agents brake and keep their destination; moving again walks on to it.
  bool isStopped() const { return mIsStopped; }
  void SetIsStopped(bool stopped) { mIsStopped = stopped; }

  // Asks for a path to the mesh point nearest target (asking again for the point it
  // is already walking to keeps the path). False (nothing changes) when the agent is
  // disabled, off every mesh, or no mesh point is near target.
  bool SetDestination(const glm::vec3& target);
  const glm::vec3& destination() const { return mDestination; }
  void ResetPath();
  // Moves the agent to the mesh point nearest position; false when none is near.
  bool Warp(const glm::vec3& position);

  bool isOnNavMesh() const { return mCrowdIndex >= 0; }
  bool hasPath() const { return mHasPath; }
  // A path was asked for and the crowd has not planned it yet.
  bool pathPending() const;
  // Along the path to its end; infinite while the path is pending or unknown, 0 with
  // no path.
  float remainingDistance() const;
  const glm::vec3& velocity() const { return mVelocity; }
  const glm::vec3& desiredVelocity() const { return mDesiredVelocity; }

  static void Register();
  // The engine's navigation phase.
  static void UpdateAll(float deltaTime);
  // Forgets every agent and crowd (engine teardown).
  static void Reset();

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  // Drops every crowd when meshes were added, removed or rebuilt; agents re-attach.
  static void CheckGeneration();
  bool Attach();
  void Detach();
  // Leaves the crowd's slot without telling the crowd (it was dropped or replaced).
  void ForgetSlot();
  // Hands the parameters and path state to the crowd's slot for the step.
  void ApplyParameters();
  bool RequestTarget();
  void PrepareStep();
  void FinishStep(float deltaTime);
  // Turns the agent towards its velocity by at most angularSpeed x deltaTime degrees.
  void TurnTowardsVelocity(Transform& t, float deltaTime);

  // What every step reads and writes of an agent comes first, next to the component's
  // own fields, so a step touches as few cache lines of it as it can.
  float mSpeed = 3.5f;
  float mAngularSpeed = 120.0f;
  float mAcceleration = 8.0f;
  float mStoppingDistance = 0.0f;
  float mRadius = 0.5f;
  int mAvoidancePriority = 50;
  bool mUpdateRotation = true;
  bool mIsStopped = false;
  bool mHasPath = false;
  bool mArrived = false;

  int mCrowdIndex = -1;               // slot in the crowd of mAgentTypeID
  NavMeshCrowd* mCrowd = nullptr;     // the crowd holding that slot; null while unplaced
  NavMeshCrowdSlot* mSlot = nullptr;  // that slot (a crowd's slots never move)
  glm::vec3 mLastPosition{0.0f};      // written by the last step; a difference is a warp
  glm::vec3 mVelocity{0.0f};
  glm::vec3 mDesiredVelocity{0.0f};

  float mHeight = 2.0f;
  int mAgentTypeID = 0;
  glm::vec3 mDestination{0.0f};
  // The yaw (degrees) the last turn set, and the local rotation it gave; while the
  // rotation is unchanged the yaw need not be read off the facing again.
  float mYaw = 0.0f;
  float mYawRotation[4] = {0, 0, 0, 0};  // its bits
  bool mYawKnown = false;
};
