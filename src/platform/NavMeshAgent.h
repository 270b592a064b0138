#pragma once
// An agent walking the navigation mesh of its agent type, moved by Detour's crowd.
//
// The engine steps every crowd once per frame on the scaled delta (phase 9, before
// the trigger pass; nothing moves at time scale 0). Agents join their type's crowd in
// wake order when first enabled on a mesh (snapped onto it), leave it when disabled,
// and join again after the mesh changes. Each step: agents moved by code since the
// last step are warped there, every crowd advances (types in ascending order), then
// each agent writes its position to its transform, and turns towards its velocity by
// at most angularSpeed × delta degrees. A walking agent slows down on a braking curve
// so that it comes to rest stoppingDistance (at least 5 cm) short of its path's end,
// where it counts as arrived and keeps its path. Agents of a crowd keep apart from the
// others within four radii of them, and a moving one steers round those only while
// there are any. Single-threaded and in fixed order: the same inputs give the same
// positions.
// Users: battle (pawns: speed 5, angular speed 360, priorities 49 and 50, radius from
// the model, stuck detection on remainingDistance), mapmode, tools.

#include <cstdint>

#include <glm/vec3.hpp>

#include "platform/Component.h"

class dtCrowd;

class NavMeshAgent final : public Component {
 public:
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
  // 0 most important .. 99. Stored only: Detour's crowd avoids every neighbour alike.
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
  // Moves the agents of a full crowd into one twice its size; false when none is made.
  static bool GrowCrowd(int agentTypeID);
  void Detach();
  // Leaves the crowd's slot without telling the crowd (it was dropped or replaced).
  void ForgetSlot();
  void ApplyParameters();
  bool RequestTarget();
  void PrepareStep();
  void FinishStep(float deltaTime);
  // Marks the agents with another of their crowd within their avoidance range.
  static void MarkNeighbours();

  float mSpeed = 3.5f;
  float mAngularSpeed = 120.0f;
  float mAcceleration = 8.0f;
  float mStoppingDistance = 0.0f;
  float mRadius = 0.5f;
  float mHeight = 2.0f;
  int mAvoidancePriority = 50;
  int mAgentTypeID = 0;
  bool mUpdateRotation = true;
  bool mIsStopped = false;
  bool mHasPath = false;
  bool mArrived = false;
  bool mNeighbourNear = true;  // decided each step; avoidance runs only with one near

  int mCrowdIndex = -1;      // slot in the crowd of mAgentTypeID
  dtCrowd* mCrowd = nullptr;  // the crowd holding that slot; null while unplaced
  glm::vec3 mDestination{0.0f};
  glm::vec3 mLastPosition{0.0f};  // written by the last step; a difference is a warp
  glm::vec3 mVelocity{0.0f};
  glm::vec3 mDesiredVelocity{0.0f};
};
