#pragma once
// RealmZoneOldShowcase: the developer scene "RealmZoneOld" (registered in builds other
// than release). On start it opens the bundles as the entrance does, calls Setup on the
// RealmZoneOld of its child "Zone" (added when missing) with the scene's centre, radius
// and seed, then Build, and points the main camera down at the zone from the south at
// kPitchDegrees, far enough back to frame the whole hexagon. No flow of the game loads
// its scene.

#include <cstdint>

#include <glm/vec3.hpp>

#include "platform/Component.h"

class RealmZoneOld;

class RealmZoneOldShowcase : public Component {
 public:
  static constexpr float kPitchDegrees = 55.0f;
  // The camera's distance from the centre per unit of radius, for a 40-degree view.
  static constexpr float kDistancePerRadius = 2.5f;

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
