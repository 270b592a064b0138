/*
 * On Awake, publishes the scaled colour of the Light on its own object as a global shader vector
 * and optionally sets that light's culling mask.
 */
#include "render/MainLight.h"

#include "platform/ComponentRegistry.h"
#include "platform/GameObject.h"
#include "platform/Graphics.h"
#include "platform/LayerMask.h"
#include "platform/Light.h"

// The 0xFF keeps the lowest eight layers in the mask whatever the names resolve to.
int MainLight::MainLayers() {
  return LayerMask::GetMask(
             {"StaticEnvironment", "Pawn", "Walkable", "PawnClothCollidier", "Interactable", "Obstacle"}) |
         0xFF;
}

void MainLight::Awake() {
  Light* light = gameObject().GetComponent<Light>();
  mLight = light;
  if (!light) return;
  Publish();
  if (setLayer) light->SetCullingMask(MainLayers());
}

// Later changes to colour, intensity or multiplier reach the shaders only through another call.
void MainLight::Publish() const {
  if (const Light* light = mLight.Get())
    Graphics::SetGlobalVector("_MainLightColor", light->color() * light->intensity() * multiplier);
}

void MainLight::Register() {
  ComponentRegistry::Register<MainLight>("MainLight")
      .Property("setLayer", &MainLight::setLayer)
      .Property("multiplier", &MainLight::multiplier);
}
