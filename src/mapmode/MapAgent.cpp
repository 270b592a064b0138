/*
 * Builds a walker's model and rig, moves it each frame and keeps the ring of past poses that other
 * walkers and Regress read. Either Setup has to run before Update does anything, and a missing
 * model only leaves the rig references empty, so the code using them checks first. Step takes one
 * source of motion per frame, in fixed order: the leader's trail, navigation, then free movement
 * or braking. It leaves mSpeed and mMoveVector behind for the animator flag and the camera pivot.
 * Position changes outside Step come from timers, Regress, SetPosition and SetFollowAgent, which
 * write the transform directly.
 */
#include "mapmode/MapAgent.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

#include "battle/presentation/BattlePawnVisualDirector.h"
#include "battle/presentation/PawnGeneralInfo.h"
#include "battle/presentation/PawnModelLayout.h"
#include "core/ABM.h"
#include "core/TimerEvents.h"
#include "core/VisualRandom.h"
#include "mapmode/MapAgentRegistration.h"
#include "model/LoadoutView.h"
#include "model/MapModeLoadoutView.h"
#include "model/MapModePawnView.h"
#include "platform/Animator.h"
#include "platform/CharacterController.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Material.h"
#include "platform/MeshRenderer.h"
#include "platform/NavMeshAgent.h"
#include "platform/ParticleSystem.h"
#include "platform/Random.h"
#include "platform/Renderer.h"
#include "platform/SphereCollider.h"
#include "platform/Template.h"
#include "platform/TemplateAsset.h"
#include "platform/Time.h"
#include "platform/Transform.h"
#include "tables/PawnTable.h"
#include "ui/framework/UISystem.h"

namespace {

constexpr float kRad2Deg = 57.29578f;

// The heading of a direction in degrees around the up axis, 0 along +z, 90 along +x.
float Heading(const glm::vec3& v) { return std::atan2(v.x, v.z) * kRad2Deg; }

// From a towards b along the shorter arc, by t clamped to [0, 1].
float LerpAngle(float a, float b, float t) {
  // fmod keeps the sign of b - a, so a negative difference is first lifted into [0, 360) and then
  // folded into (-180, 180]. From 350 to 10, -340 becomes 20 and t = 0.5 gives 360; from 10 to
  // 350, 340 becomes -20. The result is not wrapped, which is harmless for a rotation and for the
  // next call.
  float delta = std::fmod(b - a, 360.0f);
  if (delta < 0.0f) delta += 360.0f;
  if (delta > 180.0f) delta -= 360.0f;
  return a + delta * std::clamp(t, 0.0f, 1.0f);
}

glm::quat AroundUp(float degrees) { return glm::angleAxis(glm::radians(degrees), glm::vec3(0.0f, 1.0f, 0.0f)); }

// Normalised interpolation along the shorter way; t clamped to [0, 1].
glm::quat Nlerp(const glm::quat& a, glm::quat b, float t) {
  t = std::clamp(t, 0.0f, 1.0f);
  // q and -q are the same rotation; flipping b when the dot product is negative keeps the blend
  // from turning the long way round.
  if (glm::dot(a, b) < 0.0f) b = -b;
  const glm::quat q = a * (1.0f - t) + b * t;
  const float len = glm::length(q);
  // The blend of two unit quaternions is shorter than 1, so it is scaled back to unit length; a
  // zero length falls back to a instead of dividing by zero.
  return len > 0.0f ? q / len : a;
}

// t = d / b clamped to [0, 1]; 0 for an empty segment.
float Fraction(float d, float b) { return b > 0.0f ? std::clamp(d / b, 0.0f, 1.0f) : 0.0f; }

}  // namespace

MapAgent::MapAgent() = default;
MapAgent::~MapAgent() = default;

MapAgent* MapAgent::followTarget() const { return mFollowTarget.Get(); }
GameObject* MapAgent::model() const { return mModel.Get(); }
PawnModelLayout* MapAgent::layout() const { return mLayout.Get(); }

Transform& MapAgent::cachedTransform() {
  // Filled on first use, so Setup and the other callers do not depend on Awake having run.
  if (!mCachedTransform) mCachedTransform = &transform();
  return *mCachedTransform;
}

