/*
 * Loads blend settings as soon as the property is set, then installs them once, in Start; setting
 * another path after that changes `blend` but not the brain.
 */
#include "render/CameraBlendOverride.h"

#include "platform/Camera.h"
#include "platform/ComponentRegistry.h"
#include "platform/GameObject.h"

void CameraBlendOverride::SetBlendPath(const std::string& path) {
  mBlendPath = path;
  // An empty path clears the settings, which makes Start leave the brain alone.
  blend = path.empty() ? nullptr : CameraBlendSettings::Load(path);
}

void CameraBlendOverride::Start() {
  Camera* camera = Camera::main();
  CameraBrain* brain = camera ? camera->gameObject().GetComponent<CameraBrain>() : nullptr;
  if (brain && blend) CameraBlendSettings::Install(*brain, blend);
}

void CameraBlendOverride::Register() {
  ComponentRegistry::Register<CameraBlendOverride>("CameraBlendOverride")
      .Property<std::string>("blend", &CameraBlendOverride::SetBlendPath, &CameraBlendOverride::blendPath);
}
