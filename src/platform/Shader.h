#pragma once
// The shader set the renderer draws with, by name. A material names its shader
// (Material::shaderName); Find tells which one of the set that is, or null for a name
// the set does not hold (the renderer then draws the material lit and logs it once).
//
//   Unlit                 "Unlit/Color", "Unlit/Texture"
//   Lit                   "Standard", "Lit", "Pawn/Body", "Pawn/Hair", "Pawn/Eye",
//                         "TV/Realm/Environment" (the legacy hexagon zone's vertex-
//                         coloured terrain): one directional light, ambient light and fog
//   ParticleAlpha         "Particles/Alpha Blended"
//   ParticleAdditive      "Particles/Additive", "UI/Additive"
//   Line                  "Effects/Line": lines and trails, alpha blended
//   ProjectedShadow       "Effects/ProjectedShadow": the mesh flattened along the light
//                         onto the plane y = _PlaneHeight, in _ShadowColor
//   BlobShadow            "Effects/BlobShadow": a soft dark disc on the ground
//   Invisible             "Hidden/Invisible": draws nothing
//   ColorMatrix           "Hidden/ColorMatrix": a post-process pass, colour' =
//                         _ColorMatrix * colour + _ColorOffset
//   BackgroundBokeh       "TV/UI/Background Bokeh": pass 2 prepares a capture (a soft
//                         copy), pass 0 blurs it by _ApertureSize (texels), pass 1
//                         blurs that again across and finishes the picture
//   PostProcessCompose    "TV/UI/Post Process Compose": pass 0 bends _MainTex by the
//                         offsets in _PreComposeTex; pass 2 fades _BlendTex toward
//                         neutral and adds _MainTex's offsets (the touch ripples' trail)
//   TouchDistortionParticle "TV/UI/Touch Distortion Particle": pass 0 draws touch quads
//                         (clip-space positions, intensity in z) as offsets from
//                         _MainTex, lit by _LightTex
//   DecalVolume           "Effects/DecalVolume": a closed volume mesh tints the scene
//                         surfaces inside it with vertex colour x _Color, alpha
//                         blended, each pixel once (needs a stencil: 24-bit depth)
//   DecalVolumeAdditive   "Effects/DecalVolumeAdditive": the same, added
//   CharacterShadow       "Effects/CharacterShadow": a shadow volume (a leg's capsule
//                         pushed along the light). Only surfaces inside it darken, not
//                         those of the volume's own layer, once per pixel, by a soft
//                         screen capsule from _Start.xy along _DirAndLen (x, y the unit
//                         direction, z the length; viewport units) whose radius and
//                         strength run from _RadiusAndAlpha.x, .z to .y, .w, in
//                         _ShadowColor
//   GlintDownsample ... GlintDisplayMain
//                         "Glint Pass/Post Process/..." (Downsample Brightpass,
//                         Brightpass Blur, Horizontal Gaussian Blur, Vertical Gaussian
//                         Blur Gamma Correction, PreCompose, Compose, Display Main
//                         Texture): the scene post-process chain. The bright pass keeps
//                         what _LuminanceConst (weights and an offset) lifts above 0; the
//                         blurs spread it over _TexelSize (x, y); the pre-compose adds
//                         _BloomTex times _BloomIntencity, darkens by the vignette
//                         (_VignetteShape, _VignetteColor) and compresses by
//                         _GammaCompressionFactor * x^_GammaCompressionPower; the compose
//                         applies _ColorMatrix to (r, g, b, 1), looks each channel up in
//                         the 64-texel _LumaCurve and adds _PreComposeTex; the display
//                         pass copies _MainTex
//
// Properties reach the shaders as uniforms of the same names: _Color (vec4 tint),
// _MainTex (texture), _MainTex_ST (its scale xy and offset zw on scene meshes, (1, 1, 0, 0)
// unless set), and each shader's own ones above.
// Users: render, materials' users.

#include <string_view>

class Shader {
 public:
  enum class Kind {
    Unlit,
    Lit,
    ParticleAlpha,
    ParticleAdditive,
    Line,
    ProjectedShadow,
    BlobShadow,
    Invisible,
    ColorMatrix,
    BackgroundBokeh,
    PostProcessCompose,
    TouchDistortionParticle,
    DecalVolume,
    DecalVolumeAdditive,
    CharacterShadow,
    GlintDownsample,
    GlintBrightpassBlur,
    GlintHorizontalBlur,
    GlintVerticalBlur,
    GlintPreCompose,
    GlintCompose,
    GlintDisplayMain,
  };

  std::string_view name() const { return mName; }
  Kind kind() const { return mKind; }
  // Drawn after the opaque meshes, blended over them, without writing depth.
  bool isTransparent() const { return mKind != Kind::Unlit && mKind != Kind::Lit; }

  static const Shader* Find(std::string_view name);

  constexpr Shader(std::string_view name, Kind kind) : mName(name), mKind(kind) {}

 private:
  std::string_view mName;
  Kind mKind;
};
