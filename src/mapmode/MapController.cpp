/*
 * Moves the party's agent by the player's touch or by auto-run. Each frame in Explore, Update
 * reads the input, steers a drag, and lets auto-run act only while no touch is held. Auto-run
 * plans a route when mAutoPathStale is set, so whatever interrupts the walk sets that flag to have
 * it planned again. The event handlers stop the party through Stop, which can also pause auto-run.
 */
#include "mapmode/MapController.h"

#include <algorithm>

#include <glm/geometric.hpp>

#include "battle/BattleModeBase.h"
#include "core/Events.h"
#include "mapmode/MapAgent.h"
#include "mapmode/MapZone.h"
#include "platform/Camera.h"
#include "platform/EventSystem.h"
#include "platform/GameObject.h"
#include "platform/Input.h"
#include "platform/Physics.h"
#include "platform/Time.h"
#include "platform/Transform.h"
#include "ui/framework/UISystem.h"

namespace {

// The unit vector, or zero for a vector too short to have a direction.
glm::vec2 Normalized(glm::vec2 v) {
  const float length = glm::length(v);
  // The threshold avoids dividing by a zero length, which would put NaN into the steering.
  return length > 1e-5f ? v / length : glm::vec2(0.0f);
}

}  // namespace

bool MapController::LastBattleLost() const { return BattleModeBase::pendingResult() == BattleResult::Defeat; }

void MapController::Start() {
  MapAutoRun run = autoRun();
  run.enableAuto = false;
  run.pauseAuto = false;
  run.mAutoRunToSetLocation = false;
  // Marked stale so the first frame with auto-run enabled plans a route.
  run.mAutoPathStale = true;
  mControlDirection = glm::vec2(0.0f);
  mControlTargetDirection = glm::vec2(0.0f);
  mAgent = gameObject().GetComponent<MapAgent>();
  Events::Subscribe(EventEnum::UISystemStart, this, &MapController::OnUISystemStart);
  Events::Subscribe(EventEnum::UISystemEnd, this, &MapController::OnUISystemEnd);
  Events::Subscribe(EventEnum::RealmStateChange, this, &MapController::OnRealmStateChange);
  Events::Subscribe(EventEnum::RealmZoneResetStart, this, &MapController::OnRealmZoneResetStart);
  Events::Subscribe(EventEnum::RealmTriggerEnter, this, &MapController::OnRealmTriggerEnter);
}

void MapController::Update() {
  MapAgent* agent = mAgent.Get();
  if (!agent) return;
  if (modeState() != RealmModeState::Explore) {
    agent->EndFreeMove();
    agent->EndNavigating();
    return;
  }
  ReadTouchInput();
  Steer();
  MapAutoRun run = autoRun();
  // A touch holds auto-run back without switching it off; EndTouch marks the path stale, so the
  // route is planned afresh after release.
  if (run.enableAuto && !run.pauseAuto && !mTouchBegan && !mDragging) {
    if (MapZone* map = zone()) {
      if (run.mAutoPathStale) {
        ResetAutoPath(*map, run);
        // Cleared before AdjustDestinationRoom, which may set it again; the new route is then
        // planned on the next frame.
        run.mAutoPathStale = false;
      }
      AdjustDestinationRoom(*map, run);
    }
  }
  // Navigation ends only on the frame auto-run goes from on to off. Ending it on every frame
  // without auto-run would cancel the walk started by a tap.
  if (run.enableAuto != mEnableAutoLastFrame) {
    mEnableAutoLastFrame = run.enableAuto;
    if (!run.enableAuto) agent->EndNavigating();
  }
}

