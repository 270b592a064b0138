/*
 * Once per frame, brings the target group's entries and the brain's field of view and world offset
 * in line with the battle. A pawn slot is one index shared by the group's entries and several
 * arrays here, so a slot is filled and emptied in all of them together. Zoom, Focus and Offset
 * load envelopes that the next Update ticks and writes out. Update does nothing until Reset has
 * run, and nothing again after End. Once the battle's end is pending the pawn slots are left
 * alone, while focus, zoom and nudges run on.
 */
#include "battle/presentation/BattleCameraDirector.h"

#include <algorithm>
#include <cmath>
#include <string>

#include <fmt/format.h>
#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "battle/BattleModeBase.h"
#include "battle/BattlePawnView.h"
#include "battle/BattlePersistentInfo.h"
#include "battle/BattleStatics.h"
#include "battle/StageLayout.h"
#include "battle/StageProgression.h"
#include "battle/presentation/BattleSlowMotion.h"
#include "battle/presentation/PawnModelLayout.h"
#include "model/BattlePawnProxyDesc.h"
#include "platform/Camera.h"
#include "platform/CameraBrain.h"
#include "platform/CameraTargetGroup.h"
#include "platform/ComponentRegistry.h"
#include "platform/Time.h"
#include "platform/Transform.h"

namespace {
// The cross-cast finds at run time whether this view is also a Component; null otherwise, and
// TickTargetGroup then leaves the pawn unframed.
GameObject* PawnRoot(BattlePawnView& pawn) {
  auto* component = dynamic_cast<Component*>(&pawn);
  return component ? &component->gameObject() : nullptr;
}
}  // namespace

void BattleCameraDirector::Awake() { Reset(); }

void BattleCameraDirector::OnDestroy() { End(); }

// While the cached Ref resolves, the main camera is not asked again; Reset empties it so the
// search starts over from the current one.
CameraBrain* BattleCameraDirector::Brain() {
  if (CameraBrain* brain = mBrain.Get()) return brain;
  // The main camera may wake after this object: look again until it is there.
  Camera* camera = Camera::main();
  mMainCam = camera;
  mBrain = camera ? camera->gameObject().GetComponent<CameraBrain>() : nullptr;
  return mBrain.Get();
}

void BattleCameraDirector::Reset() {
  mTargetGroup = gameObject().GetComponent<CameraTargetGroup>();
  if (CameraTargetGroup* group = mTargetGroup.Get()) {
    // TickTargetGroup and FreezeOnStandIns return early on a group of any other size, so the count
    // has to be set here.
    group->SetTargetCount(kEntries);
    group->ClearTargets();
  }
  mTargetWeights.fill(0.0f);
  mTargetPawns.fill(BattlePawnHandle());
  mOverheads.fill(Ref<GameObject>());
  mFullWeights.fill(0.0f);
  // 1 is the neutral factor; the real one is chosen when a pawn takes the slot.
  mPresenceScales.fill(1.0f);
  mFocus.fill(Interpolator());
  mOffsets.fill(Interpolator());
  mOffsetDirection.fill(glm::vec3(0.0f));
  mOffsetSum = glm::vec3(0.0f);
  mBrain = nullptr;
  (void)Brain();
  // Read once, so the choice to leave out ordinary enemies holds until the next Reset.
  mOffensiveOrDefensive = BattlePersistentInfo::offensiveOrDefensive();
  mActivated = true;
  mBattleEnded = false;
}

void BattleCameraDirector::End() {
  if (CameraBrain* brain = mBrain.Get()) {
    brain->SetFieldOfViewOverride(false);
    brain->SetWorldOffset(false);
  }
  for (const Ref<GameObject>& standIn : mStandIns)
    if (GameObject* object = standIn.Get()) Object::DestroyImmediate(object);
  mStandIns.clear();
  if (CameraTargetGroup* group = mTargetGroup.Get()) group->ClearTargets();
  mTargetWeights.fill(0.0f);
  mTargetPawns.fill(BattlePawnHandle());
  // From here Update returns at once, so the overrides released above are not set again before a
  // Reset.
  mActivated = false;
}

CameraTargetGroup* BattleCameraDirector::targetGroup() const { return mTargetGroup.Get(); }

// A missing group or an index out of range reads as 0, which lets TraceLine walk all kEntries
// without checking the group first.
float BattleCameraDirector::entryWeight(int i) const {
  const CameraTargetGroup* group = mTargetGroup.Get();
  if (!group || i < 0 || i >= group->targetCount()) return 0.0f;
  return group->targets()[static_cast<size_t>(i)].weight;
}

