#pragma once
// Where the game hears from: a marker component, usually on the main camera. Nothing
// is rendered, so it holds no state; objects that must follow the ear (core's
// AttachAudioToListener) find it through the main camera.
// Users: core, render.

#include "platform/Component.h"

class AudioListener : public Component {
 public:
  static void Register();
};
