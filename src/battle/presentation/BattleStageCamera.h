#pragma once
// The battle's camera until a camera director exists: when a renderer draws, it makes
// the main camera (a child of its object) and, when the loaded scenes have no enabled
// light, a directional sun. The camera keeps one angle, looking down at the fight from
// behind the player's side (+Z is where the player's side advances), and glides along
// with the centre of the living units so the stage's fight stays framed as it moves on
// through the skirmish zones. Headless runs make nothing (it turns itself off at
// wake-up). The glide runs on unscaled time, so slow motion does not lag the frame.
// Users: the battle scene (Scenes/Battle).

#include <glm/vec3.hpp>

#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/Ref.h"

class Camera;

class BattleStageCamera : public Component {
 public:
  // From the framed centre to the camera, and the vertical field of view.
  glm::vec3 offset{0.0f, 11.0f, -13.0f};
  float fieldOfView = 40.0f;
  // Where to look before any unit stands on the stage.
  glm::vec3 stageCentre{0.0f, 0.0f, 15.0f};
  // How fast the camera closes on its goal: the share left after one second.
  float lag = 0.15f;

  Camera* camera() const;
  // The point framed now: the mean position of the living units, else stageCentre.
  glm::vec3 FramedCentre() const;

  static void Register();

 protected:
  void Awake() override;
  void LateUpdate() override;

 private:
  void Make();

  Ref<GameObject> mCamera;
  bool mMade = false;
  bool mPlaced = false;
};