void MapAgent::Awake() {
  cachedTransform();
  mLastFramePosition = transform().position();
  // The handles are kept because OnDestroy needs them to unsubscribe. The subscriptions last until
  // then, also while TransitionOut has the object inactive.
  mOnUISystemStart = Events::Subscribe(EventEnum::UISystemStart, this, &MapAgent::OnUISystemStart);
  mOnUISystemEnd = Events::Subscribe(EventEnum::UISystemEnd, this, &MapAgent::OnUISystemEnd);
}

void MapAgent::OnDestroy() {
  Events::Unsubscribe(EventEnum::UISystemStart, mOnUISystemStart);
  Events::Unsubscribe(EventEnum::UISystemEnd, mOnUISystemEnd);
  mOnUISystemStart.reset();
  mOnUISystemEnd.reset();
}

// Set-up.

void MapAgent::Setup(MapModeWrapper::Pawn& hero) {
  // The old model goes first, so a repeated Setup replaces it instead of stacking a second one
  // under the walker. This overload leaves mScale and mAsStatue as they were.
  DestroyModel();
  gameObject().SetActive(true);
  GameObject* model = nullptr;
  if (const auto& row = hero.data()) {
    model = InstantiateModel(row->mModelBundleName, hero.GetModelAssetName(hero.GetDisplaySkinKind()));
  } else if (!mModelMissingLogged) {
    mModelMissingLogged = true;
    Log::Warning("map walker: hero kind {0} has no table row, shown without a model", hero.kind());
  }
  SetupLayout(model);
  if (PawnModelLayout* rig = mLayout.Get()) rig->SetEvaluateGroundAnyway(true);
  // Unarmed without a weapon, yet in battle stance all the same: the stance's controller
  // carries the run animation and its "IsRunning" bool.
  std::shared_ptr<GearTable::Data> weapon;
  if (const auto& loadout = hero.loadout()) weapon = loadout->weaponData();
  // The local shared pointer keeps the row alive for the length of this call; a null row still has
  // to reach SetWeapon, which puts the rig in battle stance.
  SetWeapon(weapon.get());
  mSetup = true;
}

void MapAgent::Setup(int32_t heroKind, bool asStatue, float scale) {
  // Set before SetupLayout, which already reads mScale for the size of the blob shadow.
  mScale = scale;
  mAsStatue = asStatue;
  DestroyModel();
  const auto row = PawnTable::Get(heroKind);
  GameObject* model = nullptr;
  if (row) {
    model = InstantiateModel(row->mModelBundleName, row->mModelBundleAssetName);
  } else if (!mModelMissingLogged) {
    mModelMissingLogged = true;
    Log::Warning("map walker: no hero kind {0} in the table, shown without a model", heroKind);
  }
  SetupLayout(model);
  if (row) {
    const auto weapon = GearTable::Get(row->mDefaultWeapon);
    SetWeapon(weapon.get());
  }
  if (PawnModelLayout* rig = mLayout.Get()) rig->SetScale(mScale);
  // Statue handling follows SetWeapon, so renderers the weapon adds under the model are there to
  // be replaced, and the animator is frozen only after the battle stance was entered. Update
  // returns early for a statue, so the per-frame step does not touch the animator afterwards.
  if (mAsStatue) {
    ReplaceStatueMaterial();
    if (PawnModelLayout* rig = mLayout.Get())
      if (Animator* animator = rig->animator()) animator->SetSpeed(0.0f);
  }
  mSetup = true;
}

GameObject* MapAgent::InstantiateModel(const std::string& bundle, const std::string& asset) {
  const auto loaded = ABM::Load<TemplateAsset>(bundle, asset);
  // Two failures are told apart from success here: no load result at all, or a result holding no
  // asset. Both share the once-per-walker log flag with the missing table rows in Setup.
  if (!loaded || !loaded->get()) {
    if (!mModelMissingLogged) {
      mModelMissingLogged = true;
      Log::Warning("map walker: model {0} of bundle {1} is missing, shown without a model", asset, bundle);
    }
    return nullptr;
  }
  GameObject* model = Instantiate(loaded->get(), &gameObject());
  if (!model) return nullptr;
  model->transform().SetLocalPosition(glm::vec3(0.0f));
  model->transform().SetLocalRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
  return model;
}

