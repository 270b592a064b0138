/*
 * Copies one set of values between this component and RenderSettings, which is shared by the whole
 * scene. Apply writes the component's values and Fallback the saved ones. Since the target is
 * shared, the last writer wins, and with several such components each saves whatever was in force
 * when it first applied, perhaps another's values. Fallbacks therefore restore the scene only when
 * run in the reverse order.
 */
#include "render/AdditiveRenderSettings.h"

#include <string>

#include "platform/ComponentRegistry.h"
#include "platform/Material.h"

// Called directly, it replaces an earlier saved copy; only Apply checks the flag first.
void AdditiveRenderSettings::Cache() {
  mCached = true;
  mOldSkybox = RenderSettings::skybox();
  mOldAmbientMode = RenderSettings::ambientMode();
  mOldAmbient = RenderSettings::ambientLight();
  mOldAmbientIntensity = RenderSettings::ambientIntensity();
  mOldFogEnabled = RenderSettings::fog();
  mOldFogMode = RenderSettings::fogMode();
  mOldFogColor = RenderSettings::fogColor();
  mOldFogDensity = RenderSettings::fogDensity();
  mOldFogStart = RenderSettings::fogStartDistance();
  mOldFogEnd = RenderSettings::fogEndDistance();
}

void AdditiveRenderSettings::Apply() {
  // Must come before the first setter, or the component's own values would be saved as the old
  // ones.
  if (!mCached) Cache();
  RenderSettings::SetSkybox(skybox);
  RenderSettings::SetAmbientMode(ambientMode);
  if (ambientMode == AmbientMode::Flat) {
    // Scales all four components: (0.4, 0.4, 0.5, 1) at 0.5 becomes (0.2, 0.2, 0.25, 0.5). The
    // intensity is then 1 so that the factor is not counted twice.
    RenderSettings::SetAmbientLight(ambient * ambientIntensity);
    RenderSettings::SetAmbientIntensity(1.0f);
  } else {
    RenderSettings::SetAmbientIntensity(ambientIntensity);
  }
  RenderSettings::SetFog(fogEnabled);
  RenderSettings::SetFogMode(fogMode);
  RenderSettings::SetFogColor(fogColor);
  RenderSettings::SetFogDensity(fogDensity);
  RenderSettings::SetFogStartDistance(fogStart);
  RenderSettings::SetFogEndDistance(fogEnd);
}

// Needs an earlier Cache; without one it would write the member defaults, such as a black ambient.
// The cached flag stays set, so a later Apply and Fallback return to the same first copy.
void AdditiveRenderSettings::Fallback() {
  RenderSettings::SetSkybox(mOldSkybox);
  RenderSettings::SetAmbientMode(mOldAmbientMode);
  RenderSettings::SetAmbientLight(mOldAmbient);
  RenderSettings::SetAmbientIntensity(mOldAmbientIntensity);
  RenderSettings::SetFog(mOldFogEnabled);
  RenderSettings::SetFogMode(mOldFogMode);
  RenderSettings::SetFogColor(mOldFogColor);
  RenderSettings::SetFogDensity(mOldFogDensity);
  RenderSettings::SetFogStartDistance(mOldFogStart);
  RenderSettings::SetFogEndDistance(mOldFogEnd);
}

void AdditiveRenderSettings::Register() {
  using A = AdditiveRenderSettings;
  // Setting a property changes only the component; the scene sees it at the next Apply. An empty
  // skybox path means no skybox, and the enums travel as their integer values.
  ComponentRegistry::Register<A>("AdditiveRenderSettings")
      .Property<std::string>(
          "skybox", [](A& a, const std::string& path) { a.skybox = path.empty() ? nullptr : Material::Load(path); },
          [](const A& a) { return a.skybox ? a.skybox->name() : std::string(); })
      .Property<int>(
          "ambientMode", [](A& a, int mode) { a.ambientMode = static_cast<AmbientMode>(mode); },
          [](const A& a) { return static_cast<int>(a.ambientMode); })
      .Property("ambient", &A::ambient)
      .Property("ambientIntensity", &A::ambientIntensity)
      .Property("fogEnabled", &A::fogEnabled)
      .Property<int>(
          "fogMode", [](A& a, int mode) { a.fogMode = static_cast<FogMode>(mode); },
          [](const A& a) { return static_cast<int>(a.fogMode); })
      .Property("fogColor", &A::fogColor)
      .Property("fogDensity", &A::fogDensity)
      .Property("fogStart", &A::fogStart)
      .Property("fogEnd", &A::fogEnd);
}
