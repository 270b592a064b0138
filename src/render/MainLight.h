#pragma once
// MainLight: on the scene's main light, publishes its colour x intensity x multiplier to
// every shader as "_MainLightColor", when created and again every frame. With setLayer
// on it also makes the light reach the layers the scene's characters and ground stand
// on ("StaticEnvironment", "Pawn", "Walkable", "PawnClothCollidier", "Interactable",
// "Obstacle", those the layer table names) and layers 0 to 7, once, when created.
// Without a Light on its object it does nothing.
// Template: {"type": "MainLight", "properties": {"multiplier": 1.2}} beside the Light.
// Users: scenes (the stages' main lights).

#include "platform/Component.h"
#include "platform/Ref.h"

class Light;

class MainLight : public Component {
 public:
  bool setLayer = true;
  float multiplier = 1.0f;

  // The culling mask a main light takes with setLayer on.
  static int MainLayers();

  static void Register();

 protected:
  void Awake() override;
  void Update() override { Publish(); }

 private:
  void Publish() const;

  Ref<Light> mLight;
};