void MapAgent::DestroyModel() {
  // The rig takes its blob shadow along; the visual director sits on the model.
  if (GameObject* model = mModel.Get()) Object::DestroyImmediate(model);
  // Clearing the references matters as much as destroying the model: an empty mLayout makes
  // SetWeapon return early, and an empty mVisualDirector makes it fit a director to the next
  // model.
  mModel = Ref<GameObject>();
  mLayout = Ref<PawnModelLayout>();
  mVisualDirector = Ref<BattlePawnVisualDirector>();
}

void MapAgent::SetupLayout(GameObject* model) {
  cachedTransform();
  mCameraPivot = Ref<GameObject>(gameObject().Find("CameraPivot"));
  mCharacterController = Ref<CharacterController>(gameObject().GetComponent<CharacterController>());
  if (model) {
    mModel = Ref<GameObject>(model);
    PawnModelLayout* rig = model->AddComponent<PawnModelLayout>();
    rig->SetHideExpression();
    // The rig is remembered only when its own set-up succeeds. Otherwise the model stays, but
    // mLayout is empty and weapon, scale and animation steps are skipped.
    if (rig->Setup(nullptr, nullptr)) {
      mLayout = Ref<PawnModelLayout>(rig);
      const PawnGeneralInfo* info = model->GetComponent<PawnGeneralInfo>();
      // The shadow's size is the model's radius times the walker's scale, so radius 0.5 at scale 2
      // gives 1; a model without the info component counts as radius 1.
      rig->AddBlobShadow(&gameObject(), info ? mScale * info->radius : mScale);
    }
    model->transform().SetLocalScale(glm::vec3(1.0f));
  }
  // Done with or without a model, since the trail depends on the transform alone. Each Setup
  // therefore starts the trail afresh at the current pose.
  if (recordFootprints) InitFootprint();
}

void MapAgent::SetWeapon(const GearTable::Data* weapon) {
  PawnModelLayout* rig = mLayout.Get();
  if (!rig) return;
  rig->ResetWeapon(weapon);
  // The run clip's rate comes from the presentation's generator: the engine's draws
  // (battle choices, patrol pauses) stay where they were.
  rig->EnterBattleState(false, VisualRandom::Range(PawnModelLayout::runPlayRateMin, PawnModelLayout::runPlayRateMax));
  // One director per model: a later weapon change finds it set and keeps it.
  if (!mVisualDirector && mModel) {
    mVisualDirector = Ref<BattlePawnVisualDirector>(mModel->GetOrAddComponent<BattlePawnVisualDirector>());
    if (BattlePawnVisualDirector* director = mVisualDirector.Get()) director->Setup(rig);
  }
}

void MapAgent::ReplaceStatueMaterial() {
  GameObject* model = mModel.Get();
  if (!model) return;
  for (Renderer* renderer : model->GetComponentsInChildren<Renderer>(true)) {
    if (renderer->gameObject().GetComponent<ParticleSystem>()) renderer->gameObject().SetActive(false);
    auto* mesh = dynamic_cast<MeshRenderer*>(renderer);
    if (!mesh) continue;
    std::vector<std::shared_ptr<Material>> materials = mesh->materials();
    // Empty slots and materials whose name contains "Invisible" keep their place; the others share
    // the one statueMaterial, which has to be set before Setup since it is handed out here only.
    for (std::shared_ptr<Material>& m : materials)
      if (m && m->name().find("Invisible") == std::string::npos) m = statueMaterial;
    mesh->SetMaterials(std::move(materials));
  }
}

// Movement.

