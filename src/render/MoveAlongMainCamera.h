#pragma once
// MoveAlongMainCamera: keeps its object at the main camera's world position plus
// `offset` (sky domes, weather that travels with the view). The camera is the main one
// when the component starts; once it is destroyed the object stays where it was.

#include <glm/vec3.hpp>

#include "platform/Component.h"
#include "platform/Ref.h"

class Camera;

class MoveAlongMainCamera : public Component {
 public:
  glm::vec3 offset{0.0f};

  static void Register();

 protected:
  void Start() override;
  void Update() override;

 private:
  Ref<Camera> mCamera;
};