void MapController::ReadTouchInput() {
  if (Input::fingerCount() == 0) {
    // The position is read before BeginTouch, which navigates to mTargetPosition; in the other
    // order a tap would walk to the previous point. The finger path below keeps the same order.
    if (Input::GetMouseButton(0)) ProcessPosition(Input::mousePosition());
    if (Input::GetMouseButtonDown(0) && !EventSystem::IsPointerOverUI(Input::kMousePointerId)) BeginTouch();
    if (Input::GetMouseButtonUp(0)) EndTouch();
    return;
  }
  const Touch touch = Input::GetFinger(0);
  // The end of a touch is handled before the UI check, so a drag released over a widget still
  // ends.
  if (touch.phase == TouchPhase::Ended) {
    if (!EventSystem::IsPointerOverUI(touch.fingerId)) ProcessPosition(touch.position);
    EndTouch();
    return;
  }
  if (EventSystem::IsPointerOverUI(touch.fingerId)) return;
  ProcessPosition(touch.position);
  if (touch.phase == TouchPhase::Began) BeginTouch();
}

void MapController::ProcessPosition(glm::vec2 screenPoint) {
  Camera* camera = Camera::main();
  if (!camera) return;
  RaycastHit hit;
  // A ray that hits nothing leaves the last target and direction in place.
  if (!Physics::Raycast(camera->ScreenPointToRay(glm::vec3(screenPoint, 0.0f)), hit, kTouchRayLength, kTouchLayerMask))
    return;
  mTargetPosition = hit.point;
  const glm::vec3 offset = hit.point - mAgent.Get()->cachedTransform().position();
  // Steering is flat: height is dropped and world z becomes the vector's y.
  mControlTargetDirection = glm::vec2(offset.x, offset.z);
}

void MapController::BeginTouch() {
  mTouchBegan = true;
  mDragging = false;
  // Unscaled time keeps the hold threshold the same when the game's time scale changes.
  mTouchBeganTime = Time::unscaledTime();
  mAgent.Get()->NavigateTo(mTargetPosition);
}

void MapController::EndTouch() {
  mTouchBegan = false;
  mDragging = false;
  autoRun().mAutoPathStale = true;
  // Only free movement ends here, so the walk begun by a short tap goes on after the finger lifts.
  mAgent.Get()->EndFreeMove();
}

void MapController::Steer() {
  if (!mDragging && mTouchBegan && Time::unscaledTime() - mTouchBeganTime > kDragHoldSeconds) {
    mDragging = true;
    // A drag starts at full aim; easing would otherwise begin from the direction left by the
    // previous drag.
    mControlDirection = Normalized(mControlTargetDirection);
  }
  if (!mDragging) return;
  // The dot product is the squared length, hence the squared limit. Within the dead zone the aim
  // is zero and the party eases to a halt.
  const glm::vec2 aim = glm::dot(mControlTargetDirection, mControlTargetDirection) > kDeadZoneSquared
                            ? Normalized(mControlTargetDirection)
                            : glm::vec2(0.0f);
  // Closes a share of the gap each frame: with a share of 0.25, a direction of 0 aiming at 1
  // becomes 0.25, then 0.4375. The clamp stops a long frame from overshooting the aim.
  mControlDirection += (aim - mControlDirection) * std::clamp(Time::deltaTime() * kSteerRate, 0.0f, 1.0f);
  mAgent.Get()->FreeMove(mControlDirection);
}

void MapController::NavigateTo(const glm::vec3& destination) {
  mAutoDestination = destination;
  mAgent.Get()->NavigateTo(destination);
}

void MapController::ResetAutoPath(MapZone& map, MapAutoRun& run) {
  if (zoneCleared()) {
    // A cleared zone: a chest under the party first, then the set location.
    bool chest = false;
    const int32_t room = map.WorldPositionToRoomIndex(mAgent.Get()->cachedTransform().position());
    const std::optional<Encounter> here = EncounterInRoom(room);
    if (room >= 0 && here && here->mState == RealmEncounterState::ClearedWithLoot) {
      mDestinationRoomIndex = room;
      NavigateTo(map.GetRoomCenter(room));
      chest = true;
    }
    // With no chest here and no set location, auto-run turns itself off, and Update ends the
    // navigation in the same frame.
    if (run.mAutoRunToSetLocation) NavigateTo(run.mTargetPortalPosition);
    else if (!chest) run.enableAuto = false;
    return;
  }
  const std::optional<Encounter> destination = EncounterInRoom(mDestinationRoomIndex);
  // A destination is kept until its encounter is Cleared. ClearedWithLoot does not count, so the
  // party still heads for a room with loot left in it.
  if (!destination || destination->mState == RealmEncounterState::Cleared) {
    const RealmEncounterType wanted = SeekingEnemies() ? RealmEncounterType::Enemy : RealmEncounterType::Boss;
    glm::vec3 centre(0.0f);
    mDestinationRoomIndex = map.FindNextUnclearedRoom(wanted, centre);
    // When no room is found the index stays negative and nothing moves; Update still clears the
    // stale flag, so the search waits until something sets it again.
    if (mDestinationRoomIndex >= 0) NavigateTo(centre);
    return;
  }
  NavigateTo(map.GetRoomCenter(mDestinationRoomIndex));
}

