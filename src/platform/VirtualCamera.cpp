/*
 * Works out a camera's pose once per update and picks which camera wins. UpdateState asks
 * FollowPosition for a goal, eases mBasePosition towards it, turns to the look-at object, then
 * adds the shake, calling the extensions after each stage. mBasePosition carries over between
 * updates without any correction, so shake never feeds back into the damping. All cameras share
 * one list and one activation counter, which highestLive reads to rank them.
 */
#include "platform/VirtualCamera.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include <glm/common.hpp>
#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>
#include <glm/vec2.hpp>

#include "platform/CameraTargetGroup.h"
#include "platform/ComponentRegistry.h"
#include "platform/Transform.h"

namespace {
constexpr float kSecondNoiseRatio = 2.31f;  // not a simple ratio: the sum does not repeat soon
// Different phases keep the axes from swinging in step when their amplitudes are equal.
constexpr float kNoisePhases[3] = {0.0f, 2.1f, 4.2f};

bool Finite(const glm::vec3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }
}  // namespace

// Seeds the state from the object's pose, so state() gives something sensible before the first
// update.
void VirtualCamera::Awake() {
  sCameras.emplace_back(this);
  mState.position = mBasePosition = transform().position();
  mState.rotation = transform().rotation();
  mState.fieldOfView = fieldOfView;
}

// Enabling again draws a new, higher number, so the camera then wins ties against equals enabled
// earlier. The snap keeps it from gliding in from wherever it stood when it was disabled.
void VirtualCamera::OnEnable() {
  mActivationOrder = ++sActivations;
  mSnap = true;
}

void VirtualCamera::OnDestroy() {
  // Also sweeps out handles that already read null.
  std::erase_if(sCameras, [this](const Ref<VirtualCamera>& c) { return !c || c.Get() == this; });
}

// Looks one level up only. A plain VirtualCamera as parent does not count, since its mixesChildren
// is false.
bool VirtualCamera::managed() const {
  const GameObject* parent = gameObject().parent();
  const VirtualCamera* owner = parent ? parent->GetComponent<VirtualCamera>() : nullptr;
  return owner && owner->mixesChildren();
}

VirtualCamera* VirtualCamera::highestLive() {
  VirtualCamera* best = nullptr;
  for (const Ref<VirtualCamera>& c : sCameras) {
    VirtualCamera* camera = c.Get();
    if (!camera || !camera->isLive() || camera->managed()) continue;
    if (!best || camera->priority > best->priority ||
        (camera->priority == best->priority && camera->mActivationOrder > best->mActivationOrder))
      best = camera;
  }
  return best;
}

namespace {
// The clamp keeps the tangent of the half angle positive and finite, which the framing divides and
// multiplies by: 200 degrees becomes 179, a NaN becomes 60.
float Lens(float fieldOfView) { return std::isfinite(fieldOfView) ? std::clamp(fieldOfView, 1.0f, 179.0f) : 60.0f; }

// One target's extreme points in the camera's axes, relative to the group's centre.
struct ViewPoint {
  float x, y, z;  // right, up, forward
};

// The camera slides by (sx, sy) along its right and up axes at `distance` from the
// centre; the interval of slides that keeps every point inside [lo, hi] of the
// normalised view (tangent units: the view's half-width and half-height).
struct SlideRange {
  // Infinite ends mean that no point has set a limit yet, so an empty list of points fits at any
  // distance.
  float minX = -std::numeric_limits<float>::infinity();
  float maxX = std::numeric_limits<float>::infinity();
  float minY = -std::numeric_limits<float>::infinity();
  float maxY = std::numeric_limits<float>::infinity();
  bool fits() const { return minX <= maxX && minY <= maxY; }
};

// After a slide sx a point appears at (x - sx) / depth, so sx must lie between x - hi * depth and
// x - lo * depth. With x 2, depth 10 and a view of -0.5 to 0.5, that is -3 to 7. The result is the
// overlap of these intervals over all points.
SlideRange Slides(const std::vector<ViewPoint>& points, float distance, const glm::vec4& lo, const glm::vec4& hi) {
  SlideRange range;
  for (const ViewPoint& p : points) {
    // A point level with or behind the camera is treated as barely in front of it. Its interval
    // then shrinks almost to nothing, so spread-out points do not fit at such a distance.
    const float depth = std::max(p.z + distance, 0.01f);
    range.minX = std::max(range.minX, p.x - hi.x * depth);
    range.maxX = std::min(range.maxX, p.x - lo.x * depth);
    range.minY = std::max(range.minY, p.y - hi.y * depth);
    range.maxY = std::min(range.maxY, p.y - lo.y * depth);
  }
  return range;
}
}  // namespace