void MapAgent::NavigateTo(const glm::vec3& position) {
  // Stuck time is counted only in the free branch of Step, so a count left from there is cleared
  // here. Nothing in Step ends navigation on arrival: the walker stays in this mode until
  // EndNavigating is called, directly or through FreeMove and the step-back methods.
  mMoveStuckTime = 0.0f;
  mFreeMoving = false;
  mNavigating = true;
  mNavDestination = position;
  if (NavMeshAgent* agent = navAgent.Get()) {
    // EndNavigating leaves the agent disabled, so it is enabled before it gets its destination.
    agent->SetEnabled(true);
    agent->SetDestination(position);
  }
}

void MapAgent::EndNavigating() {
  mNavigating = false;
  if (NavMeshAgent* agent = navAgent.Get())
    if (agent->enabled()) agent->SetEnabled(false);
}

void MapAgent::FreeMove(const glm::vec2& direction) {
  // A zero direction does not stop the walker: the speed still climbs and the heading turns to 0.
  // EndFreeMove is the way to stop.
  mMoveVector = glm::vec3(direction.x, 0.0f, direction.y);
  mFreeMoving = true;
  EndNavigating();
}

// Only the flag changes. Speed and direction stay, so Step brakes along the last direction instead
// of halting at once.
void MapAgent::EndFreeMove() { mFreeMoving = false; }

void MapAgent::Update() {
  if (mAsStatue || mPaused || !mSetup) return;
  const float dt = Time::deltaTime();
  // Step comes first because the animator flag reads the speed it has just set and the footprint
  // has to record the position it has just reached.
  Step(dt);
  if (PawnModelLayout* rig = mLayout.Get())
    if (Animator* animator = rig->animator()) animator->SetBool("IsRunning", mSpeed > 1.0f || mForceRunning);
  if (recordFootprints) RecordFootprint();
}

void MapAgent::Step(float dt) {
  Transform& t = cachedTransform();
  if (MapAgent* leader = mFollowTarget.Get()) {
    const MapAgentPose pose = leader->GetFootprint(mFollowDistance);
    t.SetPosition(pose.position);
    t.SetRotation(pose.rotation);
    // Taking over the leader's speed gives the follower the same running flag, though its own
    // movement code does not run.
    mSpeed = leader->speed();
  } else if (mNavigating) {
    const glm::vec3 toDestination = (navAgent ? navAgent->destination() : mNavDestination) - t.position();
    const float length = glm::length(toDestination);
    // At the destination itself the last direction is kept, which avoids dividing by zero. This
    // branch does not write the transform; it only keeps direction, speed and heading current, so
    // a later free move turns on from the right angle.
    if (length > 0.0f) mMoveVector = toDestination / length;
    mSpeed = navAgent ? glm::length(navAgent->velocity()) : 0.0f;
    mOrientation = Heading(mMoveVector);
  } else {
    const float target = mFreeMoving ? maxSpeed : 0.0f;
    const float rate = mFreeMoving ? startMoveSpring : stopMoveSpring;
    // Each frame closes a share of the gap: from 0 towards 2 at rate 10 and dt 0.02 the share is
    // 0.2, giving 0.4, then 0.72. The clamp keeps a long frame from overshooting the target.
    mSpeed += (target - mSpeed) * std::clamp(rate * dt, 0.0f, 1.0f);
    glm::vec3 displacement = mMoveVector * mSpeed * dt;
    CharacterController* controller = mCharacterController.Get();
    // Without a controller the walker moves as if on level ground.
    if (controller && !controller->isGrounded()) {
      // The fall uses the speed from before this frame plus the half-square term, so the distance
      // does not depend on the step size. From rest with dt 0.1 it drops 0.1 m, then 0.3 m, the
      // same 0.4 m as one step of 0.2. The speed must be updated after the displacement.
      displacement.y += mVerticalSpeed * dt - 0.5f * gravity * dt * dt;
      mVerticalSpeed -= gravity * dt;
    } else {
      mVerticalSpeed = 0.0f;
    }
    const glm::vec3 before = t.position();
    if (controller) controller->Move(displacement);
    else t.SetPosition(before + displacement);
    mOrientation = LerpAngle(mOrientation, Heading(mMoveVector), rotateSpring * dt);
    t.SetLocalRotation(AroundUp(mOrientation));
    // Stuck: pushing at speed while covering less than a tenth of the step asked for
    // (and under 0.1 m), which does not depend on the frame rate.
    const glm::vec3 moved = t.position() - before;
    const float asked = mSpeed * dt;
    const float moved2 = moved.x * moved.x + moved.z * moved.z;
    // Both sides are squared, so 0.01 stands for a tenth. At speed 2 and dt 0.02 the step asked
    // for is 0.04 m, and moving less than 0.004 m counts as stuck. Height is left out, so falling
    // against a wall still counts; one frame of real progress resets the time.
    if (mSpeed > 1.0f && moved2 < 0.01f && moved2 < 0.01f * asked * asked) mMoveStuckTime += dt;
    else mMoveStuckTime = 0.0f;
  }
  if (GameObject* pivot = mCameraPivot.Get()) {
    // The pivot is aimed ahead of the walker in proportion to its speed: 2 m/s with a ratio of 0.5
    // asks for 1 m. As the speed fades the target returns to the walker.
    mCameraPivotOffset.Interpolate(mMoveVector * mSpeed * pivotDistanceRatio, dt);
    pivot->transform().SetPosition(t.position() + mCameraPivotOffset.mValue);
  }
  mLastFramePosition = t.position();
}

