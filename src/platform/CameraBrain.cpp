/*
 * Drives a real camera from the virtual cameras. ManualUpdate refreshes target groups, updates the
 * live cameras, picks the winner, then writes a pose and field of view to its own object. mCurrent
 * carries the shown state between updates: it is the start of the next blend, so it must be copied
 * before it is overwritten. Brains add themselves to a shared static list in Awake, which
 * UpdateAll walks and first searches.
 */
#include "platform/CameraBrain.h"

#include <algorithm>
#include <cmath>

#include <glm/common.hpp>

#include "platform/Camera.h"
#include "platform/CameraTargetGroup.h"
#include "platform/ComponentRegistry.h"
#include "platform/GameObject.h"
#include "platform/Time.h"
#include "platform/Transform.h"

// Seeds the shown state from the object itself, so currentCameraState holds the real view until a
// virtual camera is live.
void CameraBrain::Awake() {
  sBrains.emplace_back(this);
  if (const Camera* camera = gameObject().GetComponent<Camera>()) mCurrent.fieldOfView = camera->fieldOfView();
  mCurrent.position = transform().position();
  mCurrent.rotation = transform().rotation();
}

void CameraBrain::AddAnimationOverlay(CameraAnimationOverlay* overlay) {
  std::erase_if(mOverlays, [](const Ref<CameraAnimationOverlay>& o) { return !o; });
  if (!overlay) return;
  for (const Ref<CameraAnimationOverlay>& o : mOverlays)
    if (o.Get() == overlay) return;
  mOverlays.emplace_back(overlay);
}

void CameraBrain::RemoveAnimationOverlay(const CameraAnimationOverlay* overlay) {
  std::erase_if(mOverlays, [overlay](const Ref<CameraAnimationOverlay>& o) { return !o || o.Get() == overlay; });
}

CameraBrain* CameraBrain::first() {
  for (const Ref<CameraBrain>& b : sBrains)
    if (CameraBrain* brain = b.Get(); brain && brain->isActiveAndEnabled()) return brain;
  return nullptr;
}

void CameraBrain::UpdateAll() {
  if (sBrains.empty()) return;
  std::erase_if(sBrains, [](const Ref<CameraBrain>& b) { return !b; });
  // By index: a blend lookup may make a brain, which joins at the end.
  for (size_t i = 0; i < sBrains.size(); ++i)
    if (CameraBrain* brain = sBrains[i].Get(); brain && brain->isActiveAndEnabled()) brain->ManualUpdate();
}

float CameraBrain::Weight(CameraBlend::Style style, float t) {
  t = std::clamp(t, 0.0f, 1.0f);
  switch (style) {
    case CameraBlend::Style::Cut:
      return 1.0f;
    case CameraBlend::Style::Linear:
      return t;
    case CameraBlend::Style::EaseInOut:
      break;
  }
  return t * t * (3.0f - 2.0f * t);
}

