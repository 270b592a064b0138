/*
 * Copies the component's light and fog fields into the shared RenderSettings, where a later Apply
 * overwrites an earlier one, and registers the same fields by name. The registered names are
 * strings, so renaming a member leaves them unchanged.
 */
#include "platform/SceneLighting.h"

#include "platform/ComponentRegistry.h"
#include "platform/RenderSettings.h"

void SceneLighting::Apply() const {
  RenderSettings::SetAmbientLight(ambientLight);
  RenderSettings::SetFog(fog);
  RenderSettings::SetFogColor(fogColor);
  RenderSettings::SetFogStartDistance(fogStartDistance);
  RenderSettings::SetFogEndDistance(fogEndDistance);
}

void SceneLighting::Register() {
  ComponentRegistry::Register<SceneLighting>("SceneLighting")
      .Property("ambientLight", &SceneLighting::ambientLight)
      .Property("fog", &SceneLighting::fog)
      .Property("fogColor", &SceneLighting::fogColor)
      .Property("fogStartDistance", &SceneLighting::fogStartDistance)
      .Property("fogEndDistance", &SceneLighting::fogEndDistance);
}