// Footprints.

void MapAgent::InitFootprint() {
  // Rounded up so the ring covers at least the wanted length: 8 m gives 10 footprints, 9 m gives
  // 12. The minimum of 1 keeps the modulo arithmetic valid, while a count of 0 means that no trail
  // exists.
  mFootprintCount = std::max(1, static_cast<int32_t>(std::ceil(footprintDistance / footprintSegmentLength)));
  const Transform& t = cachedTransform();
  mFootprintPositions.assign(static_cast<size_t>(mFootprintCount), t.position());
  mFootprintRotations.assign(static_cast<size_t>(mFootprintCount), t.rotation());
  // Zero lengths let GetFootprint run through the unused entries at no cost; they all hold the
  // starting pose.
  mFootprintDistances.assign(static_cast<size_t>(mFootprintCount), 0.0f);
  mCurrentFootprintPointer = 0;
  mFirstFootprintDistance = 0.0f;
}

void MapAgent::RecordFootprint() {
  if (mFootprintCount <= 0) return;
  const Transform& t = cachedTransform();
  const glm::vec3 position = t.position();
  // Straight-line distance from the newest footprint to the walker, refreshed each frame because
  // GetFootprint uses it as the length of the first, still open segment.
  mFirstFootprintDistance = glm::distance(mFootprintPositions[static_cast<size_t>(mCurrentFootprintPointer)], position);
  if (mFirstFootprintDistance < footprintSegmentLength) return;
  mCurrentFootprintPointer = (mCurrentFootprintPointer + 1) % mFootprintCount;
  const auto i = static_cast<size_t>(mCurrentFootprintPointer);
  mFootprintPositions[i] = position;
  mFootprintRotations[i] = t.rotation();
  // Each entry stores the length of the segment back to the footprint before it. The real length
  // is kept because a fast frame or a jump can exceed footprintSegmentLength and still leaves one
  // footprint.
  mFootprintDistances[i] = mFirstFootprintDistance;
  mFirstFootprintDistance = 0.0f;
}

