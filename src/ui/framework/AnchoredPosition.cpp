/*
 * Finds the world point where a viewport corner's ray reaches the object's depth, then copies one
 * coordinate of it, shifted inward by the distance, into the object's position. It runs once at
 * creation, so later camera moves need another Anchor call.
 */
#include "ui/framework/AnchoredPosition.h"

#include <cmath>

#include "platform/Camera.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Transform.h"

void AnchoredPosition::Awake() { Anchor(); }

void AnchoredPosition::Anchor() {
  Camera* camera = againstCamera.Get();
  if (!camera) return;

  glm::vec3 viewport{0.0f};
  // A corner is enough for each side, since only y is used for Top and Bottom and only x for Left
  // and Right.
  switch (anchoredTo) {
    case Side::Top:
      viewport = {0.0f, 1.0f, 0.0f};
      break;
    case Side::Bottom:
      viewport = {0.0f, 0.0f, 0.0f};
      break;
    case Side::Left:
      viewport = {0.0f, 0.0f, 0.0f};
      break;
    case Side::Right:
      viewport = {1.0f, 0.0f, 0.0f};
      break;
  }
  Ray ray = camera->ViewportPointToRay(viewport);

  Transform& t = transform();
  float depth = camera->transform().InverseTransformPoint(t.position()).z;
  // The step along the ray is divided by direction.z, which must not be close to zero.
  if (std::fabs(ray.direction.z) < 1e-6f) {
    Log::Warning("AnchoredPosition on \"{0}\": the camera's edge ray runs level with the world's z, not moved",
                 gameObject().Path());
    return;
  }
  glm::vec3 edge = ray.origin + ray.direction * (depth / ray.direction.z);

  glm::vec3 p = t.position();
  switch (anchoredTo) {
    case Side::Top:
      p.y = edge.y - distance;
      break;
    case Side::Bottom:
      p.y = edge.y + distance;
      break;
    case Side::Left:
      p.x = edge.x + distance;
      break;
    case Side::Right:
      p.x = edge.x - distance;
      break;
  }
  t.SetPosition(p);
}
