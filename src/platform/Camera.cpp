/*
 * Maps points between world, viewport and screen space and finds the cameras in the loaded scenes.
 * World points pass through viewport space, where 0 to 1 spans the camera's rectangle, and z
 * carries the view distance unchanged through each step. The point mappings compute directly from
 * the transform and lens values rather than from the matrices, so a change to the projection has
 * to be made in both places. Lookups walk the scene objects on each call, guarded by a count that
 * the constructor and destructor maintain.
 */
#include "platform/Camera.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/ComponentRegistry.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "platform/Screen.h"
#include "platform/Transform.h"

namespace {

constexpr float kMinDepth = 1e-7f;

// Keeps a divisor away from zero, preserving its sign, so points in the camera's own
// plane map to far-off but finite positions.
float SafeDepth(float z) {
  // A depth of exactly zero takes the positive side; small negative depths stay negative, so a
  // point just behind the camera keeps its mirrored position.
  if (std::fabs(z) >= kMinDepth) return z;
  return z < 0.0f ? -kMinDepth : kMinDepth;
}

// Replaces only an exact zero, as from a rectangle with no width, so the division stays finite.
float SafeDivisor(float v) { return v != 0.0f ? v : 1.0f; }

}  // namespace

// A non-finite angle keeps the previous one. The limits hold the half-angle's tangent above zero
// and short of its blow-up at 180 degrees.
void Camera::SetFieldOfView(float degrees) {
  if (!std::isfinite(degrees)) return;
  mFieldOfView = std::clamp(degrees, 1e-5f, 179.0f);
}

// Clips the edges rather than the width: x -0.25 with width 0.5 gives edges 0 and 0.25, so width
// 0.25. A negative width collapses to 0, and a non-finite edge counts as 0.
void Camera::SetRect(const glm::vec4& rect) {
  auto clamp01 = [](float v) { return std::isfinite(v) ? std::clamp(v, 0.0f, 1.0f) : 0.0f; };
  float x0 = clamp01(rect.x);
  float y0 = clamp01(rect.y);
  float x1 = std::max(x0, clamp01(rect.x + rect.z));
  float y1 = std::max(y0, clamp01(rect.y + rect.w));
  mRect = {x0, y0, x1 - x0, y1 - y0};
}

float Camera::pixelWidth() const { return mRect.z * Screen::width(); }
float Camera::pixelHeight() const { return mRect.w * Screen::height(); }

float Camera::aspect() const {
  float h = pixelHeight();
  return h > 0.0f ? pixelWidth() / h : 1.0f;
}

glm::mat4 Camera::projectionMatrix() const {
  float n = mNear;
  float f = mFar;
  // Equal planes would divide by zero in either projection, so the far one is pushed out slightly;
  // the stored value stays as set.
  if (std::fabs(f - n) < 1e-6f) f = n + 1e-3f;
  if (mOrthographic) {
    float hw = mOrthographicSize * aspect();
    return glm::ortho(-hw, hw, -mOrthographicSize, mOrthographicSize, n, f);
  }
  return glm::perspective(glm::radians(mFieldOfView), aspect(), n, f);
}

// Built from position and rotation alone, so the object's scale never distorts the view. The flip
// comes last because the camera looks along its local +z while glm's default projections look
// along -z.
glm::mat4 Camera::worldToCameraMatrix() const {
  const Transform& t = transform();
  glm::mat4 cameraToWorld = glm::translate(glm::mat4(1.0f), t.position()) * glm::mat4_cast(t.rotation());
  glm::mat4 flip = glm::scale(glm::mat4(1.0f), glm::vec3(1.0f, 1.0f, -1.0f));
  return flip * glm::inverse(cameraToWorld);
}

glm::vec3 Camera::WorldToViewportPoint(const glm::vec3& world) const {
  const Transform& t = transform();
  // Camera-local: x right, y up, z forward (the view distance).
  glm::vec3 local = glm::inverse(t.rotation()) * (world - t.position());
  // Half the view's height: at unit depth in perspective, at every depth in orthographic. With a
  // 90 degree field and aspect 2, local (1, 0, 2) gives nx = 1 / (2 * 2) = 0.25, so viewport x
  // 0.625.
  float halfHeight = mOrthographic ? mOrthographicSize : std::tan(glm::radians(mFieldOfView) * 0.5f);
  float halfWidth = halfHeight * aspect();
  float depth = mOrthographic ? 1.0f : SafeDepth(local.z);
  float nx = local.x / (SafeDivisor(halfWidth) * depth);
  float ny = local.y / (SafeDivisor(halfHeight) * depth);
  // The returned z is the true signed distance, not the guarded divisor, so a negative z tells
  // callers that the point lies behind the camera.
  return {0.5f + 0.5f * nx, 0.5f + 0.5f * ny, local.z};
}

glm::vec3 Camera::ViewportToWorldPoint(const glm::vec3& viewport) const {
  const Transform& t = transform();
  float halfHeight = mOrthographic ? mOrthographicSize : std::tan(glm::radians(mFieldOfView) * 0.5f);
  float halfWidth = halfHeight * aspect();
  // Undoes the perspective divide: viewport x 0.625 at z 2, with half width 2, returns to local x
  // 1. At z 0 every perspective point falls on the camera's position.
  float scale = mOrthographic ? 1.0f : viewport.z;
  glm::vec3 local{(2.0f * viewport.x - 1.0f) * halfWidth * scale, (2.0f * viewport.y - 1.0f) * halfHeight * scale,
                  viewport.z};
  return t.position() + t.rotation() * local;
}

