#pragma once
// FogDisabler: on a camera's object, turns the scene's fog off while that camera renders
// (a portrait or interface camera that must show clean colours) and puts the fog state
// back once it has rendered, so the other cameras keep their fog.
// Template: {"type": "FogDisabler"} beside the Camera.
// Users: scenes.

#include "platform/CameraRenderHook.h"

class FogDisabler : public CameraRenderHook {
 public:
  void OnPreRender() override;
  void OnPostRender() override;

  static void Register();

 private:
  bool mFogEnabled = false;
};
