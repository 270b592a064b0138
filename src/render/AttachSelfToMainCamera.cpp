/*
 * Puts its game object under the main camera at start, then disables itself, even when there is no
 * camera to attach to.
 */
#include "render/AttachSelfToMainCamera.h"

#include "platform/Camera.h"
#include "platform/ComponentRegistry.h"
#include "platform/GameObject.h"

void AttachSelfToMainCamera::Start() {
  Camera* camera = Camera::mainOrFirst();
  if (camera) gameObject().SetParent(&camera->gameObject(), false);
  SetEnabled(false);
}

void AttachSelfToMainCamera::Register() {
  ComponentRegistry::Register<AttachSelfToMainCamera>("AttachSelfToMainCamera");
}
