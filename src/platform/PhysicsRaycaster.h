#pragma once
// Lets the pointer hit colliders through the camera on the same object: a ray from the
// camera through the pointer, as long as the camera's clipping range, meets the
// colliders on the layers of eventMask that the camera also draws. The event system
// ranks these hits below overlay canvases and above camera and world canvases (nearest
// first, then the camera of higher depth first), so a full-screen camera canvas can
// catch the taps that meet no collider. A point outside the camera's rectangle hits
// nothing.

#include "platform/Component.h"

class PhysicsRaycaster : public Component {
 public:
  int eventMask = -1;
};