// Falls back step by step: the own position without a target, the plain offset without a usable
// group, the sphere distance, and last the safe-area search. Only the last writes aim, so the
// caller must fill it in beforehand.
glm::vec3 VirtualCamera::FollowPosition(float aspect, float shownLens, glm::vec3& aim) const {
  const GameObject* target = follow.Get();
  if (!target) return transform().position();
  const Transform& t = target->transform();
  glm::vec3 offset = t.rotation() * followOffset;
  const auto* group = target->GetComponent<CameraTargetGroup>();
  if (!group) return t.position() + offset;
  const CameraTargetGroup::Framing& framing = group->framing();
  const float length = glm::length(offset);
  // An offset without length has no direction to stretch; the negated test catches NaN as well.
  if (!framing.valid || !(length > 1e-6f)) return t.position() + offset;
  const float size = std::max(groupFramingSize, 0.01f);
  const float nearest = minDistance;
  // Keeps the bounds in order when maxDistance is set below minDistance, as std::clamp requires.
  const float farthest = std::max(minDistance, maxDistance);
  if (!frameInSafeArea) {
    const float halfHeight = std::tan(glm::radians(Lens(fieldOfView)) * 0.5f);
    // A radius of 4 at size 0.8 through a 90 degree lens (half-height 1) gives a distance of 5.
    const float distance = std::clamp(framing.radius / (size * halfHeight), nearest, farthest);
    return t.position() + offset * (distance / length);
  }

  // Framed through the lens shown, so a zoom on top keeps the group inside the area.
  const float lens = std::isfinite(shownLens) && shownLens > 0.0f ? Lens(shownLens) : Lens(fieldOfView);
  const float halfHeight = std::tan(glm::radians(lens) * 0.5f);
  // The view's axes do not depend on the distance: the camera looks back along the offset.
  const glm::vec3 forward = -offset / length;
  glm::vec3 right = glm::cross(glm::vec3(0.0f, 1.0f, 0.0f), forward);
  // When the view runs straight up or down the cross product vanishes, so the target's own right
  // axis takes its place.
  if (glm::dot(right, right) < 1e-8f) right = t.rotation() * glm::vec3(1.0f, 0.0f, 0.0f);
  right = glm::normalize(right);
  const glm::vec3 up = glm::cross(forward, right);

  std::vector<ViewPoint> points;
  for (const CameraTargetGroup::Target& entry : group->targets()) {
    const GameObject* object = entry.object.Get();
    if (!object || !object->activeInHierarchy() || !(entry.weight > 0.0f)) continue;
    const glm::vec3 p = object->transform().position();
    if (!Finite(p)) continue;
    const float share = std::isfinite(entry.presence) ? std::clamp(entry.presence, 0.0f, 1.0f) : 1.0f;
    const float pad = std::isfinite(entry.radius) ? std::max(0.0f, entry.radius) : 0.0f;
    const float tall = std::isfinite(entry.height) ? std::max(0.0f, entry.height) : 0.0f;
    // Feet and head are each widened to both sides by the radius, giving four points per target.
    // The presence scales the way from the centre: an end 6 units off counts at 3 when presence is
    // 0.5.
    for (const glm::vec3& end : {p, p + glm::vec3(0.0f, tall, 0.0f)}) {
      const glm::vec3 q = (end - framing.centre) * share;
      const ViewPoint v{glm::dot(q, right), glm::dot(q, up), glm::dot(q, forward)};
      points.push_back({v.x - pad, v.y, v.z});
      points.push_back({v.x + pad, v.y, v.z});
    }
  }
  // The usable rectangle in tangent units: the safe area shrunk about its centre.
  const float width = std::isfinite(aspect) && aspect > 0.0f ? aspect * halfHeight : halfHeight;
  const glm::vec4 area = glm::clamp(safeArea, glm::vec4(0.0f), glm::vec4(1.0f));
  const glm::vec2 middle((area.x + area.z) * 0.5f, (area.y + area.w) * 0.5f);
  const glm::vec2 half(std::max(0.0f, area.z - area.x) * 0.5f * size, std::max(0.0f, area.w - area.y) * 0.5f * size);
  // Maps viewport 0..1 to -1..1 and then to tangents. The full screen at size 0.8 has middle 0.5
  // and half 0.4, so its edges lie at -0.8 and 0.8 of the half-width.
  const glm::vec4 lo((2.0f * (middle.x - half.x) - 1.0f) * width, (2.0f * (middle.y - half.y) - 1.0f) * halfHeight,
                     0.0f, 0.0f);
  const glm::vec4 hi((2.0f * (middle.x + half.x) - 1.0f) * width, (2.0f * (middle.y + half.y) - 1.0f) * halfHeight,
                     0.0f, 0.0f);

  // The slide ranges widen as the camera backs off: search the least distance that fits.
  float distance = farthest;
  if (Slides(points, nearest, lo, hi).fits()) {
    distance = nearest;
  } else if (Slides(points, farthest, lo, hi).fits()) {
    float inside = farthest;
    float outside = nearest;
    // Bisection: `inside` is a distance that fits, `outside` one that does not, and each pass
    // halves the gap. Ending on `inside` returns a distance that was tested.
    for (int i = 0; i < 32; ++i) {
      const float mid = 0.5f * (inside + outside);
      (Slides(points, mid, lo, hi).fits() ? inside : outside) = mid;
    }
    distance = inside;
  }
  const SlideRange range = Slides(points, distance, lo, hi);
  // Without points the range is infinite on both sides and its middle would be NaN, hence the
  // zero.
  const float sx = points.empty() ? 0.0f : 0.5f * (range.minX + range.maxX);
  const float sy = points.empty() ? 0.0f : 0.5f * (range.minY + range.maxY);
  // The aim slides along with the camera, so looking from the returned position to it still runs
  // along `forward` and the framing holds.
  aim = framing.centre + right * sx + up * sy;
  return aim - forward * distance;
}