void MapController::AdjustDestinationRoom(MapZone& map, MapAutoRun& run) {
  const int32_t room = map.WorldPositionToRoomIndex(mAgent.Get()->cachedTransform().position());
  if (room < 0 || room == mDestinationRoomIndex || !SeekingEnemies()) return;
  const std::optional<Encounter> here = EncounterInRoom(room);
  if (!here || here->mType != RealmEncounterType::Enemy || here->mState != RealmEncounterState::Idle) return;
  // Walking into an idle enemy's room on the way retargets to it: bound for room 7 and crossing
  // room 4, the party now makes for the centre of room 4.
  mDestinationRoomIndex = room;
  run.mAutoPathStale = true;
}

void MapController::Stop(bool pauseAuto) {
  mTouchBegan = false;
  mDragging = false;
  mControlTargetDirection = glm::vec2(0.0f);
  MapAutoRun run = autoRun();
  run.mAutoPathStale = true;
  // Events can call this outside Update, so the agent is checked again.
  if (MapAgent* agent = mAgent.Get()) {
    agent->EndFreeMove();
    agent->EndNavigating();
  }
  // False leaves an existing pause as it is; it does not lift one.
  if (pauseAuto) run.pauseAuto = true;
}

void MapController::OnUISystemStart(UISystem* /*screen*/) {
  // The screens of a battle fought on the map (its menu, tags, inspector) are the
  // battle's own: they neither stop nor pause the run, which stands still in Combat.
  if (modeState() == RealmModeState::Combat) return;
  Stop(true);
}

void MapController::OnUISystemEnd(UISystem* screen) {
  // Other screens leave the pause set when they close.
  if (ConfirmedObtainableChoice(screen)) autoRun().pauseAuto = false;
}

void MapController::OnRealmStateChange(RealmModeState state) {
  // Also marks the path stale, so auto-run plans again once the party is back in Explore.
  Stop(false);
  if (state == RealmModeState::Explore && LastBattleLost()) autoRun().enableAuto = false;
}

void MapController::OnRealmZoneResetStart() {
  // Room indices belong to one zone's layout, so the old destination is dropped.
  mDestinationRoomIndex = -1;
  Stop(false);
  MapAutoRun run = autoRun();
  run.enableAuto = false;
  run.pauseAuto = false;
  run.mAutoRunToSetLocation = false;
}

void MapController::OnRealmTriggerEnter(int32_t encounterId) {
  // While the player drags, a trigger neither stops the party nor sends a request from here.
  if (mDragging) return;
  if (KeepsRunningOnTrigger(encounterId)) return;
  Stop(true);
}

bool MapController::KeepsRunningOnTrigger(int32_t encounterId) {
  const MapAutoRun run = autoRun();
  if (!run.enableAuto || run.pauseAuto) return false;
  const std::optional<Encounter> encounter = EncounterById(encounterId);
  if (!encounter) return false;
  // Asking has a side effect: the loot request goes out even when the answer below is false and
  // the party then stops.
  if (encounter->mState == RealmEncounterState::ClearedWithLoot) SendObtainableTrigger(encounterId);
  // Only a boss met while enemies are still sought lets the party run on.
  return encounter->mType == RealmEncounterType::Boss && SeekingEnemies();
}
