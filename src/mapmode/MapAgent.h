#pragma once
// MapAgent: a walker of the map modes (the party leader, a follower, an enemy). It shows
// a hero model with its weapon under its object, moves by its navigation agent (while
// navigating) or by the character controller on its object (free movement, stopping,
// falling), follows another walker's trail, turns on a patrol rhythm, and keeps a ring
// of footprints (its recent poses, one per 0.8 m walked) from which followers take
// their pose and the mode pulls it back after a battle.
//
// Every frame, unless it is a statue, paused or not set up: the movement step, the
// animator bool "IsRunning" (speed above 1 or a patrol turn), then the footprints. A
// walker pauses while an exclusive screen is open (bus events UISystemStart and
// UISystemEnd, subscribed when it is created). A model that cannot be loaded is logged
// once per walker and leaves the walker without a model; it still moves.
//
// The modes' walkers (RealmAgent, ...) are thin subclasses registered under their own
// names. Template: {"type": "RealmAgent", "properties": {"maxSpeed": 2,
//   "recordFootprints": true, "navAgent": "", "statueMaterial": "Materials/M_Stone"}}
// Main thread only.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "core/Events.h"
#include "core/Interpolatable3.h"
#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/Routine.h"
#include "tables/GearTable.h"

namespace MapModeWrapper {
class Pawn;
}
class BattlePawnVisualDirector;
class CharacterController;
class GameObject;
class Material;
class NavMeshAgent;
class PawnModelLayout;
class Transform;
class UISystem;

// A pose taken from a footprint trail.
struct MapAgentPose {
  glm::vec3 position{0.0f};
  glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
};

class MapAgent : public Component {
 public:
  static constexpr float gravity = 20.0f;                // m/s^2
  static constexpr float footprintSegmentLength = 0.8f;  // metres between footprints

  // Settings (per template).
  float maxSpeed = 2.0f;            // m/s of free movement
  float startMoveSpring = 10.0f;    // rate per second of the speed spring towards maxSpeed
  float stopMoveSpring = 10.0f;     // rate per second of the speed spring towards 0
  float rotateSpring = 10.0f;       // rate per second of the heading spring
  bool recordFootprints = false;    // the player walker must record them
  float footprintDistance = 8.0f;   // metres of trail kept
  float pivotDistanceRatio = 0.5f;  // camera pivot lead per m/s of speed
  std::shared_ptr<Material> statueMaterial;
  Ref<NavMeshAgent> navAgent;  // may be absent

  MapAgent();
  ~MapAgent() override;

  // Shows that run hero with the weapon of its loadout (when it has one).
  void Setup(MapModeWrapper::Pawn& hero);
  // Shows an enemy of the hero-table kind with the row's default weapon at that scale;
  // a statue takes statueMaterial and stands frozen.
  void Setup(int32_t heroKind, bool asStatue, float scale);
  // Gives the rig the weapon row (null: unarmed) in battle stance.
  void SetWeapon(const GearTable::Data* weapon);

  // Walks a navigation path there (only the flags change without a navigation agent).
  void NavigateTo(const glm::vec3& position);
  void EndNavigating();
  // Steers freely along (x, 0, y) of the direction (not normalised: a shorter one walks
  // slower); ends navigating.
  void FreeMove(const glm::vec2& direction);
  void EndFreeMove();
  // Puts the walker there; every footprint takes the position (not the rotations).
  void SetPosition(const glm::vec3& position);
  // Follows the target's trail that far behind it and takes that pose at once; null
  // stops following.
  void SetFollowAgent(MapAgent* target, float distance);
  // The pose the trail had that many metres back (the oldest footprint past its end).
  MapAgentPose GetFootprint(float distance) const;
  // Pulls the walker back ceil(distance / 0.8) footprints along its trail.
  void Regress(float distance);
  void SetInhabitRoom(int32_t roomIndex) { mRoomIndex = roomIndex; }
  // Starts the patrol: turns by 90 degrees after a pause drawn from [1, 3] s, again and
  // again, running 0.5 s on each turn.
  void SetPatroling();
  // Shows the walker again after a battle (restarting the patrol when it had one).
  void TransitionIn();
  // Hides the walker for a battle (the patrol stops).
  void TransitionOut();
  // Stops the walker at once; after delay seconds of game time puts it beside the object:
  // on its centre for a negative margin, else on the line from the centre through the
  // walker at (sphere collider radius + margin) from the centre (a walker within 0.01 of
  // the centre stays). Then OnMovedBack runs. Nothing happens after the delay when the
  // object is gone by then or has no sphere collider.
  void MoveBackFromAgent(GameObject* object, float delay, float margin);
  // Stops moving freely and navigating at once; after delay seconds of game time puts the
  // walker on the line from the object through it, twice as far from the object as it
  // then is (nothing when the object is gone or stands on the walker's position). The
  // mode is not told (OnMovedBack does not run).
  void StepAwayFrom(GameObject* object, float delay);
  // Destroys the model at once and this component.
  void Remove();