glm::vec3 Camera::ViewportToScreenPoint(const glm::vec3& viewport) const {
  // A rectangle starting at 0.5 with width 0.5 on a 1000 pixel screen maps viewport x 0.5 to 500 +
  // 250 = 750.
  return {mRect.x * Screen::width() + viewport.x * pixelWidth(),
          mRect.y * Screen::height() + viewport.y * pixelHeight(), viewport.z};
}

glm::vec3 Camera::ScreenToViewportPoint(const glm::vec3& screen) const {
  return {(screen.x - mRect.x * Screen::width()) / SafeDivisor(pixelWidth()),
          (screen.y - mRect.y * Screen::height()) / SafeDivisor(pixelHeight()), screen.z};
}

glm::vec3 Camera::WorldToScreenPoint(const glm::vec3& world) const {
  return ViewportToScreenPoint(WorldToViewportPoint(world));
}

glm::vec3 Camera::ScreenToWorldPoint(const glm::vec3& screen) const {
  return ViewportToWorldPoint(ScreenToViewportPoint(screen));
}

Ray Camera::ViewportPointToRay(const glm::vec3& viewport) const {
  // The ray starts on the near plane, not at the camera, so nothing nearer than that plane lies on
  // it.
  glm::vec3 origin = ViewportToWorldPoint({viewport.x, viewport.y, mNear});
  if (mOrthographic) return Ray(origin, transform().forward());
  glm::vec3 direction = origin - transform().position();
  // A zero near plane leaves no offset to take the direction from: use a unit depth.
  if (mNear == 0.0f) direction = ViewportToWorldPoint({viewport.x, viewport.y, 1.0f}) - transform().position();
  return Ray(origin, direction);
}

Ray Camera::ScreenPointToRay(const glm::vec3& screen) const {
  return ViewportPointToRay(ScreenToViewportPoint(screen));
}

namespace {
// Cameras in existence (main thread). With none, the lookups below skip the walk of
// every object: a battle played without drawing makes no camera, yet its rigs and
// image effects look for one every frame.
int gLiveCameras = 0;
}  // namespace

Camera::Camera() { ++gLiveCameras; }
Camera::~Camera() { --gLiveCameras; }

Camera* Camera::main() {
  if (gLiveCameras == 0) return nullptr;
  Camera* found = nullptr;
  GameObject::ForEachWithTag("MainCamera", [&](GameObject& o) {
    o.ForEachComponent([&](Component* c) {
      if (found) return;
      if (auto* camera = dynamic_cast<Camera*>(c); camera && camera->enabled()) found = camera;
    });
    // Returning false ends the walk over tagged objects; within one object the early return above
    // keeps the first enabled camera.
    return found == nullptr;
  });
  return found;
}

namespace {
// fn(Camera&) on every enabled camera of the loaded scenes and then the kept objects,
// each root's subtree depth-first.
template <class Fn>
void ForEachEnabledCamera(Fn&& fn) {
  if (gLiveCameras == 0) return;
  GameObject::ForEachSceneRoot([&](GameObject& root) {
    root.ForEachComponentInChildren<Camera>(false, [&](Camera& c) {
      if (c.enabled()) fn(c);
    });
    return true;
  });
}
}  // namespace

std::vector<Camera*> Camera::allCameras() {
  std::vector<Camera*> out;
  GetAllCameras(out);
  return out;
}

// Clears and refills the caller's vector, so one reused between calls keeps its capacity.
void Camera::GetAllCameras(std::vector<Camera*>& out) {
  out.clear();
  ForEachEnabledCamera([&](Camera& c) { out.push_back(&c); });
  // Insertion sort: stable, and no buffer (the lists are short).
  for (size_t i = 1; i < out.size(); ++i)
    for (size_t j = i; j > 0 && out[j]->depth() < out[j - 1]->depth(); --j) std::swap(out[j], out[j - 1]);
}

Camera* Camera::firstCamera() {
  // The first of allCameras(): the lowest depth, the earliest found among equals.
  Camera* first = nullptr;
  ForEachEnabledCamera([&](Camera& c) {
    // The strict comparison keeps the earlier camera on a tie, matching the stable sort in
    // GetAllCameras without building a list.
    if (!first || c.depth() < first->depth()) first = &c;
  });
  return first;
}

Camera* Camera::mainOrFirst() {
  Camera* camera = main();
  return camera ? camera : firstCamera();
}

void Camera::Register() {
  ComponentRegistry::Register<Camera>("Camera")
      .Property<bool>("orthographic", &Camera::SetOrthographic, &Camera::orthographic)
      .Property<float>("fieldOfView", &Camera::SetFieldOfView, &Camera::fieldOfView)
      .Property<float>("orthographicSize", &Camera::SetOrthographicSize, &Camera::orthographicSize)
      .Property<float>("nearClipPlane", &Camera::SetNearClipPlane, &Camera::nearClipPlane)
      .Property<float>("farClipPlane", &Camera::SetFarClipPlane, &Camera::farClipPlane)
      .Property<glm::vec4>("rect", &Camera::SetRect, &Camera::rect)
      .Property<int>("cullingMask", &Camera::SetCullingMask, &Camera::cullingMask)
      .Property<float>("depth", &Camera::SetDepth, &Camera::depth)
      .Property<int>(
          "clearFlags",
          [](Camera& c, const int& v) {
            // Checked before the cast, since the integer comes from data: a value outside 1 to 4
            // leaves the current flags in place.
            if (v >= 1 && v <= 4) c.SetClearFlags(static_cast<CameraClearFlags>(v));
          },
          [](const Camera& c) { return static_cast<int>(c.clearFlags()); })
      .Property<glm::vec4>("backgroundColor", &Camera::SetBackgroundColor, &Camera::backgroundColor);
}
