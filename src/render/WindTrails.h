#pragma once
// WindTrails: streaks of wind around the camera. A pool of six clones of trailTemplate
// (an object with a TrailRenderer), children of this node; `rate` trails a second start
// at a random point of a box in the main camera's axes (emitOffsetMin..Max), each a
// path of a random length centred on that point, running downwind (windInfo's forward
// axis) and bent sideways (its right axis) by one of the form sheet's curves times a
// random distortion. A trail moves at a random speed factor times the wind intensity,
// world units per second; its ribbon starts on its first update after the jump to its
// start point and stops when its path is done, which frees its slot.
//
// Paths are worked out in world space and written as local positions under this node.
// A wind intensity or speed factor of 0 gives a trail an endless life: it stays at its
// start and keeps its slot. With no forms a trail runs straight. Without a main camera,
// a trail template or a wind (windInfo, else the scene's) the component disables itself.
// Template: {"type": "WindTrails", "properties": {"rate": 0.5, "trailTemplate": "Trails/Streak",
//   "windInfo": "Wind", "formSheetBundle": "effects", "formSheet": "WindTrail_Formsheet"}},
// references written from the template's root (in a scene, from a root object's name).
// Users: zone atmospheres and stage templates.

#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include <glm/vec3.hpp>

#include "platform/Component.h"
#include "platform/Ref.h"

class GameObject;
class RandomSource;
class SceneWindInfo;
class TrailRenderer;
class WindTrailFormSheet;

class WindTrails : public Component {
 public:
  static constexpr int maxNumTrails = 6;

  // The path shapes: set by code, or loaded at start from the bundle asset named below.
  std::shared_ptr<const WindTrailFormSheet> formSheet;
  std::string formSheetBundle;
  std::string formSheetName;
  Ref<SceneWindInfo> windInfo;
  float rate = 0.5f;
  Ref<GameObject> trailTemplate;
  float speedMultiplierMin = 1.0f;
  float speedMultiplierMax = 1.0f;
  float trailLengthMin = 5.0f;
  float trailLengthMax = 10.0f;
  float distortionMin = 1.0f;
  float distortionMax = 2.0f;
  glm::vec3 emitOffsetMin{-10.0f, -10.0f, 5.0f};
  glm::vec3 emitOffsetMax{10.0f, 10.0f, 15.0f};
  int32_t seed = 1;

  class Trail {
   public:
    bool mActive = false;
    Ref<TrailRenderer> mTrail;
    Ref<GameObject> mTransform;
    int mFormIndex = 0;
    glm::vec3 mStartLocation{0.0f};
    glm::vec3 mDirection{0.0f};
    glm::vec3 mTangent{0.0f};
    float mDistortion = 0.0f;
    float mLength = 0.0f;
    float mTimer = 0.0f;
    float mLife = 0.0f;
  };

  // Starts one trail in the first free slot; nothing when all are running.
  void Emit();

  const std::array<Trail, maxNumTrails>& trails() const { return mTrails; }
  float timer() const { return mTimer; }
  // The streaks' own generator, seeded with `seed` at start (tests may script one): the
  // streaks never take draws from the engine's generator, whose sequence also decides
  // battles, and a fixed-step run shows the same streaks every time.
  void SetRandomSource(std::shared_ptr<RandomSource> source) { mRandom = std::move(source); }

  static void Register();

 protected:
  void Start() override;
  void Update() override;

 private:
  // Places the trail's node at the world point.
  void Place(Trail& trail, const glm::vec3& world);

  float Range(float a, float b);

  Ref<GameObject> mMainCamTransform;
  std::shared_ptr<RandomSource> mRandom;
  std::array<Trail, maxNumTrails> mTrails;
  float mTimer = 0.0f;
};
