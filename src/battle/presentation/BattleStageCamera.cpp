#include "battle/presentation/BattleStageCamera.h"

#include <cmath>
#include <optional>
#include <utility>
#include <vector>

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
  // Headless: the base hook marks the late update as unused, so the frame loop drops
  // the component from its list and costs nothing more for it.
  if (!Drawing::active()) Component::LateUpdate();
}

Camera* BattleStageCamera::camera() const {
  GameObject* object = mCamera.Get();
  return object ? object->GetComponent<Camera>() : nullptr;
}

glm::vec3 BattleStageCamera::FramedCentre() const {
  // The living units on the field (units held back for a later wave wait out of sight).
  std::vector<std::pair<glm::vec3, int>> units;  // position, team
  for (const BattlePawnHandle& handle : BattleStatics::pawns()) {
    const BattlePawnView* pawn = handle.Get();
    if (!pawn || !pawn->alive()) continue;
    const auto* component = dynamic_cast<const Component*>(pawn);
    if (component && !component->gameObject().activeInHierarchy()) continue;
    const glm::vec3 p = pawn->position();
    if (std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z)) units.emplace_back(p, pawn->battleInfo().mTeam);
  }
  if (units.empty()) return stageCentre;
  // The player's side first, then everyone fighting near it: enemies waiting further
  // on do not pull the frame away from the fight.
  auto mean = [&units](auto&& counts) {
    glm::vec3 sum(0.0f);
    int n = 0;
    for (const auto& [p, team] : units)
      if (counts(p, team)) sum += p, ++n;
    return n ? std::optional<glm::vec3>(sum / static_cast<float>(n)) : std::nullopt;
  };
  const glm::vec3 side = mean([](const glm::vec3&, int team) { return team == 1; })
                             .value_or(*mean([](const glm::vec3&, int) { return true; }));
  const float reachSq = fightRadius * fightRadius;
  return mean([&](const glm::vec3& p, int) {
           const glm::vec3 d = p - side;
           return d.x * d.x + d.z * d.z <= reachSq;
         })
      .value_or(side);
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
    cam->SetBackgroundColor(glm::vec4(0.55f, 0.70f, 0.85f, 1.0f));  // a pale sky behind the stage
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
      if (Light* light = sun->AddComponent<Light>()) {
        light->SetType(LightType::Directional);
        light->SetColor(glm::vec4(1.0f, 0.96f, 0.88f, 1.0f));
      }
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
      .Property("fightRadius", &BattleStageCamera::fightRadius)
      .Property("lag", &BattleStageCamera::lag);
}
