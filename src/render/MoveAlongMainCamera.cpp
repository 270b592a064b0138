/*
 * Copies the camera's position plus an offset onto the object each frame, through a reference
 * taken once in Start; rotation and scale are left alone.
 */
#include "render/MoveAlongMainCamera.h"

#include "platform/Camera.h"
#include "platform/ComponentRegistry.h"
#include "platform/GameObject.h"
#include "platform/Transform.h"

void MoveAlongMainCamera::Start() { mCamera = Ref<Camera>(Camera::main()); }

void MoveAlongMainCamera::Update() {
  if (const Camera* camera = mCamera.Get()) transform().SetPosition(camera->transform().position() + offset);
}

void MoveAlongMainCamera::Register() {
  ComponentRegistry::Register<MoveAlongMainCamera>("MoveAlongMainCamera")
      .Property("offset", &MoveAlongMainCamera::offset);
}
