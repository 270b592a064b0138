/*
 * Sends ribbons downwind past the main camera from a fixed pool of slots. Start clones the
 * template into the slots and disables the component when template, wind or camera is missing.
 * Update first moves the active trails along their paths and frees the expired ones, then works
 * out how many births the elapsed time owes and calls Emit for them. Emit fills the first free
 * slot with a random path, drawing on the one generator that all the choices share.
 */
#include "render/WindTrails.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include <glm/common.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec4.hpp>

#include "core/ABM.h"
#include "platform/Camera.h"
#include "platform/ComponentRegistry.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Random.h"
#include "platform/Template.h"
#include "platform/Time.h"
#include "platform/TrailRenderer.h"
#include "platform/Transform.h"
#include "render/SceneWindInfo.h"
#include "render/WindTrailFormSheet.h"

void WindTrails::Start() {
  // A generator that is already set is kept; otherwise the seed decides the sequence.
  if (!mRandom) mRandom = std::make_shared<XorShiftRandom>(seed);
  if (!formSheet && !formSheetName.empty())
    formSheet = ABM::Load<WindTrailFormSheet>(formSheetBundle.empty() ? "effects" : formSheetBundle, formSheetName);
  if (!windInfo) windInfo = Ref<SceneWindInfo>(SceneWindInfo::Find());
  GameObject* source = trailTemplate.Get();
  // A template holding this node would be copied into itself, and again for each trail.
  if (source && gameObject().IsChildOf(*source)) source = nullptr;
  if (!source || !windInfo) {
    Log::Warning("WindTrails on {0}: no {1}, no trails", gameObject().name(), source ? "wind" : "trail template");
    SetEnabled(false);
    return;
  }
  for (Trail& trail : mTrails) {
    GameObject* clone = Instantiate(*source, &gameObject(), false);
    if (!clone) continue;
    clone->SetActive(true);
    trail.mTransform = Ref<GameObject>(clone);
    trail.mTrail = Ref<TrailRenderer>(clone->GetComponentInChildren<TrailRenderer>());
    trail.mActive = false;
    // The ribbon stays off until Update first meets the slot as active.
    if (TrailRenderer* r = trail.mTrail.Get()) r->emitting = false;
  }
  // The template itself stays out of sight: only its clones draw.
  source->SetActive(false);
  Camera* camera = Camera::main();
  if (!camera) {
    Log::Warning("WindTrails on {0}: no main camera, no trails", gameObject().name());
    SetEnabled(false);
    return;
  }
  mMainCamTransform = Ref<GameObject>(&camera->gameObject());
  mTimer = 0.0f;
}

void WindTrails::Update() {
  const float dt = Time::deltaTime();
  const std::size_t forms = formSheet ? formSheet->forms.size() : 0;
  for (Trail& trail : mTrails) {
    if (!trail.mActive) continue;
    trail.mTimer += dt;
    TrailRenderer* renderer = trail.mTrail.Get();
    // An infinite life does not pass this test, so such a trail keeps its slot.
    if (trail.mLife < trail.mTimer) {
      if (renderer) renderer->emitting = false;
      trail.mActive = false;
      continue;
    }
    if (renderer && !renderer->emitting) renderer->emitting = true;
    // An endless life leaves the trail at its start; a life of 0 puts it at its end.
    const float t = trail.mLife > 0.0f ? std::clamp(trail.mTimer / trail.mLife, 0.0f, 1.0f) : 1.0f;
    // The index was drawn at birth, so it is checked against the present sheet; without a matching
    // form the path is straight.
    const float bend = trail.mFormIndex >= 0 && static_cast<std::size_t>(trail.mFormIndex) < forms
                           ? formSheet->forms[static_cast<std::size_t>(trail.mFormIndex)].Evaluate(t)
                           : 0.0f;
    // With length 10, distortion 2, t 0.5 and a bend of 0.5, the trail stands 5 along the wind and
    // 1 to the side of its start.
    Place(trail,
          trail.mStartLocation + trail.mDirection * (t * trail.mLength) + trail.mTangent * (bend * trail.mDistortion));
  }

  mTimer += dt;
  // A rate of 0 or below fails this test, which also keeps the division below from meeting a zero.
  if (mTimer * rate > 1.0f) {
    const float owed = std::floor(mTimer * rate);
    // The remainder carries over to hold the average rate: at rate 2 a timer of 0.6 owes one birth
    // and keeps 0.1. The full debt is subtracted even if the pool cannot serve it, so no backlog
    // builds up.
    mTimer -= owed / rate;
    // Starts past the pool's size find every slot taken.
    const int n = static_cast<int>(std::min(owed, static_cast<float>(maxNumTrails)));
    for (int i = 0; i < n; ++i) Emit();
  }
}

