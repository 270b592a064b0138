#pragma once
// Puts its object under the audio listener on the first frame, so it follows the ear:
// when the main camera carries the listener, this object becomes a child of the
// listener's object, keeping its local position, rotation and scale.
//
// The main camera is the first object tagged "MainCamera" that is active in the
// hierarchy, searching the loaded scenes in load order and then the objects kept
// across scenes, each depth-first.

#include "platform/Component.h"

class GameObject;

class AttachAudioToListener : public Component {
 public:
  static GameObject* FindMainCamera();
  static void Register();

 protected:
  void Start() override;
};
