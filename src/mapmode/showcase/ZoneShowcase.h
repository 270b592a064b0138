#pragma once
// ZoneShowcase: the developer scene "Zone" (registered in builds other than release). On
// start it loads the chosen mode's zone list from the bundle "realmdesc", builds the
// chosen zone with the mode's own zone class on the child "Map", and sets the main
// camera (made when the scene has none) looking down at the zone's centre at a player's
// angle, framing the whole zone or, when its blocks outnumber the pool, as much of it as
// the pool streams; a directional light is made when
// the scene has none, for the atmosphere to colour. Once the zone is built and the
// ground layer has handed out its blocks for that camera, the child "Built" is shown:
// pictures wait on it (--when-settled Zone/Built). An unknown mode or zone id is logged
// and leaves the scene empty. No flow of the game loads its scene.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include <glm/vec3.hpp>

#include "platform/Component.h"

class Camera;
class MapZone;

class ZoneShowcase : public Component {
 public:
  // What the client's command line asks for (--mode, --zone, --seed).
  struct Request {
    std::string mode = "realm";     // realm, maze or explore
    std::optional<int32_t> zoneId;  // none: the mode's first zone
    int32_t seed = 1;               // the player's seed (the Realm's save state)
  };
  static void SetRequest(Request request);
  static const Request& request();

  // The camera's pitch below the horizon, in degrees, and its share of the view kept
  // free around the framed ground.
  static constexpr float kPitchDegrees = 60.0f;
  static constexpr float kFramingMargin = 0.92f;
  static constexpr float kFieldOfView = 40.0f;
  // The blocks the framed view may hold: the whole zone when it fits, else the camera
  // comes closer until the pool (BlockLayer::maxOnScreen) streams every block in view.
  static constexpr int32_t kPoolBudget = 340;

  // Once the zone is built the camera pans this fast along a circle through the zone's
  // centre, so that the blocks stream in and out; 0 holds it still.
  float panCellsPerSecond = 1.5f;

  static void Register();

  // The zone being shown; null before start or when the request was refused.
  MapZone* zone() const { return mZone; }
  bool built() const { return mBuilt; }

 protected:
  void Start() override;
  void Update() override;

 private:
  // Loads the list and builds the zone; false (logged) when the request is refused.
  bool BuildRequestedZone();
  // Points the camera down at the zone's centre from the distance that frames the ground.
  void FrameZone(Camera& camera);
  void Pan();

  MapZone* mZone = nullptr;
  bool mBuilt = false;
  int32_t mFramesWithBlocks = 0;
  glm::vec3 mTarget{0.0f};        // the framed centre
  glm::vec3 mCameraOffset{0.0f};  // from the target to the camera
  float mPanSeconds = 0.0f;
};
