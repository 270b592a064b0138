/*
 * Shows one generated zone: Start checks the radius, finds or makes the zone's object, sets it up,
 * builds it and then aims the camera. Setup has to run before Build, because it stores the seed
 * and makes the walkability grid that Build works on. The camera step is optional and changes
 * nothing in the zone.
 */
#include "mapmode/realm/RealmZoneOldShowcase.h"

#include <cmath>

#include <glm/trigonometric.hpp>

#include "core/ABM.h"
#include "mapmode/realm/RealmZoneOld.h"
#include "platform/Camera.h"
#include "platform/ComponentRegistry.h"
#include "platform/GameObject.h"
#include "platform/Log.h"

void RealmZoneOldShowcase::Register() {
  ComponentRegistry::Register<RealmZoneOldShowcase>("RealmZoneOldShowcase")
      .Property("center", &RealmZoneOldShowcase::center)
      .Property("radius", &RealmZoneOldShowcase::radius)
      .Property("seed", &RealmZoneOldShowcase::seed)
      .Property("frameCamera", &RealmZoneOldShowcase::frameCamera);
}

void RealmZoneOldShowcase::Start() {
  // Loaded in place of the entrance: the bundles are opened here.
  ABM::StartUp();
  // NaN compares false with everything, so the two range tests alone would let it through.
  if (!std::isfinite(radius) || radius <= 0.0f || radius > RealmZoneOld::kMaxRadius) {
    Log::Error("RealmZoneOld scene: radius {0} is outside (0, {1}]; nothing is shown", radius,
               RealmZoneOld::kMaxRadius);
    return;
  }
  GameObject* object = gameObject().Find("Zone");
  if (!object) object = GameObject::Create("Zone", &gameObject());
  mZone = object->GetOrAddComponent<RealmZoneOld>();
  mZone->Setup(center, radius, seed);
  mZone->Build();
  Log::Info("RealmZoneOld scene: seed {0}, radius {1} built, {2} layers", seed, radius, mZone->layers().size());
  Camera* camera = frameCamera ? Camera::main() : nullptr;
  if (!camera) return;
  Transform& t = camera->gameObject().transform();
  t.SetEulerAngles({kPitchDegrees, 0.0f, 0.0f});
  // With the default radius 30 the camera stands 69 units from a target 4.5 south of the centre,
  // and the clip planes lie at 3.45 and 207.
  const float distance = radius * kDistancePerRadius;
  const glm::vec3 target = center - glm::vec3(0.0f, 0.0f, radius * kTargetShiftPerRadius);
  t.SetPosition(target - t.forward() * distance);
  camera->SetNearClipPlane(std::max(0.3f, distance * 0.05f));
  camera->SetFarClipPlane(distance * 3.0f);
}
