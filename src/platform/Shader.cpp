/*
 * Looks shaders up by name in one constant table. Find returns a pointer into that table, so the
 * result stays valid for the whole run, is not the caller's to free, and is the same address for
 * the same name.
 */
#include "platform/Shader.h"

namespace {

// Find reaches only what is listed here, so a new kind needs an entry as well. Names may share a
// kind: code that goes by kind() alone cannot tell "Particles/Additive" from "UI/Additive". The
// views point at string literals, which outlive any use.
constexpr Shader kShaderSet[] = {
    {"Unlit/Color", Shader::Kind::Unlit},
    {"Unlit/Texture", Shader::Kind::Unlit},
    {"Standard", Shader::Kind::Lit},
    {"Lit", Shader::Kind::Lit},
    {"Pawn/Body", Shader::Kind::Lit},
    {"Pawn/Hair", Shader::Kind::Lit},
    {"Pawn/Eye", Shader::Kind::Lit},
    {"TV/Realm/Environment", Shader::Kind::Lit},
    {"Particles/Alpha Blended", Shader::Kind::ParticleAlpha},
    {"Particles/Additive", Shader::Kind::ParticleAdditive},
    {"UI/Additive", Shader::Kind::ParticleAdditive},
    {"Effects/Line", Shader::Kind::Line},
    {"Effects/ProjectedShadow", Shader::Kind::ProjectedShadow},
    {"Effects/BlobShadow", Shader::Kind::BlobShadow},
    {"Hidden/Invisible", Shader::Kind::Invisible},
    {"Hidden/ColorMatrix", Shader::Kind::ColorMatrix},
    {"TV/UI/Background Bokeh", Shader::Kind::BackgroundBokeh},
    {"TV/UI/Post Process Compose", Shader::Kind::PostProcessCompose},
    {"TV/UI/Touch Distortion Particle", Shader::Kind::TouchDistortionParticle},
    {"Effects/DecalVolume", Shader::Kind::DecalVolume},
    {"Effects/DecalVolumeAdditive", Shader::Kind::DecalVolumeAdditive},
    {"Effects/CharacterShadow", Shader::Kind::CharacterShadow},
    {"Glint Pass/Post Process/Downsample Brightpass", Shader::Kind::GlintDownsample},
    {"Glint Pass/Post Process/Brightpass Blur", Shader::Kind::GlintBrightpassBlur},
    {"Glint Pass/Post Process/Horizontal Gaussian Blur", Shader::Kind::GlintHorizontalBlur},
    {"Glint Pass/Post Process/Vertical Gaussian Blur Gamma Correction", Shader::Kind::GlintVerticalBlur},
    {"Glint Pass/Post Process/PreCompose", Shader::Kind::GlintPreCompose},
    {"Glint Pass/Post Process/Compose", Shader::Kind::GlintCompose},
    {"Glint Pass/Post Process/Display Main Texture", Shader::Kind::GlintDisplayMain},
};

}  // namespace

// The match is exact, case and spaces included: "standard" finds nothing. Were a name listed
// twice, the earlier entry would win.
const Shader* Shader::Find(std::string_view name) {
  for (const Shader& s : kShaderSet)
    if (s.name() == name) return &s;
  return nullptr;
}
