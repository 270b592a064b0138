/*
 * Runs short homing flights in a fixed set of slots and reports each landing to the caller.
 * PrepareFormSheet requests the curve shapes, Launch claims an idle slot and starts a trail near
 * the target, and Tick moves the trails and ends flights whose time is up. Landing depends on the
 * clock alone: the trail is only its picture, and a flight without one still lands. mActive marks
 * a slot as taken, while mTrailRoot is managed separately by FadeTrail.
 */
#include "battle/abilities/ShadowFlight.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

#include "battle/pawn/BattleAbility.h"
#include "battle/pawn/BattlePawn.h"
#include "battle/presentation/PawnModelLayout.h"
#include "battle/presentation/VisualEffectHandler.h"
#include "core/MathU.h"
#include "platform/GameObject.h"
#include "platform/Transform.h"
#include "render/WindTrailFormSheet.h"

namespace {
constexpr float kFullTurn = 6.28318530717958647692f;

glm::vec3 ChestPointOf(const BattlePawn& pawn) {
  const PawnModelLayout* model = pawn.modelLayout();
  const GameObject* chest = model ? model->chestSocket() : nullptr;
  return chest ? chest->transform().position() : pawn.position();
}

// Clearing the reference makes a repeated call on the same slot do nothing.
void FadeTrail(ShadowInstance& slot) {
  if (VisualEffectHandler* trail = slot.mTrailRoot.Get()) trail->PauseDispose(1.0f);
  slot.mTrailRoot = nullptr;
}
}  // namespace

void ShadowFlight::PrepareFormSheet() {
  if (!mFormSheetRequest) mFormSheetRequest = ABM::Prepare<WindTrailFormSheet>("effects", formSheetName);
}

const WindTrailFormSheet* ShadowFlight::formSheet() {
  // Asked for on each use until the load has finished; from then on the cached sheet is returned.
  // Until that point callers get null and fly without a curve.
  if (!mFormSheet && mFormSheetRequest && mFormSheetRequest->finished())
    mFormSheet = std::dynamic_pointer_cast<WindTrailFormSheet>(mFormSheetRequest->asset());
  return mFormSheet.get();
}

void ShadowFlight::Reset() {
  // Frees the slots without calling any landing; the trail references are left to ClearTrails.
  for (ShadowInstance& slot : mSlots) slot.mActive = false;
}

size_t ShadowFlight::active() const {
  return static_cast<size_t>(std::count_if(mSlots.begin(), mSlots.end(), [](const auto& s) { return s.mActive; }));
}

void ShadowFlight::Launch(BattlePawn* target, float now, const std::shared_ptr<ABM::Request>& trail) {
  if (!target) return;
  const auto free = std::find_if(mSlots.begin(), mSlots.end(), [](const auto& s) { return !s.mActive; });
  // With every slot in flight the launch is dropped, and no landing will follow for it.
  if (free == mSlots.end()) return;
  ShadowInstance& slot = *free;
  slot.mActive = true;
  slot.mTarget = target;
  const float angle = MathU::RangeRandomSeq(0.0f, kFullTurn);
  // Without a loaded sheet (or one without curves) no curve is drawn and the flight stays straight.
  const WindTrailFormSheet* sheet = formSheet();
  slot.mFormIndex = sheet && !sheet->forms.empty() ? MathU::RangeRandomSeq(0, static_cast<int32_t>(sheet->forms.size()))
                                                   : ShadowInstance::noForm;
  slot.mStartPosition =
      target->position() + trailStartRadius * glm::vec3(std::cos(angle), trailStartElevation, std::sin(angle));
  slot.mTimer = 0.0f;
  slot.mLifetime = MathU::RangeRandomSeq(0.3f, 0.6f);
  // The landing time is absolute, on the clock passed as now, so Launch and Tick must be given the
  // same one. Launched at 10.0 with a lifetime of 0.5, the flight lands in the first Tick at 10.5
  // or later.
  slot.mHitTime = now + slot.mLifetime;
  slot.mTrailRoot =
      BattleAbility::PlayEffectAtPositionWithHandler(trail, slot.mStartPosition, glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
}

void ShadowFlight::Tick(float now, float timeslice, const Landing& landing) {
  for (ShadowInstance& slot : mSlots) {
    if (!slot.mActive) continue;
    if (now >= slot.mHitTime) {
      // The slot is freed before the callback runs, so a landing that launches again finds at
      // least this slot idle.
      slot.mActive = false;
      FadeTrail(slot);
      landing(slot.mTarget.Get(), slot.mStartPosition);
      continue;
    }
    slot.mTimer += timeslice;
    const BattlePawn* target = slot.mTarget.Get();
    VisualEffectHandler* trail = slot.mTrailRoot.Get();
    // Without a target or trail there is nothing to draw, but the slot stays active until its hit
    // time.
    if (!target || !trail) continue;
    const glm::vec3 offset = ChestPointOf(*target) - slot.mStartPosition;
    const float distance = glm::length(offset);
    // Too short a distance gives no usable direction to divide out, so the trail keeps its place
    // for this step.
    if (distance < 1e-6f) continue;
    const float t = std::clamp(slot.mLifetime > 0.0f ? slot.mTimer / slot.mLifetime : 1.0f, 0.0f, 1.0f);
    // Squaring makes the flight start slowly and speed up: at half its lifetime it has covered a
    // quarter of the way. The way is measured anew each step from the fixed start to the chest's
    // current position, so the trail still ends on a moving target.
    const float s = t * t;
    const glm::vec3 along = offset / distance;
    glm::vec3 position = slot.mStartPosition + along * (s * distance);
    if (const WindTrailFormSheet* sheet = formSheet();
        sheet && slot.mFormIndex >= 0 && static_cast<size_t>(slot.mFormIndex) < sheet->forms.size())
      position += glm::cross(along, glm::vec3(0.0f, 1.0f, 0.0f)) *
                  (trailTangentDistance * sheet->forms[static_cast<size_t>(slot.mFormIndex)].Evaluate(s));
    trail->gameObject().transform().SetPosition(position);
  }
}

void ShadowFlight::ClearTrails() {
  // Slots stay active here, so flights under way go on unseen and still land unless Reset is
  // called too.
  for (ShadowInstance& slot : mSlots) FadeTrail(slot);
}