GameObject* BattleCameraDirector::entryObject(int i) const {
  const CameraTargetGroup* group = mTargetGroup.Get();
  if (!group || i < 0 || i >= group->targetCount()) return nullptr;
  return group->targets()[static_cast<size_t>(i)].object.Get();
}

std::string BattleCameraDirector::TraceLine() const {
  std::string line = "camera";
  for (int i = 0; i < kEntries; ++i) {
    const float weight = entryWeight(i);
    if (weight != 0.0f) line += fmt::format(" {0}:{1:.4f}", i, weight);
  }
  line += fmt::format(" fov {0:.3f} nudge {1:.3f} {2:.3f} {3:.3f}", mZoom.value(), mOffsetSum.x, mOffsetSum.y,
                      mOffsetSum.z);
  return line;
}

// Begin takes the duration first, so the two arguments change places here.
void BattleCameraDirector::DoSlowMotion(float rate, float duration, float /*arriveDuration*/, float /*decayDuration*/) {
  BattleSlowMotion::Begin(duration, rate);
}

void BattleCameraDirector::Zoom(float fovDiff, float duration, float arriveDuration, float decayDuration) {
  mZoom.PushState(fovDiff, duration, arriveDuration, decayDuration);
}

// Takes the first idle envelope, whose index also picks the group entry: envelope 2 drives entry
// 16 + 2 = 18. Only the object is set here; TickTargetGroup writes the weight as the envelope
// runs. A group of the wrong size still uses up the envelope but gets no object.
void BattleCameraDirector::Focus(Transform* target, float weight, float duration, float arriveDuration) {
  if (!target) return;
  CameraTargetGroup* group = mTargetGroup.Get();
  for (int i = 0; i < maxFocuses; ++i) {
    Interpolator& focus = mFocus[static_cast<size_t>(i)];
    if (focus.active()) continue;
    if (group && group->targetCount() == kEntries)
      group->targets()[static_cast<size_t>(maxTargets + i)].object = &target->gameObject();
    focus.PushState(weight, duration, arriveDuration, focusDecayFixedDuration);
    return;
  }
}

void BattleCameraDirector::Offset(const glm::vec3& direction, float intensity, float duration, float arriveDuration) {
  // A direction normalised from two points at one place is not a number: no nudge.
  if (!std::isfinite(direction.x) || !std::isfinite(direction.y) || !std::isfinite(direction.z) ||
      !std::isfinite(intensity))
    return;
  for (int i = 0; i < maxOffsets; ++i) {
    Interpolator& offset = mOffsets[static_cast<size_t>(i)];
    if (offset.active()) continue;
    // Kept at its given length, so the length scales the nudge: an envelope value of 0.5 along a
    // direction of length 2 adds 1 unit.
    mOffsetDirection[static_cast<size_t>(i)] = direction;
    offset.PushState(intensity, duration, arriveDuration, offsetDecayDuration);
    return;
  }
}

// The order of the tests decides. A dead pawn is out before its team matters, team 1 is in without
// further conditions, and anyone else needs a target opponent first. A pawn without a desc passes
// like a boss, and what remains is kept out when defending or held to the cap.
bool BattleCameraDirector::ShouldPawnBeInTargetGroup(const BattlePawnView& pawn, int slot) const {
  if (!pawn.alive()) return false;
  if (pawn.battleInfo().mTeam == 1) return true;
  if (!pawn.hasTargetOpponent()) return false;
  const DataStructure::BattlePawnProxyDesc* desc = pawn.proxyDesc();
  if (!desc || desc->mIsBoss) return true;  // an enemy hero or a boss
  if (mOffensiveOrDefensive == OffensiveOrDefensive::Defensive) return false;
  // A pawn that holds a slot is not measured against the cap; otherwise, with the cap reached, the
  // framed enemies would fail the count below and all drop out in the same frame.
  if (slot >= 0) return true;
  int others = 0;
  // Slots still fading out count while their handle resolves, so a newcomer may wait for one to
  // leave: with 4 counted, 4 < 4 fails.
  for (const BattlePawnHandle& handle : mTargetPawns) {
    const BattlePawnView* framed = handle.Get();
    if (framed && framed->battleInfo().mTeam != 1) ++others;
  }
  return others < kMaxOrdinaryEnemies;
}