  Transform& cachedTransform();
  float speed() const { return mSpeed; }
  float movementStuckTime() const { return mMoveStuckTime; }
  int32_t inhabitRoom() const { return mRoomIndex; }

  // Read back by the modes and tests.
  bool isSetup() const { return mSetup; }
  bool asStatue() const { return mAsStatue; }
  bool paused() const { return mPaused; }
  bool freeMoving() const { return mFreeMoving; }
  bool navigating() const { return mNavigating; }
  bool forceRunning() const { return mForceRunning; }
  bool patrolEnabled() const { return mPatrolEnabled; }
  const glm::vec3& moveVector() const { return mMoveVector; }
  float orientation() const { return mOrientation; }  // degrees around up, 0 = +z
  float verticalSpeed() const { return mVerticalSpeed; }
  float scale() const { return mScale; }
  MapAgent* followTarget() const;
  float followDistance() const { return mFollowDistance; }
  int32_t footprintCount() const { return mFootprintCount; }
  int32_t currentFootprintPointer() const { return mCurrentFootprintPointer; }
  float firstFootprintDistance() const { return mFirstFootprintDistance; }
  const std::vector<glm::vec3>& footprintPositions() const { return mFootprintPositions; }
  const std::vector<glm::quat>& footprintRotations() const { return mFootprintRotations; }
  const std::vector<float>& footprintDistances() const { return mFootprintDistances; }
  const Interpolatable3& cameraPivotOffset() const { return mCameraPivotOffset; }
  GameObject* model() const;
  PawnModelLayout* layout() const;

  // Registers the settings under "MapAgent"; RegisterAs (MapAgentRegistration.h) under a
  // mode's own walker type and name.
  static void Register();
  template <class T>
  static void RegisterAs(const char* name);

 protected:
  void Awake() override;
  void Update() override;
  void OnDestroy() override;
  // The walker was put beside an object by MoveBackFromAgent (the mode reports its cell).
  virtual void OnMovedBack() {}

 private:
  void PlaceBeside(const Ref<GameObject>& object, float margin);
  // Loads the model template and puts it under the walker; null (logged) when missing.
  GameObject* InstantiateModel(const std::string& bundle, const std::string& asset);
  // Destroys the model at once, with its rig, director and shadow.
  void DestroyModel();
  // The rig over the model (none: the walker moves without one), the pivot, the controller
  // and the footprints.
  void SetupLayout(GameObject* model);
  void ReplaceStatueMaterial();
  void InitFootprint();
  void RecordFootprint();
  void Step(float dt);
  Routine Patrol();
  void StopPatrol();
  void OnUISystemStart(UISystem* screen);
  void OnUISystemEnd(UISystem* screen);

  Ref<PawnModelLayout> mLayout;
  Ref<BattlePawnVisualDirector> mVisualDirector;
  Ref<GameObject> mModel;
  Ref<GameObject> mBlobShadow;
  Transform* mCachedTransform = nullptr;  // this object's own transform
  glm::vec3 mLastFramePosition{0.0f};
  float mMoveStuckTime = 0.0f;
  Ref<CharacterController> mCharacterController;
  bool mFreeMoving = false;
  bool mNavigating = false;
  glm::vec3 mNavDestination{0.0f};  // NavigateTo's target, for a walker without an agent
  glm::vec3 mMoveVector{0.0f, 0.0f, 1.0f};
  bool mForceRunning = false;
  float mSpeed = 0.0f;
  float mVerticalSpeed = 0.0f;
  float mOrientation = 0.0f;
  bool mSetup = false;
  int32_t mFootprintCount = 0;
  int32_t mCurrentFootprintPointer = 0;
  float mFirstFootprintDistance = 0.0f;
  std::vector<glm::vec3> mFootprintPositions;
  std::vector<glm::quat> mFootprintRotations;
  std::vector<float> mFootprintDistances;
  Ref<MapAgent> mFollowTarget;
  float mFollowDistance = 0.0f;
  Ref<GameObject> mCameraPivot;
  Interpolatable3 mCameraPivotOffset{1.5f, 10.0f, 3.0f, 0.0f};
  bool mAsStatue = false;
  int32_t mRoomIndex = -1;
  bool mPatrolEnabled = false;
  RoutineHandle mPatrolProcess;
  bool mPaused = false;
  float mScale = 1.0f;
  bool mModelMissingLogged = false;
  Events::HandlerPtr mOnUISystemStart, mOnUISystemEnd;
};
