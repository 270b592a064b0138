#pragma once
// The battle's camera until a camera director exists: when a renderer draws, it makes
// the main camera (a child of its object) and, when the loaded scenes have no enabled
// light, a directional sun. The camera keeps one angle, looking down at the fight from
// behind the player's side (+Z is where the player's side advances), and glides along
// with the centre of the fight (the player's side and the units near it) so the stage's
// fight stays framed as it moves on through the skirmish zones. Headless runs make
// nothing (its late update is dropped at wake-up). The glide runs on unscaled time, so
// slow motion does not lag the frame.
// Users: the battle scene (Scenes/Battle).

#include <glm/vec3.hpp>

#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/Ref.h"

class Camera;

class BattleStageCamera : public Component {
 public:
  // From the framed centre to the camera, and the vertical field of view.
  glm::vec3 offset{0.0f, 8.5f, -10.5f};
  float fieldOfView = 40.0f;
  // Where to look before any unit stands on the stage.
  glm::vec3 stageCentre{0.0f, 0.0f, 15.0f};
  // Units this far (on the ground) from the player's side's centre are in the frame.
  float fightRadius = 14.0f;
  // How fast the camera closes on its goal: the share left after one second.
  float lag = 0.15f;

  Camera* camera() const;
  // The point framed now: the mean position of the living units on the field within
  // fightRadius of the player's side's centre; stageCentre before any stands there.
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
