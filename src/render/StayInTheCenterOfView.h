#pragma once
// StayInTheCenterOfView: keeps its object on the spot the view is centred on. Every
// 0.3 s of scaled time it casts a ray from the camera (the main camera, else any) along
// its forward direction, at most 64 units long, against the "Default" and "Walkable"
// layers, and moves the object onto the hit point; a ray that hits nothing leaves it
// where it is.

#include "platform/Component.h"
#include "platform/Ref.h"

class Camera;

class StayInTheCenterOfView : public Component {
 public:
  static constexpr float interval = 0.3f;
  static constexpr float rayDistance = 64.0f;

  static void Register();

 protected:
  void Awake() override;
  void Update() override;

 private:
  Ref<Camera> mCamera;
  int mLayerMask = 0;
  float mTimer = 0.0f;
};