void CameraBrain::ManualUpdate() {
  const float dt = ignoreTimeScale ? Time::unscaledDeltaTime() : Time::deltaTime();
  // Groups first: a camera reads its group's centre and radius. Nothing here creates or
  // destroys a camera, so the list holds still while it is walked.
  const std::vector<Ref<VirtualCamera>>& cameras = VirtualCamera::allCameras();
  // Managed cameras count here too, though the later loop leaves their update to the mixing
  // camera.
  for (const Ref<VirtualCamera>& handle : cameras) {
    VirtualCamera* camera = handle.Get();
    if (!camera || !camera->isLive()) continue;
    for (const Ref<GameObject>* target : {&camera->follow, &camera->lookAt})
      if (GameObject* object = target->Get())
        if (auto* group = object->GetComponent<CameraTargetGroup>()) group->Refresh();
  }
  const Camera* output = gameObject().GetComponent<Camera>();
  const float aspect = output ? output->aspect() : 16.0f / 9.0f;
  // The override is also passed to the cameras' own updates, as 0 while it is off or not finite.
  const float lens =
      mFieldOfViewOverride && std::isfinite(mFieldOfViewOverrideValue) ? mFieldOfViewOverrideValue : 0.0f;
  // A mixing camera updates its own children.
  for (const Ref<VirtualCamera>& handle : cameras)
    if (VirtualCamera* camera = handle.Get(); camera && camera->isLive() && !camera->managed())
      camera->UpdateState(dt, aspect, lens);

  VirtualCamera* live = VirtualCamera::highestLive();
  if (!live) {
    mActive = nullptr;
    mBlending = false;
    return;
  }
  VirtualCamera* previous = mActive.Get();
  if (live != previous) {
    // A first camera needs both an empty Slot() and no camera behind the handle; with only the
    // second true, the view can blend from mCurrent.
    const bool first = !mActive.Slot() && !previous;
    mBlend = mBlendLookup ? mBlendLookup(previous, *live) : defaultBlend;
    mActive = live;
    // Written as !(duration > 0) so that NaN cuts as well, and the division by the duration below
    // never sees zero.
    if (first || mBlend.style == CameraBlend::Style::Cut || !(mBlend.duration > 0.0f)) {
      mBlending = false;
    } else {
      mBlending = true;
      mBlendFrom = mCurrent;
      mBlendElapsed = 0.0f;
    }
  } else if (mBlending) {
    mBlendElapsed += dt;
    if (mBlendElapsed >= mBlend.duration) mBlending = false;
  }

  const CameraState& to = live->state();
  if (mBlending) {
    // The target state is read anew each update, so the blend follows a moving camera. With a
    // duration of 0.5 and steps of 0.1, two steps after the start t is 0.2 / 0.5 = 0.4 and the
    // EaseInOut weight is 0.352.
    const float w = Weight(mBlend.style, mBlendElapsed / mBlend.duration);
    mCurrent.position = glm::mix(mBlendFrom.position, to.position, w);
    mCurrent.rotation = glm::slerp(mBlendFrom.rotation, to.rotation, w);
    mCurrent.fieldOfView = glm::mix(mBlendFrom.fieldOfView, to.fieldOfView, w);
  } else {
    mCurrent = to;
  }

  // An offset or override that is not a number is left out rather than shown.
  const bool useOffset =
      mWorldOffsetOn && std::isfinite(mWorldOffset.x) && std::isfinite(mWorldOffset.y) && std::isfinite(mWorldOffset.z);
  const bool useOverride = mFieldOfViewOverride && std::isfinite(mFieldOfViewOverrideValue);
  // The offset and overlays go into a local copy. Added to mCurrent, they would enter the next
  // blend's start and then be added a second time.
  glm::vec3 position = useOffset ? mCurrent.position + mWorldOffset : mCurrent.position;
  // Pruned first because the loop below uses each handle without a null test.
  std::erase_if(mOverlays, [](const Ref<CameraAnimationOverlay>& o) { return !o; });
  for (const Ref<CameraAnimationOverlay>& o : mOverlays) {
    const glm::vec3 shift = o->position();
    if (std::isfinite(shift.x) && std::isfinite(shift.y) && std::isfinite(shift.z)) position += shift;
  }
  Transform& t = transform();
  t.SetPosition(position);
  t.SetRotation(mCurrent.rotation);
  if (Camera* camera = gameObject().GetComponent<Camera>())
    camera->SetFieldOfView(useOverride ? mFieldOfViewOverrideValue : mCurrent.fieldOfView);
}

void CameraBrain::Register() {
  ComponentRegistry::Register<CameraBrain>("CameraBrain")
      .Property("ignoreTimeScale", &CameraBrain::ignoreTimeScale)
      .Property<int>(
          "defaultBlendStyle",
          [](CameraBrain& b, const int& v) {
            // A number outside 0 to 2 is ignored and the style stays as it was.
            if (v >= 0 && v <= 2) b.defaultBlend.style = static_cast<CameraBlend::Style>(v);
          },
          [](const CameraBrain& b) { return static_cast<int>(b.defaultBlend.style); })
      .Property<float>(
          "defaultBlendDuration", [](CameraBrain& b, const float& v) { b.defaultBlend.duration = v; },
          [](const CameraBrain& b) { return b.defaultBlend.duration; });
}
