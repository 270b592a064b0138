#pragma once
// The shader set the renderer draws with, by name. A material names its shader
// (Material::shaderName); Find tells which one of the set that is, or null for a name
// the set does not hold (the renderer then draws the material lit and logs it once).
//
//   Unlit                 "Unlit/Color", "Unlit/Texture"
//   Lit                   "Standard", "Lit", "Pawn/Body", "Pawn/Hair", "Pawn/Eye":
//                         one directional light, ambient light and fog
//   ParticleAlpha         "Particles/Alpha Blended"
//   ParticleAdditive      "Particles/Additive", "UI/Additive"
//   Line                  "Effects/Line": lines and trails, alpha blended
//   ProjectedShadow       "Effects/ProjectedShadow": the mesh flattened along the light
//                         onto the plane y = _PlaneHeight, in _ShadowColor
//   BlobShadow            "Effects/BlobShadow": a soft dark disc on the ground
//   Invisible             "Hidden/Invisible": draws nothing
//   ColorMatrix           "Hidden/ColorMatrix": a post-process pass, colour' =
//                         _ColorMatrix * colour + _ColorOffset
//
// Properties reach the shaders as uniforms of the same names: _Color (vec4 tint),
// _MainTex (texture), and each shader's own ones above.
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