// Works in three passes: the battle's pawns set the goal weights and claim slots, the slots then
// move towards their goals, and the focus envelopes write their entries last.
void BattleCameraDirector::TickTargetGroup(float dt) {
  CameraTargetGroup* group = mTargetGroup.Get();
  if (!group || group->targetCount() != kEntries) return;
  std::span<CameraTargetGroup::Target> entries = group->targets();
  if (!mBattleEnded) {
    bool anyFramed = false;
    // Shared by all pawns of this frame and never moved back: slots before it are known to be
    // taken, and one just filled is passed over because its handle now resolves.
    size_t searchFrom = 0;
    for (const BattlePawnHandle& handle : BattleStatics::pawns()) {
      BattlePawnView* pawn = handle.Get();
      if (!pawn) continue;
      int slot = -1;
      for (int i = 0; i < maxTargets; ++i)
        if (mTargetPawns[static_cast<size_t>(i)].Get() == pawn) {
          slot = i;
          break;
        }
      if (ShouldPawnBeInTargetGroup(*pawn, slot)) {
        anyFramed = true;
        if (slot >= 0) continue;
        GameObject* root = PawnRoot(*pawn);
        if (!root) continue;  // a unit without an object has nothing to frame
        for (; searchFrom < maxTargets; ++searchFrom) {
          // Only the handle tells whether a slot is free. If its pawn is gone while the entry
          // still fades, a new pawn takes the entry over and starts again from weight 0.
          if (mTargetPawns[searchFrom].Get()) continue;
          mTargetWeights[searchFrom] = pawn->battleInfo().mTeam == 1 ? playerPawnWeight : nonPlayerPawnWeight;
          mTargetPawns[searchFrom] = BattlePawnHandle(pawn);
          const PawnModelLayout* rig = root->GetComponentInChildren<PawnModelLayout>(true);
          mOverheads[searchFrom] = rig ? rig->overheadSocket() : nullptr;
          const DataStructure::BattlePawnProxyDesc* desc = pawn->proxyDesc();
          const bool ordinaryEnemy = pawn->battleInfo().mTeam != 1 && desc && !desc->mIsBoss;
          mPresenceScales[searchFrom] = ordinaryEnemy ? std::clamp(ordinaryEnemyPresence, 0.0f, 1.0f) : 1.0f;
          entries[searchFrom].object = root;
          entries[searchFrom].weight = 0.0f;
          break;
        }
      } else if (slot >= 0) {
        // Only the goal drops. The pawn keeps its handle and object until the pass below has faded
        // the entry and freed the slot.
        mTargetWeights[static_cast<size_t>(slot)] = 0.0f;
      }
    }
    // With no pawn qualifying, nothing fades and no slot is freed, so the last framing stays
    // instead of dwindling to an empty group.
    if (anyFramed) {
      // A frame longer than a second (a hitch) lands on the goal instead of past it.
      const float rate = std::min(dt, 1.0f);
      for (size_t i = 0; i < maxTargets; ++i) {
        CameraTargetGroup::Target& entry = entries[i];
        // A slot whose pawn is gone fades out like one that stopped qualifying.
        if (!mTargetPawns[i].Get()) mTargetWeights[i] = 0.0f;
        // Covers a share of the remaining gap, so it slows near the goal: at 0.02 s a frame, a
        // goal of 1 gives 0.02, then 0.0396.
        entry.weight += (mTargetWeights[i] - entry.weight) * rate;
        if (const GameObject* root = entry.object.Get()) entry.height = FramedHeight(i, *root);
        // Fully framed at the weight it was framed with; partly while it fades.
        if (mTargetWeights[i] > 0.0f) mFullWeights[i] = mTargetWeights[i];
        // An ordinary enemy with goal 0.25 and presence scale 0.25 that has reached weight 0.125
        // gets 0.125 / 0.25 x 0.25 = 0.125. A slot that was never framed has a full weight of 0,
        // and the test keeps that out of the division.
        entry.presence =
            mFullWeights[i] > 0.0f ? std::clamp(entry.weight / mFullWeights[i], 0.0f, 1.0f) * mPresenceScales[i] : 0.0f;
        // Only a slot on its way out leaves: one just framed may start below the
        // threshold at a high frame rate (0.25 x dt stays below 0.01 above 25 frames
        // a second) and must stay to grow.
        if (mTargetWeights[i] == 0.0f && entry.weight < kLeaveWeight) {
          entry.object = nullptr;
          entry.weight = 0.0f;
          entry.height = 0.0f;
          entry.presence = 1.0f;
          mFullWeights[i] = 0.0f;
          mTargetPawns[i] = BattlePawnHandle();
          mOverheads[i] = nullptr;
        }
      }
      TurnAlongStagePath();
    }
  }
  // Runs after the battle's end as well, so a focus under way finishes over the frozen framing. An
  // idle slot may still hold its last object, hence the explicit 0.
  for (size_t i = 0; i < maxFocuses; ++i) {
    Interpolator& focus = mFocus[i];
    focus.Tick(dt, 0.0f);
    entries[maxTargets + i].weight = focus.active() ? focus.value() : 0.0f;
  }
}

