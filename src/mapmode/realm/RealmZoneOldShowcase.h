#pragma once
// RealmZoneOldShowcase: the developer scene "RealmZoneOld" (registered in builds other
// than release). On start it opens the bundles as the entrance does, calls Setup on the
// RealmZoneOld of its child "Zone" (added when missing) with the scene's centre, radius
// and seed, then Build, and points the main camera down at the zone from the south at
// kPitchDegrees, framing the whole hexagon. No flow of the game loads
// its scene.

#include <cstdint>

#include <glm/vec3.hpp>

#include "platform/Component.h"

class RealmZoneOld;

class RealmZoneOldShowcase : public Component {
 public:
  static constexpr float kPitchDegrees = 55.0f;
  // For a 40-degree view: the camera's distance from its target per unit of radius, and
  // how far (per unit of radius) the target lies south of the centre, so that the near
  // rim stays in view.
  static constexpr float kDistancePerRadius = 2.3f;
  static constexpr float kTargetShiftPerRadius = 0.15f;

  glm::vec3 center{0.0f};
  float radius = 30.0f;
  int seed = 1;
  // Points the main camera at the zone.
  bool frameCamera = true;

  RealmZoneOld* zone() const { return mZone; }

  static void Register();

 protected:
  void Start() override;

 private:
  RealmZoneOld* mZone = nullptr;
};
