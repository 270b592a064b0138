/*
 * Applies the authored clear mode and background colour once, in Start, and handles the sky
 * separately, so the sky is set even when no main camera is found.
 */
#include "render/CameraClearOverride.h"

#include "platform/ComponentRegistry.h"
#include "platform/Material.h"
#include "platform/RenderSettings.h"

void CameraClearOverride::Start() {
  if (Camera* camera = Camera::main()) {
    camera->SetClearFlags(clearFlags);
    camera->SetBackgroundColor(clearColor);
  }
  // Only a material that loaded is handed on; a failed load keeps the current sky.
  if (!skybox.empty())
    if (std::shared_ptr<Material> material = Material::Load(skybox)) RenderSettings::SetSkybox(std::move(material));
}

void CameraClearOverride::Register() {
  ComponentRegistry::Register<CameraClearOverride>("CameraClearOverride")
      .Property<int>(
          "clearFlags",
          [](CameraClearOverride& c, const int& v) {
            // A number outside 1 to 4 is ignored and the previous value stays.
            if (v >= 1 && v <= 4) c.clearFlags = static_cast<CameraClearFlags>(v);
          },
          [](const CameraClearOverride& c) { return static_cast<int>(c.clearFlags); })
      .Property("clearColor", &CameraClearOverride::clearColor)
      .Property("skybox", &CameraClearOverride::skybox);
}
