#pragma once
// UISplinePath: a picture graphic that draws a band of mWidth along a UISpline, textured
// with its sprite so that the sprite's bottom and top borders run along the band's two
// edges (u runs along the curve through the sprite's inner columns). The Sliced style
// caps an open curve's two ends with the sprite's left and right borders. The mesh
// follows the spline's OnSplineChange while the graphic is enabled.

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "ui/framework/UISplineGraphic.h"

class UISplinePath : public UISplineGraphic {
 public:
  enum class Style { Stretched = 0, Sliced = 1 };

  float mWidth = 0.0f;
  Style mStyle = Style::Stretched;
  // Sample reduction threshold; 0 keeps every sample.
  float mThreshold = 0.0f;

  void OnPopulateMesh(VertexHelper& vh) const override;

  static void Register();

 private:
  // Scratch shared by every path (mesh builds run on the main thread one at a time): the
  // band's four rows across the curve at a kept sample (outer edge, inner border row,
  // inner border row, outer edge) for the previous and the current sample, with their
  // UVs, and the first sample's rows for an enclosed curve's closing.
  static glm::vec3 mVertWrap[4];
  static glm::vec3 mVertScratch[2][4];
  static glm::vec2 mUVScratch[2][4];
};
