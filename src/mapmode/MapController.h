#pragma once
// MapController: touch control and auto-run of a map mode's player walker, on the
// walker's object next to the walker (MapAgent) it drives. Each frame while the run
// explores:
//
//   input     without fingers the mouse stands for one: while button 0 is held its point
//             is read; a press not over a widget begins a touch, the release ends it.
//             Otherwise finger 0 alone counts: over a widget it is ignored; else its
//             point is read and it begins a touch in its Began phase. A lifted finger
//             always ends the touch, over a widget or not, so that a drag can never
//             steer on after the finger has gone.
//   point     a ray from the main camera through the point, 128 units on layer mask 2;
//             a hit stores the ground point and its x-z offset from the walker, a miss
//             keeps both.
//   tap       a touch begins: the walker walks to the ground point.
//   drag      a touch held over 0.2 s of unscaled time steers: the walker runs freely
//             along a direction that closes on the offset's (zero within sqrt(3) units
//             of the walker, so it slows to a stop) at 10 x the frame time.
//   auto-run  switched on, not paused and no touch held: a stale path is chosen again,
//             then the room under the walker may become the destination.
//
// Outside Explore the walker neither steers nor navigates. The auto-run's state is static
// per mode (MapAutoRunState<Mode>); the HUD, pointers and map objects set it too.
// Everything the mode knows (its state, zone, caches, battle result, screens) the mode's
// class answers through the virtuals below.

#include <cstdint>
#include <optional>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "mapmode/MapAgent.h"
#include "mapmode/RealmModeState.h"
#include "model/RealmEncounterState.h"
#include "platform/Component.h"
#include "platform/Ref.h"
#include "tables/RealmEncounterType.h"

class MapZone;
class UISystem;

// The auto-run state one mode's controllers share, as references into the mode's statics.
struct MapAutoRun {
  bool& enableAuto;             // switched on
  bool& pauseAuto;              // paused until a confirmed choice, a pointer tap or the auto button
  bool& mAutoRunToSetLocation;  // once the zone is cleared, head for mTargetPortalPosition
  glm::vec3& mTargetPortalPosition;
  bool& mAutoPathStale;  // the destination must be chosen again
};

// The statics of one mode's controllers: RealmController::enableAuto and so on.
template <class Mode>
class MapAutoRunState {
 public:
  static inline bool enableAuto = false;
  static inline bool pauseAuto = false;
  static inline bool mAutoRunToSetLocation = false;
  static inline glm::vec3 mTargetPortalPosition{0.0f};
  static inline bool mAutoPathStale = true;

  // A portal or facility pointer was tapped: auto-run on and unpaused, heading there once
  // the zone is cleared.
  static void SetTargetRoutingTowards(const glm::vec3& position) {
    enableAuto = true;
    pauseAuto = false;
    mAutoRunToSetLocation = true;
    mAutoPathStale = true;
    mTargetPortalPosition = position;
  }
  static MapAutoRun autoRunState() {
    return {enableAuto, pauseAuto, mAutoRunToSetLocation, mTargetPortalPosition, mAutoPathStale};
  }
};

class MapController : public Component {
 public:
  static constexpr float kDragHoldSeconds = 0.2f;  // unscaled
  static constexpr float kTouchRayLength = 128.0f;
  static constexpr int kTouchLayerMask = 2;        // layer 1, the ground
  static constexpr float kDeadZoneSquared = 3.0f;  // finger this close to the walker: stop
  static constexpr float kSteerRate = 10.0f;       // per second of scaled time

  // What a mode's cache says of an encounter.
  struct Encounter {
    RealmEncounterType mType{};
    RealmEncounterState mState{};
  };

  // Ends the touch and the drag, forgets the steering target, marks the path stale and
  // stops the walker (free movement and navigation); with pauseAuto also pauses auto-run.
  void Stop(bool pauseAuto);

