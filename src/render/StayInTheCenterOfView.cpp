/*
 * Moves its object by a timed raycast down the view, using the layer mask from Awake and a camera
 * looked up again whenever none is held.
 */
#include "render/StayInTheCenterOfView.h"

#include "platform/Camera.h"
#include "platform/ComponentRegistry.h"
#include "platform/GameObject.h"
#include "platform/LayerMask.h"
#include "platform/Physics.h"
#include "platform/Time.h"
#include "platform/Transform.h"

void StayInTheCenterOfView::Awake() { mLayerMask = LayerMask::GetMask({"Default", "Walkable"}); }

void StayInTheCenterOfView::Update() {
  if (!mCamera) {
    mCamera = Ref<Camera>(Camera::mainOrFirst());
  }
  const Camera* camera = mCamera.Get();
  if (!camera) return;
  mTimer += Time::deltaTime();
  if (!(mTimer > interval)) return;
  // Keeps the overshoot: 0.31 leaves 0.01 for the next round, so the casts don't drift late.
  mTimer -= interval;
  const Transform& eye = camera->transform();
  RaycastHit hit;
  if (Physics::Raycast(eye.position(), eye.forward(), hit, rayDistance, mLayerMask)) transform().SetPosition(hit.point);
}

void StayInTheCenterOfView::Register() { ComponentRegistry::Register<StayInTheCenterOfView>("StayInTheCenterOfView"); }