MapAgentPose MapAgent::GetFootprint(float distance) const {
  const Transform& t = transform();
  // Without a trail the walker's present pose is returned, so a follower would stand on its
  // leader; a leader has to record footprints.
  if (mFootprintCount <= 0) return {t.position(), t.rotation()};
  const int32_t newest = mCurrentFootprintPointer;
  const auto at = [](int32_t i) { return static_cast<size_t>(i); };
  if (distance <= mFirstFootprintDistance) {
    const float f = Fraction(distance, mFirstFootprintDistance);
    return {glm::mix(t.position(), mFootprintPositions[at(newest)], f),
            Nlerp(t.rotation(), mFootprintRotations[at(newest)], f)};
  }
  // Back along the ring from the newest footprint; r and the one before it, tail, frame
  // the segment the distance ends in. Past the oldest footprint the trail is exhausted.
  int32_t r = newest, tail = newest;
  // With an open segment of 0.3 and full ones of 0.8, a distance of 1.5 leaves 1.2 after the first
  // subtraction. That exceeds 0.8, so r moves one back and 0.4 remains: the result lies halfway
  // between the second and third newest footprints.
  float d = distance, b = mFirstFootprintDistance;
  for (;;) {
    tail = (r - 1 + mFootprintCount) % mFootprintCount;
    d -= b;
    // The footprint before the oldest would be the newest again. Setting tail to r makes both ends
    // equal, so the blend yields the oldest pose and the loop ends after one round at most.
    if (tail == newest) {
      tail = r;
      break;
    }
    b = mFootprintDistances[at(r)];
    if (d > b) {
      r = tail;
      continue;
    }
    break;
  }
  const float f = Fraction(d, b);
  return {glm::mix(mFootprintPositions[at(r)], mFootprintPositions[at(tail)], f),
          Nlerp(mFootprintRotations[at(r)], mFootprintRotations[at(tail)], f)};
}

void MapAgent::MoveBackFromAgent(GameObject* object, float delay, float margin) {
  EndFreeMove();
  EndNavigating();
  if (!object) return;
  // The object is held weakly: it may be gone (a cleared encounter) when the timer fires.
  Ref<GameObject> target(object);
  TimerEvents::Add(delay, TimerEvents::Callback(this, [this, target, margin] { PlaceBeside(target, margin); }), false);
}

void MapAgent::StepAwayFrom(GameObject* object, float delay) {
  EndFreeMove();
  EndNavigating();
  if (!object) return;
  Ref<GameObject> target(object);
  TimerEvents::Add(delay,
                   TimerEvents::Callback(this,
                                         [this, target] {
                                           const GameObject* o = target.Get();
                                           if (!o) return;
                                           Transform& t = cachedTransform();
                                           const glm::vec3 away = t.position() - o->transform().position();
                                           // With the walker on the object's position there is no
                                           // direction to step in, so it stays.
                                           if (glm::dot(away, away) < 1e-8f) return;
                                           t.SetPosition(t.position() + away);
                                           mLastFramePosition = t.position();
                                         }),
                   false);
}

void MapAgent::PlaceBeside(const Ref<GameObject>& object, float margin) {
  GameObject* o = object.Get();
  const SphereCollider* sphere = o ? o->GetComponent<SphereCollider>() : nullptr;
  if (!sphere) return;
  const glm::vec3 center = o->transform().position();
  // The transform moves alone: the trail keeps its shape, so the battle stage and the
  // pull-back after a battle still read where the party came from.
  Transform& t = cachedTransform();
  if (margin < 0.0f) {
    t.SetPosition(center);
  } else {
    const glm::vec3 away = t.position() - center;
    const float length = glm::length(away);
    // With radius 1 and margin 0.5 the walker ends 1.5 from the centre, whether it stood nearer or
    // farther before. Too close to the centre the direction is unreliable and the position stays,
    // but OnMovedBack still runs below.
    if (length > 0.01f) t.SetPosition(center + away / length * (sphere->radius() + margin));
  }
  mLastFramePosition = t.position();
  OnMovedBack();
}

void MapAgent::Regress(float distance) {
  if (mFootprintCount <= 0) return;
  // At most the whole ring but the oldest footprint, which every one regressed over copies.
  const int32_t steps =
      std::clamp(static_cast<int32_t>(std::ceil(distance / footprintSegmentLength)), 0, mFootprintCount - 1);
  // For a distance of 2 the steps are ceil(2.5) = 3. With 10 footprints and the pointer at 1 the
  // target is -2, wrapped to 8; entries 1, 0 and 9 are overwritten with the pose of entry 2, the
  // oldest.
  int32_t target = mCurrentFootprintPointer - steps;
  if (target < 0) target += mFootprintCount;
  const auto oldest = static_cast<size_t>((mCurrentFootprintPointer + 1) % mFootprintCount);
  // The undone footprints become the far end of the ring once the pointer moves back, so they must
  // hold the oldest pose; otherwise a follower looking far back would be sent to places ahead of
  // the walker. The step limit keeps the oldest entry itself from being overwritten.
  for (int32_t b = mCurrentFootprintPointer; b != target; b = (b - 1 + mFootprintCount) % mFootprintCount) {
    const auto i = static_cast<size_t>(b);
    mFootprintPositions[i] = mFootprintPositions[oldest];
    mFootprintRotations[i] = mFootprintRotations[oldest];
    mFootprintDistances[i] = 1.0f;
  }
  mCurrentFootprintPointer = target;
  mFirstFootprintDistance = 0.0f;
  Transform& t = cachedTransform();
  t.SetPosition(mFootprintPositions[static_cast<size_t>(target)]);
  t.SetRotation(mFootprintRotations[static_cast<size_t>(target)]);
  mLastFramePosition = t.position();
}