// Each axis averages two sines, so the shake never exceeds that axis's amplitude. It is turned by
// mState.rotation, so it has to run after the aim has set that.
glm::vec3 VirtualCamera::NoiseOffset() const {
  if (noiseAmplitude == glm::vec3(0.0f)) return glm::vec3(0.0f);
  const float t = static_cast<float>(mClock);
  const float w = glm::two_pi<float>() * noiseFrequency;
  glm::vec3 local;
  for (int axis = 0; axis < 3; ++axis) {
    const float phase = kNoisePhases[axis];
    local[axis] =
        noiseAmplitude[axis] * 0.5f * (std::sin(w * t + phase) + std::sin(w * kSecondNoiseRatio * t + 2.0f * phase));
  }
  return mState.rotation * local;
}

// The extensions share one state, so each sees the corrections of those called before it.
// UpdateState takes only positionCorrection back from them; changes to the other two fields do not
// reach the camera.
void VirtualCamera::RunExtensions(CameraStage stage, CameraPipelineState& state, float dt) {
  gameObject().ForEachComponent([&](Component* c) {
    auto* extension = dynamic_cast<VirtualCameraExtension*>(c);
    if (extension && extension->enabled()) extension->PostPipelineStage(*this, stage, state, dt);
  });
}

void VirtualCamera::UpdateState(float dt, float aspect, float shownLens) {
  mClock += dt;
  const GameObject* followed = follow.Get();
  const auto* followedGroup = followed ? followed->GetComponent<CameraTargetGroup>() : nullptr;
  glm::vec3 aim = followedGroup ? followedGroup->framing().centre : glm::vec3(0.0f);
  const glm::vec3 goal = FollowPosition(aspect, shownLens, aim);
  // A goal that is not finite leaves the camera at its last base position.
  if (Finite(goal)) {
    if (mSnap || damping <= 0.0f || !(dt > 0.0f)) {
      mBasePosition = goal;
    } else {
      // With damping 0.5 and dt 0.5, keep is about 0.37, so a gap of 10 shrinks to 3.7. Towards a
      // goal at rest, two half steps end where one whole step does, whatever the frame rate.
      const float keep = std::exp(-dt / damping);
      mBasePosition = goal + (mBasePosition - goal) * keep;
    }
  }
  mSnap = false;
  // Starts fresh on each update, so corrections do not pile up from frame to frame. During the
  // body stage the orientation is still that of the previous update.
  CameraPipelineState pipeline;
  pipeline.rawPosition = mBasePosition;
  pipeline.finalOrientation = mState.rotation;
  RunExtensions(CameraStage::Body, pipeline, dt);
  mState.fieldOfView = Lens(fieldOfView);
  if (const GameObject* target = lookAt.Get()) {
    const auto* group = target->GetComponent<CameraTargetGroup>();
    glm::vec3 point = group && group->framing().valid ? group->framing().centre : target->transform().position();
    // When the followed group is also the one looked at, facing its plain centre would undo the
    // sideways slide of safe-area framing.
    if (group && group == followedGroup && group->framing().valid && Finite(aim)) point = aim;
    const glm::vec3 forward = point - mBasePosition;
    // A point almost on top of the camera gives no direction, so the last rotation stays.
    if (Finite(forward) && glm::dot(forward, forward) > 1e-10f) {
      const glm::vec3 dir = glm::normalize(forward);
      glm::vec3 up(0.0f, 1.0f, 0.0f);
      // Within about 0.8 degrees of vertical, world up is nearly parallel to the view and cannot
      // fix the roll.
      if (std::fabs(glm::dot(dir, up)) > 0.9999f) {
        const GameObject* frame = follow.Get() ? follow.Get() : target;
        up = frame->transform().rotation() * glm::vec3(0.0f, 1.0f, 0.0f);
      }
      // Left-handed: the camera's +z points along dir, matching the axes FollowPosition frames
      // with.
      mState.rotation = glm::quatLookAtLH(dir, up);
    }
  } else {
    mState.rotation = transform().rotation();
  }
  pipeline.finalOrientation = mState.rotation;
  RunExtensions(CameraStage::Aim, pipeline, dt);
  // Added rather than assigned, so what the body and aim extensions contributed is kept.
  pipeline.positionCorrection += NoiseOffset();
  RunExtensions(CameraStage::Noise, pipeline, dt);
  // A correction that is not a number is left out rather than shown.
  mState.position = Finite(pipeline.positionCorrection) ? mBasePosition + pipeline.positionCorrection : mBasePosition;
}

