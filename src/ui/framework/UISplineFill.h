#pragma once
// UISplineFill: a picture graphic that fills the area inside an enclosed UISpline as a
// fan around mFillCenter. Sliced: the sprite's top border runs as a rim along the
// outline (inside it for a clockwise curve) and the middle shades toward the centre.
// Tiled: the standalone texture named by tileTexture repeats in canvas space (every 100
// units at scale 1), turned by mTileRotation and moved by mTileOffset; the fill sets that
// texture to repeat at its edges. Without a tile texture the sprite's texture is sampled
// (an atlas sprite does not repeat on its own). An open spline, or
// none, draws nothing. The mesh follows the spline's OnSplineChange while enabled.

#include <cstdint>
#include <string>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "ui/framework/UISplineGraphic.h"

class UISplineFill : public UISplineGraphic {
 public:
  enum class Style { Sliced = 0, Tiled = 1 };
  static constexpr int samples = 64;

  float mThreshold = 0.0f;
  glm::vec3 mFillCenter{0.0f};  // in the graphic's local space
  Style mStyle = Style::Sliced;
  glm::vec2 mTileScale{1.0f, 1.0f};
  glm::vec2 mTileOffset{0.0f, 0.0f};  // UV units
  float mTileRotation = 0.0f;         // degrees

  // The tiling UV of a point: scale * (the point turned by the tile rotation) / 100 +
  // offset, with the rotation's cosine and sine as of the last mesh build.
  glm::vec2 VertexToUniformTileUV(const glm::vec3& v) const;

  void OnPopulateMesh(VertexHelper& vh) const override;
  const Texture2D* mainTexture() const override;

  const std::string& tileTexture() const { return mTileTexture; }
  void SetTileTexture(std::string name);

  static void Register();

 private:
  // Scratch shared by every fill (mesh builds run on the main thread one at a time): a
  // kept sample's centre, rim row and outline point (three of four entries) for the
  // previous and the current sample, the first sample's for the closing, and the UVs,
  // which are the same for every sample.
  static glm::vec3 mVertWrap[4];
  static glm::vec3 mVertScratch[2][4];
  static glm::vec2 mUVScratch[4];

  std::string mTileTexture;
  mutable const Texture2D* mCachedTileTexture = nullptr;
  mutable uint64_t mCachedTileGeneration = 0;  // SpriteAtlas::generation() of the cache; 0: none
  mutable float mTileRotationCos = 1.0f;
  mutable float mTileRotationSin = 0.0f;
};