  // ---- Event handlers (subscribed when the controller starts)
  void OnUISystemStart(UISystem* screen);
  void OnUISystemEnd(UISystem* screen);
  void OnRealmStateChange(RealmModeState state);
  void OnRealmZoneResetStart();
  void OnRealmTriggerEnter(int32_t encounterId);

  // ---- Read back by tests
  MapAgent* agent() const { return mAgent.Get(); }
  bool touchBegan() const { return mTouchBegan; }
  bool dragging() const { return mDragging; }
  glm::vec2 controlDirection() const { return mControlDirection; }
  glm::vec2 controlTargetDirection() const { return mControlTargetDirection; }
  const glm::vec3& targetPosition() const { return mTargetPosition; }
  const glm::vec3& autoDestination() const { return mAutoDestination; }
  int32_t destinationRoomIndex() const { return mDestinationRoomIndex; }

 protected:
  // ---- What the mode answers
  virtual MapAutoRun autoRun() const = 0;
  virtual RealmModeState modeState() const = 0;
  // The zone the party walks; null while none is built.
  virtual MapZone* zone() const = 0;
  // The current zone is cleared (its facility unlocked).
  virtual bool zoneCleared() const = 0;
  virtual int32_t zoneProgress() const = 0;
  virtual int32_t zoneRequirement() const = 0;
  // The cached encounter living in the room (none for -1 or a free room), or of an id.
  virtual std::optional<Encounter> EncounterInRoom(int32_t roomIndex) const = 0;
  virtual std::optional<Encounter> EncounterById(int32_t encounterId) const = 0;
  // Asks the server for the choices of a loot chest.
  virtual void SendObtainableTrigger(int32_t encounterId) const = 0;
  // The closed screen was the mode's obtainable picker and a choice was confirmed.
  virtual bool ConfirmedObtainableChoice(UISystem* screen) const = 0;
  // The battle that just ended was lost (the battle's pending result is Defeat).
  virtual bool LastBattleLost() const;
  // Regular enemies are still wanted before the boss: the zone's progress is below its
  // requirement. Rooms of idle enemies then draw auto-run, and a touched boss lets it run on.
  virtual bool SeekingEnemies() const { return zoneProgress() < zoneRequirement(); }
  // Chooses where auto-run walks when its path is stale. In a cleared zone: a chest under
  // the party, then the set location (which wins), else auto-run switches off. Otherwise
  // the destination room while its encounter stands, else the first idle enemy room in
  // room order (the boss room once no enemies are wanted). A mode with other goals
  // chooses its own.
  virtual void ResetAutoPath(MapZone& zone, MapAutoRun& run);
  // A touched map object (RealmTriggerEnter) while not dragging: true lets auto-run go on,
  // false stops the walker and pauses it. By default a running auto-run asks for a loot
  // chest's choices and runs on past a boss while enemies are still wanted.
  virtual bool KeepsRunningOnTrigger(int32_t encounterId);
  // Walks the walker to an auto-run destination.
  void NavigateTo(const glm::vec3& destination);
  void SetDestinationRoomIndex(int32_t room) { mDestinationRoomIndex = room; }

  void Start() override;
  void Update() override;

 private:
  void ReadTouchInput();
  void ProcessPosition(glm::vec2 screenPoint);
  void BeginTouch();
  void EndTouch();
  void Steer();
  // The room under the walker with an idle enemy becomes the destination.
  void AdjustDestinationRoom(MapZone& zone, MapAutoRun& run);

  Ref<MapAgent> mAgent;
  glm::vec2 mControlDirection{0.0f};
  glm::vec3 mTargetPosition{0.0f};
  glm::vec2 mControlTargetDirection{0.0f};
  bool mTouchBegan = false;
  bool mDragging = false;
  glm::vec3 mAutoDestination{0.0f};
  int32_t mDestinationRoomIndex = -1;
  float mTouchBeganTime = 0.0f;
  bool mEnableAutoLastFrame = false;
};
