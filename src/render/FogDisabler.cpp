/*
 * Saves the fog flag before its camera renders and restores it afterwards, so the two hooks must
 * run paired.
 */
#include "render/FogDisabler.h"

#include "platform/ComponentRegistry.h"
#include "platform/RenderSettings.h"

void FogDisabler::OnPreRender() {
  mFogEnabled = RenderSettings::fog();
  RenderSettings::SetFog(false);
}

void FogDisabler::OnPostRender() { RenderSettings::SetFog(mFogEnabled); }

void FogDisabler::Register() { ComponentRegistry::Register<FogDisabler>("FogDisabler"); }