void WindTrails::Emit() {
  auto slot = std::find_if(mTrails.begin(), mTrails.end(), [](const Trail& t) { return !t.mActive; });
  if (slot == mTrails.end()) return;
  Trail& trail = *slot;
  GameObject* camera = mMainCamTransform.Get();
  SceneWindInfo* wind = windInfo.Get();
  if (!camera || !wind) return;
  // The order of the draws is part of the result: moving one gives different trails for the same
  // seed.
  const float a = Range(emitOffsetMin.x, emitOffsetMax.x);
  const float b = Range(emitOffsetMin.y, emitOffsetMax.y);
  const float c = Range(emitOffsetMin.z, emitOffsetMax.z);
  const Transform& cam = camera->transform();
  // With w = 0 the matrix turns and scales the offset without translating it; the camera's
  // position is added separately.
  glm::vec3 p = cam.position() + glm::vec3(cam.localToWorldMatrix() * glm::vec4(a, b, c, 0.0f));
  trail.mLength = Range(trailLengthMin, trailLengthMax);
  const Transform& node = wind->transform();
  trail.mDirection = node.forward();
  // Going back half the length centres the path on the drawn point: a length of 10 starts 5 before
  // it and ends 5 beyond.
  p -= trail.mDirection * (trail.mLength * 0.5f);
  Place(trail, p);
  trail.mStartLocation = p;
  // The ribbon left from the slot's last path would otherwise join the new start.
  if (TrailRenderer* renderer = trail.mTrail.Get()) renderer->Clear();
  trail.mTangent = node.right();
  trail.mDistortion = Range(distortionMin, distortionMax);
  // Wind strength is sampled at birth, so a later change affects later trails. Length 10,
  // multiplier 2 and intensity 0.5 give speed 1 and a life of 10 seconds.
  const float speed = Range(speedMultiplierMin, speedMultiplierMax) * wind->intensity();
  // No speed is an endless life, never a division by zero.
  trail.mLife = speed != 0.0f && std::isfinite(speed) ? trail.mLength / speed : std::numeric_limits<float>::infinity();
  if (std::isnan(trail.mLife)) trail.mLife = std::numeric_limits<float>::infinity();
  trail.mTimer = 0.0f;
  // The product needs 64 bits: with 4 forms the word 0xC0000000 gives 3, and so does the largest
  // word, so the index stays below the count.
  const int forms = formSheet ? static_cast<int>(formSheet->forms.size()) : 0;
  // A word's share of the range: uniform over [0, forms).
  trail.mFormIndex =
      forms > 0 ? static_cast<int>((static_cast<uint64_t>(mRandom->NextUInt32()) * static_cast<uint64_t>(forms)) >> 32)
                : 0;
  // Update has already passed its trail loop at this point, so the new trail first moves on the
  // next frame.
  trail.mActive = true;
}

// Uniform between a and b, both ends reachable, from one word of the trails' generator.
float WindTrails::Range(float a, float b) {
  // The shift leaves 23 bits, which a float holds exactly. Their largest value is 8388607, so t
  // runs from 0 to exactly 1.
  const float t = static_cast<float>(mRandom->NextUInt32() >> 9) / 8388607.0f;
  return a + (b - a) * t;
}

// Clones are children of this node, so the world point is converted to its local space; repeating
// this each frame keeps the paths fixed in the world when the node moves.
void WindTrails::Place(Trail& trail, const glm::vec3& world) {
  if (GameObject* node = trail.mTransform.Get())
    node->transform().SetLocalPosition(transform().InverseTransformPoint(world));
}

void WindTrails::Register() {
  // The property "formSheet" sets the name; Start loads the sheet from it.
  ComponentRegistry::Register<WindTrails>("WindTrails")
      .Property("seed", &WindTrails::seed)
      .Property("formSheetBundle", &WindTrails::formSheetBundle)
      .Property("formSheet", &WindTrails::formSheetName)
      .Property("windInfo", &WindTrails::windInfo)
      .Property("rate", &WindTrails::rate)
      .Property("trailTemplate", &WindTrails::trailTemplate)
      .Property("speedMultiplierMin", &WindTrails::speedMultiplierMin)
      .Property("speedMultiplierMax", &WindTrails::speedMultiplierMax)
      .Property("trailLengthMin", &WindTrails::trailLengthMin)
      .Property("trailLengthMax", &WindTrails::trailLengthMax)
      .Property("distortionMin", &WindTrails::distortionMin)
      .Property("distortionMax", &WindTrails::distortionMax)
      .Property("emitOffsetMin", &WindTrails::emitOffsetMin)
      .Property("emitOffsetMax", &WindTrails::emitOffsetMax);
}
