#include "battle/presentation/BattleStageCamera.h"

#include <cmath>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "battle/BattleStatics.h"
#include "platform/Camera.h"
#include "platform/ComponentRegistry.h"
#include "platform/Drawing.h"
#include "platform/Light.h"
#include "platform/Time.h"
#include "platform/Transform.h"

void BattleStageCamera::Awake() {
  if (!Drawing::active()) SetEnabled(false);
}

Camera* BattleStageCamera::camera() const {
  GameObject* object = mCamera.Get();
  return object ? object->GetComponent<Camera>() : nullptr;
}

glm::vec3 BattleStageCamera::FramedCentre() const {
  glm::vec3 sum(0.0f);
  int count = 0;
  for (const BattlePawnHandle& handle : BattleStatics::pawns()) {
    const BattlePawnView* pawn = handle.Get();
    if (!pawn || !pawn->alive()) continue;
    const glm::vec3 p = pawn->position();
    if (!std::isfinite(p.x) || !std::isfinite(p.y) || !std::isfinite(p.z)) continue;
    sum += p;
    ++count;
  }
  return count ? sum / static_cast<float>(count) : stageCentre;
}

void BattleStageCamera::Make() {
  mMade = true;
  GameObject* object = GameObject::Create("BattleCamera", &gameObject());
  if (!object) return;
  object->SetTag("MainCamera");
  if (Camera* cam = object->AddComponent<Camera>()) {
    cam->SetFieldOfView(fieldOfView);
    cam->SetNearClipPlane(0.3f);
    cam->SetFarClipPlane(300.0f);
  }
  mCamera = object;
  bool lit = false;
  GameObject::ForEachSceneRoot([&lit](GameObject& root) {
    lit = root.GetComponentInChildren<Light>() != nullptr;
    return !lit;
  });
  if (!lit) {
    if (GameObject* sun = GameObject::Create("BattleSun", &gameObject())) {
      sun->transform().SetLocalRotation(glm::quat(glm::radians(glm::vec3(50.0f, 30.0f, 0.0f))));
      (void)sun->AddComponent<Light>();
    }
  }
}

void BattleStageCamera::LateUpdate() {
  if (!mMade) Make();
  GameObject* object = mCamera.Get();
  if (!object) return;
  const glm::vec3 centre = FramedCentre();
  const glm::vec3 goal = centre + offset;
  Transform& t = object->transform();
  if (!mPlaced) {
    t.SetPosition(goal);
    mPlaced = true;
  } else {
    // Exponential glide: `lag` of the distance is left after one second.
    const float keep = std::pow(lag, Time::unscaledDeltaTime());
    t.SetPosition(goal + (t.position() - goal) * keep);
  }
  const glm::vec3 forward = glm::normalize(-offset);
  t.SetRotation(glm::quatLookAtLH(forward, glm::vec3(0.0f, 1.0f, 0.0f)));
}

void BattleStageCamera::Register() {
  ComponentRegistry::Register<BattleStageCamera>("BattleStageCamera")
      .Property("offset", &BattleStageCamera::offset)
      .Property("fieldOfView", &BattleStageCamera::fieldOfView)
      .Property("stageCentre", &BattleStageCamera::stageCentre)
      .Property("lag", &BattleStageCamera::lag);
}