// With the socket at y 2.4, the feet at 0.5 and a margin of 0.6, the height is 1.9 + 0.6 = 2.5. A
// socket below the feet counts as 0 and leaves just the margin; a height that is not finite falls
// back to the default.
float BattleCameraDirector::FramedHeight(size_t slot, const GameObject& root) const {
  const GameObject* overhead = mOverheads[slot].Get();
  if (!overhead) return std::max(0.0f, defaultPawnHeight);
  const float above = overhead->transform().position().y - root.transform().position().y;
  return std::isfinite(above) ? std::max(0.0f, above) + std::max(0.0f, overheadMargin) : defaultPawnHeight;
}

// Each early return leaves the rotation of the last successful turn in place.
void BattleCameraDirector::TurnAlongStagePath() {
  const StageLayout* layout = BattleStatics::stageLayout();
  if (!layout || !layout->ready()) return;
  const StageProgression* progression = layout->progression();
  if (!progression) return;
  glm::vec3 point(0.0f);
  glm::vec3 direction(0.0f);
  if (!progression->ClosestCurvePoint(BattleStatics::GetAverageAllyPosition(1), point, direction)) return;
  if (!std::isfinite(direction.x) || !std::isfinite(direction.y) || !std::isfinite(direction.z)) return;
  const glm::vec3 down(0.0f, -1.0f, 0.0f);
  // The up axis must not be (nearly) the view axis; a path going straight down has no turn.
  const glm::vec3 side = glm::cross(down, direction);
  // The product is also zero for a zero direction, so this guards the normalize below from
  // dividing by zero.
  if (glm::dot(side, side) < 1e-8f) return;
  transform().SetLocalRotation(glm::quatLookAtLH(down, glm::normalize(direction)));
}

// Swaps only the objects; weights, heights and presences stay, so the framing holds. The flag is
// set before the group is checked, so Update calls this once per battle even without a group.
void BattleCameraDirector::FreezeOnStandIns() {
  mBattleEnded = true;
  CameraTargetGroup* group = mTargetGroup.Get();
  if (!group || group->targetCount() != kEntries) return;
  std::span<CameraTargetGroup::Target> entries = group->targets();
  for (int i = 0; i < maxTargets; ++i) {
    const GameObject* framed = entries[static_cast<size_t>(i)].object.Get();
    if (!framed) continue;
    GameObject* standIn = GameObject::Create("_Standin_" + std::to_string(i));
    if (!standIn) continue;
    standIn->transform().SetPosition(framed->transform().position());
    entries[static_cast<size_t>(i)].object = standIn;
    // Kept so that End can destroy them.
    mStandIns.emplace_back(standIn);
  }
}

void BattleCameraDirector::Update() {
  if (!mActivated) return;
  const float unscaled = Time::unscaledDeltaTime();
  TickTargetGroup(unscaled);

  CameraBrain* brain = Brain();
  mZoom.Tick(unscaled, 0.0f);
  if (brain) {
    // The envelope is a difference, not an angle: a camera state of 40 degrees and a value of -12
    // make an override of 28.
    if (mZoom.active()) brain->SetFieldOfViewOverride(true, brain->currentCameraState().fieldOfView + mZoom.value());
    else brain->SetFieldOfViewOverride(false);
  }

  const float scaled = Time::deltaTime();
  bool anyOffset = false;
  // Summed anew each frame, so overlapping nudges add up and a finished one leaves nothing behind.
  mOffsetSum = glm::vec3(0.0f);
  for (size_t i = 0; i < maxOffsets; ++i) {
    Interpolator& offset = mOffsets[i];
    offset.Tick(scaled, 0.0f);
    if (!offset.active()) continue;
    anyOffset = true;
    mOffsetSum += mOffsetDirection[i] * offset.value();
  }
  if (brain) brain->SetWorldOffset(anyOffset, mOffsetSum);

  // Comes last, so the pawn slots get one more tick in the frame that ends the battle before their
  // objects are swapped. The comparison relies on the states after EndPending having higher
  // values.
  if (!mBattleEnded) {
    const BattleModeBase* mode = BattleStatics::battleMode();
    if (mode && mode->state() >= BattleState::EndPending) FreezeOnStandIns();
  }
}

void BattleCameraDirector::Register() {
  ComponentRegistry::Register<BattleCameraDirector>("BattleCameraDirector")
      .Property("nonPlayerPawnWeight", &BattleCameraDirector::nonPlayerPawnWeight)
      .Property("defaultPawnHeight", &BattleCameraDirector::defaultPawnHeight)
      .Property("overheadMargin", &BattleCameraDirector::overheadMargin)
      .Property("ordinaryEnemyPresence", &BattleCameraDirector::ordinaryEnemyPresence);
}