// Exposes the tuning fields by name; the pose, clock, activation order and snap flag are run state
// and stay out.
void VirtualCamera::Register() {
  ComponentRegistry::Register<VirtualCamera>("VirtualCamera")
      .Property("priority", &VirtualCamera::priority)
      .Property<Ref<GameObject>>(
          "follow", [](VirtualCamera& c, const Ref<GameObject>& v) { c.follow = v; },
          [](const VirtualCamera& c) { return c.follow; })
      .Property<Ref<GameObject>>(
          "lookAt", [](VirtualCamera& c, const Ref<GameObject>& v) { c.lookAt = v; },
          [](const VirtualCamera& c) { return c.lookAt; })
      .Property("followOffset", &VirtualCamera::followOffset)
      .Property("fieldOfView", &VirtualCamera::fieldOfView)
      .Property("groupFramingSize", &VirtualCamera::groupFramingSize)
      .Property("frameInSafeArea", &VirtualCamera::frameInSafeArea)
      .Property("safeArea", &VirtualCamera::safeArea)
      .Property("minDistance", &VirtualCamera::minDistance)
      .Property("maxDistance", &VirtualCamera::maxDistance)
      .Property("damping", &VirtualCamera::damping)
      .Property("noiseAmplitude", &VirtualCamera::noiseAmplitude)
      .Property("noiseFrequency", &VirtualCamera::noiseFrequency);
}
