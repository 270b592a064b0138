/*
 * Builds a band of quads along the spline: each kept sample becomes a ring of four rows across the
 * curve, and neighbouring rings are joined by three quads. OnPopulateMesh holds only the current
 * and the previous ring, plus a copy of the first one to close an enclosed curve. An open curve in
 * the Sliced style gets a cap at each end from two further Sample calls, which reuse the same
 * scratch once the band is done.
 */
#include "ui/framework/UISplinePath.h"

#include <algorithm>
#include <iterator>

#include "platform/ComponentRegistry.h"
#include "platform/Log.h"
#include "platform/VertexHelper.h"
#include "ui/framework/UISpline.h"
#include "ui/framework/UISplineSampling.h"

namespace {

// One kept sample's band rows across the curve and their UVs.
using PathRingPoints = glm::vec3[4];
using PathRingUVs = glm::vec2[4];

void BuildPathRing(PathRingPoints& ring, PathRingUVs& uv, const glm::vec3& s, const glm::vec3& n, float width, float u,
                   const spline_mesh::SpriteMeasures& m) {
  // With width 20, border.y 4 and border.w 6 the rows lie at -10, -6, 4 and 10 along n from s. The
  // border rows keep their thickness whatever the width; only the middle one stretches.
  ring[0] = s - n * (width * 0.5f);
  ring[3] = s + n * (width * 0.5f);
  ring[1] = ring[0] + n * m.border.y;
  ring[2] = ring[3] - n * m.border.w;
  uv[0] = {u, m.outer.y};
  uv[1] = {u, m.inner.y};
  uv[2] = {u, m.inner.w};
  uv[3] = {u, m.outer.w};
}

// Three quads between ring a and ring b, one per pair of neighbouring rows; the UVs of
// each end are given apart from its positions.
void AddPathSegment(VertexHelper& vh, const PathRingPoints& a, const PathRingUVs& aUv, const PathRingPoints& b,
                    const PathRingUVs& bUv, Color32 color) {
  // Quads share no vertices, so a segment adds 12 vertices and 6 triangles.
  for (int k = 0; k < 3; ++k) {
    const int i = vh.currentVertCount();
    vh.AddVert(a[k], color, aUv[k]);
    vh.AddVert(b[k], color, bUv[k]);
    vh.AddVert(b[k + 1], color, bUv[k + 1]);
    vh.AddVert(a[k + 1], color, aUv[k + 1]);
    vh.AddTriangle(i, i + 1, i + 2);
    vh.AddTriangle(i + 2, i + 3, i);
  }
}

}  // namespace

glm::vec3 UISplinePath::mVertWrap[4];
glm::vec3 UISplinePath::mVertScratch[2][4];
glm::vec2 UISplinePath::mUVScratch[2][4];

void UISplinePath::OnPopulateMesh(VertexHelper& vh) const {
  mMeshDirty = false;
  UISpline* spline = this->spline();
  if (!spline) return;
  const spline_mesh::SpriteMeasures m = spline_mesh::MeasuresOf(activeSprite());
  const Color32 color = Color32::From(this->color());
  const float innerSpan = m.inner.z - m.inner.x;
  int current = 0;
  spline_mesh::ForEachKeptSample(*spline, mThreshold, [&](bool first, float t) {
    const int previous = current;
    // The slots alternate so that the previous ring stays readable while the new one is written.
    current = first ? 0 : 1 - previous;
    BuildPathRing(mVertScratch[current], mUVScratch[current], spline->currentSample(), spline->currentNormal(), mWidth,
                  m.inner.x + innerSpan * t, m);
    // The third kept sample overwrites slot 0, so the first ring is set aside here.
    if (first) std::copy(std::begin(mVertScratch[0]), std::end(mVertScratch[0]), std::begin(mVertWrap));
    else
      AddPathSegment(vh, mVertScratch[previous], mUVScratch[previous], mVertScratch[current], mUVScratch[current],
                     color);
  });
  // Returning to the first ring's u would run the inner columns backwards within this one band, so
  // u stands still across it.
  if (spline->enclosed()) {
    // The closing band reaches the first ring's positions with the last ring's UVs.
    AddPathSegment(vh, mVertScratch[current], mUVScratch[current], mVertWrap, mUVScratch[current], color);
    return;
  }
  if (mStyle != Style::Sliced) return;
  // End caps: the band continues past each end along the curve's direction by the
  // sprite's left and right borders, showing them. Slot 0 holds the end, slot 1 the cap.
  const glm::vec3 s0 = spline->Sample(0.0f);
  // Normal and derivative belong to the latest Sample call, so they are read before Sample(1.0f)
  // replaces them.
  const glm::vec3 n0 = spline->currentNormal();
  const glm::vec3 d0 = spline_mesh::DirectionOf(spline->currentDerivative());
  BuildPathRing(mVertScratch[0], mUVScratch[0], s0, n0, mWidth, m.inner.x, m);
  BuildPathRing(mVertScratch[1], mUVScratch[1], s0 - d0 * m.border.x, n0, mWidth, m.outer.x, m);
  // The cap ring is passed first at the start and last at the end, so both caps run in the curve's
  // direction and wind like the band.
  AddPathSegment(vh, mVertScratch[1], mUVScratch[1], mVertScratch[0], mUVScratch[0], color);
  const glm::vec3 s1 = spline->Sample(1.0f);
  const glm::vec3 n1 = spline->currentNormal();
  const glm::vec3 d1 = spline_mesh::DirectionOf(spline->currentDerivative());
  BuildPathRing(mVertScratch[0], mUVScratch[0], s1, n1, mWidth, m.inner.z, m);
  BuildPathRing(mVertScratch[1], mUVScratch[1], s1 + d1 * m.border.z, n1, mWidth, m.outer.z, m);
  AddPathSegment(vh, mVertScratch[0], mUVScratch[0], mVertScratch[1], mUVScratch[1], color);
}

void UISplinePath::Register() {
  auto r = ComponentRegistry::Register<UISplinePath>("UISplinePath");
  spline_mesh::PictureProperties(r)
      .Property<Ref<UISpline>>("spline", &UISplinePath::SetSpline, &UISplinePath::splineRef)
      .Property("width", &UISplinePath::mWidth)
      .Property("threshold", &UISplinePath::mThreshold)
      .Property<int>(
          "style",
          [](UISplinePath& p, const int& v) {
            if (v < 0 || v > 1) return Log::Warning("UISplinePath: unknown style {0}, kept", v);
            p.mStyle = static_cast<Style>(v);
          },
          [](const UISplinePath& p) { return static_cast<int>(p.mStyle); });
}