void MapAgent::SetPosition(const glm::vec3& position) {
  cachedTransform().SetPosition(position);
  // The whole trail moves along, so followers do not get poses on a line between the old place and
  // the new one. The stored lengths can stay: between equal positions any blend gives the same
  // point.
  std::fill(mFootprintPositions.begin(), mFootprintPositions.end(), position);
  mLastFramePosition = position;
}

void MapAgent::SetFollowAgent(MapAgent* target, float distance) {
  mFollowTarget = Ref<MapAgent>(target);
  mFollowDistance = distance;
  if (!target) return;
  // The pose is taken at once instead of at the next Step, which would not come while this walker
  // is paused.
  const MapAgentPose pose = target->GetFootprint(distance);
  Transform& t = cachedTransform();
  t.SetPosition(pose.position);
  t.SetRotation(pose.rotation);
}

// Patrol, showing and hiding.

void MapAgent::SetPatroling() {
  mPatrolEnabled = true;
  // Any running patrol is stopped first, since two routines would both turn the same mMoveVector.
  // StopPatrol leaves mPatrolEnabled set, which is how TransitionIn knows to start again.
  StopPatrol();
  mPatrolProcess = StartRoutine(Patrol());
}

Routine MapAgent::Patrol() {
  // Drawn once and used for every wait, so a walker keeps a steady rhythm: a draw of 2 turns it
  // every 2.5 s.
  const float pause = Random::Range(1.0f, 3.0f);
  mMoveVector = glm::vec3(0.0f, 0.0f, 1.0f);
  co_await WaitSeconds(pause);
  for (;;) {
    // A quarter turn clockwise seen from above: +z, +x, -z, -x.
    mMoveVector = glm::vec3(mMoveVector.z, 0.0f, -mMoveVector.x);
    // This flag only drives the run animation. A standing walker has speed 0, so Step turns it
    // towards the new mMoveVector without moving it.
    mForceRunning = true;
    co_await WaitSeconds(0.5f);
    mForceRunning = false;
    co_await WaitSeconds(pause);
  }
}

void MapAgent::StopPatrol() {
  if (mPatrolProcess.IsRunning()) StopRoutine(mPatrolProcess);
  mPatrolProcess = RoutineHandle();
  // A routine stopped in the middle of a turn never reaches its own reset, and the walker would go
  // on running on the spot.
  mForceRunning = false;
}

void MapAgent::TransitionIn() {
  gameObject().SetActive(true);
  if (mPatrolEnabled) {
    // The patrol starts over, with a new pause and facing +z, instead of resuming where it
    // stopped.
    StopPatrol();
    mPatrolProcess = StartRoutine(Patrol());
  }
}

void MapAgent::TransitionOut() {
  StopPatrol();
  gameObject().SetActive(false);
}

void MapAgent::Remove() {
  DestroyModel();
  Object::Destroy(this);
}

// Screens.

void MapAgent::OnUISystemStart(UISystem* screen) {
  if (screen && screen->exclusive) mPaused = true;
}

void MapAgent::OnUISystemEnd(UISystem* /*screen*/) {
  // A walker stays paused until no screen is left at all. With two open, closing the exclusive one
  // does not resume it while the other remains.
  if (!UISystem::GetTop()) mPaused = false;
}

void MapAgent::Register() { RegisterAs<MapAgent>("MapAgent"); }
