#pragma once
// AdditiveRenderSettings: a scene piece that brings its own sky, ambient light and fog.
// When it starts it applies its values to the scene's RenderSettings, having saved the
// scene's own the first time (a second Apply keeps that first copy); Fallback writes the
// saved values back. A flat ambient is written as ambient x ambientIntensity at
// intensity 1; any other mode keeps the ambient colour and takes the intensity.
// Template: {"type": "AdditiveRenderSettings", "properties": {"ambientMode": 3,
// "ambient": [0.4, 0.4, 0.5, 1], "fogEnabled": true, "fogColor": [0.6, 0.7, 0.8, 1]}};
// "skybox" names a material resource.
// Users: scenes.

#include <memory>

#include <glm/vec4.hpp>

#include "platform/Component.h"
#include "platform/RenderSettings.h"

class Material;

class AdditiveRenderSettings : public Component {
 public:
  std::shared_ptr<Material> skybox;
  AmbientMode ambientMode = AmbientMode::Flat;
  glm::vec4 ambient{0.2f, 0.2f, 0.2f, 1.0f};
  float ambientIntensity = 1.0f;
  bool fogEnabled = false;
  FogMode fogMode = FogMode::Linear;
  glm::vec4 fogColor{0.5f, 0.5f, 0.5f, 1.0f};
  float fogDensity = 0.01f;
  float fogStart = 0.0f;
  float fogEnd = 300.0f;

  // Saves the scene's current values (and notes that they are saved).
  void Cache();
  void Apply();
  void Fallback();
  bool cached() const { return mCached; }

  static void Register();

 protected:
  void Start() override { Apply(); }

 private:
  std::shared_ptr<Material> mOldSkybox;
  AmbientMode mOldAmbientMode = AmbientMode::Flat;
  glm::vec4 mOldAmbient{0.0f};
  float mOldAmbientIntensity = 1.0f;
  bool mOldFogEnabled = false;
  FogMode mOldFogMode = FogMode::Linear;
  glm::vec4 mOldFogColor{0.0f};
  float mOldFogDensity = 0.0f;
  float mOldFogStart = 0.0f;
  float mOldFogEnd = 0.0f;
  bool mCached = false;
};
