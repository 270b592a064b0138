#pragma once
// The ground under a rigged model: every 0.3 s of game time a ray from the chest
// straight down (2.5 units, on the battle's ground layers) reports whether the model
// stands on ground, the ground's normal and its surface kind (GroundSurfaceDefination
// on the hit object). The normal is smoothed towards the last hit's every frame and,
// seen from the camera, turned into the ground-aligned rotation that the blob shadow,
// ground tags and ground effects take. A miss keeps the last normal and surface. The
// rig (PawnModelLayout) owns one and runs it before the animation pass.
//
// Also here: the blob shadow's placement under the model root, shrinking as the model
// rises and gone at 4 units above its set-up height.

#include <glm/ext/quaternion_float.hpp>
#include <glm/vec3.hpp>

#include "battle/presentation/GroundSurfaceType.h"

class GameObject;

class PawnGroundProbe {
 public:
  static constexpr float checkInterval = 0.3f;
  static constexpr float rayLength = 2.5f;
  static constexpr float smoothingPerSecond = 5.0f;
  static constexpr float blobShadowMaxElevation = 4.0f;

  // A state entry: the model counts as off the ground until the next probe hits.
  void Restart() { mGrounded = false; }

  // One frame: counts the timer down and casts the ray when it runs out (from the
  // chest's world position; no ray without a chest), then smooths the normal. With a
  // camera, the ground rotation follows (and the blob shadow, when given, takes it).
  void Update(GameObject* chest, GameObject* camera, GameObject* blobShadow, int layerMask, float deltaTime);

  // Puts the shadow under the model root at its own height and scales it down with
  // the root's elevation above defaultElevation.
  static void PlaceBlobShadow(GameObject& shadow, const GameObject& modelRoot, float defaultElevation,
                              float defaultScale);

  bool grounded() const { return mGrounded; }
  const glm::vec3& normal() const { return mNormalSmooth; }
  const glm::vec3& lastHitNormal() const { return mNormalInstant; }
  const glm::quat& rotation() const { return mRotation; }
  GroundSurfaceType surface() const { return mSurface; }
  float timer() const { return mTimer; }

 private:
  // What others read every frame (the ground tag, the visual director) first.
  glm::quat mRotation{1.0f, 0.0f, 0.0f, 0.0f};
  GroundSurfaceType mSurface = GroundSurfaceType::Nothing;
  float mTimer = 0.0f;
  bool mGrounded = false;
  glm::vec3 mNormalSmooth{0.0f, 1.0f, 0.0f};
  glm::vec3 mNormalInstant{0.0f, 1.0f, 0.0f};
};
