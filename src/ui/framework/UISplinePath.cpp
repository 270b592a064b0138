#include "ui/framework/UISplinePath.h"

#include "platform/ComponentRegistry.h"
#include "platform/Log.h"
#include "platform/VertexHelper.h"
#include "ui/framework/UISpline.h"
#include "ui/framework/UISplineSampling.h"

namespace {

// The mesh points of one kept sample: its band's four rows across the curve (outer
// edge, inner border row, inner border row, outer edge) and their UVs.
struct PathRing {
  glm::vec3 position[4];
  glm::vec2 uv[4];
};

// Scratch shared by every path (mesh builds run on the main thread one at a time): the
// previous and the current ring, and the first ring for an enclosed curve's closing.
PathRing gPathScratch[2];
PathRing gPathWrap;

void BuildPathRing(PathRing& ring, const glm::vec3& s, const glm::vec3& n, float width, float u,
               const spline_mesh::SpriteMeasures& m) {
  ring.position[0] = s - n * (width * 0.5f);
  ring.position[3] = s + n * (width * 0.5f);
  ring.position[1] = ring.position[0] + n * m.border.y;
  ring.position[2] = ring.position[3] - n * m.border.w;
  ring.uv[0] = {u, m.outer.y};
  ring.uv[1] = {u, m.inner.y};
  ring.uv[2] = {u, m.inner.w};
  ring.uv[3] = {u, m.outer.w};
}

// Three quads between ring a and ring b, one per pair of neighbouring rows; the UVs of
// each end are given apart from its positions.
void AddPathSegment(VertexHelper& vh, const glm::vec3 (&a)[4], const glm::vec2 (&aUv)[4], const glm::vec3 (&b)[4],
                const glm::vec2 (&bUv)[4], Color32 color) {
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

void AddPathSegment(VertexHelper& vh, const PathRing& a, const PathRing& b, Color32 color) {
  AddPathSegment(vh, a.position, a.uv, b.position, b.uv, color);
}

}  // namespace

void UISplinePath::SetSpline(Ref<UISpline> spline) {
  StopListening();
  mSpline = spline;
  if (isActiveAndEnabled()) Listen();
  mMeshDirty = true;
}

void UISplinePath::OnEnable() { Listen(); }

void UISplinePath::OnDisable() { StopListening(); }

void UISplinePath::Listen() {
  StopListening();
  UISpline* spline = mSpline.Get();
  if (!spline) return;
  mListened = spline;
  mListenerId = spline->OnSplineChange.AddListener(Ref<Object>(this), [this] { OnSplineChange(); });
}

void UISplinePath::StopListening() {
  if (UISpline* spline = mListened.Get()) spline->OnSplineChange.RemoveListener(mListenerId);
  mListened = nullptr;
  mListenerId = 0;
}

void UISplinePath::OnPopulateMesh(VertexHelper& vh) const {
  mMeshDirty = false;
  UISpline* spline = mSpline.Get();
  if (!spline) return;
  const spline_mesh::SpriteMeasures m = spline_mesh::MeasuresOf(activeSprite());
  const Color32 color = Color32::From(this->color());
  const float innerSpan = m.inner.z - m.inner.x;
  int current = 0;
  spline_mesh::ForEachKeptSample(*spline, mThreshold, [&](bool first, float t) {
    const int previous = current;
    current = first ? 0 : 1 - previous;
    PathRing& ring = gPathScratch[current];
    BuildPathRing(ring, spline->currentSample(), spline->currentNormal(), mWidth, m.inner.x + innerSpan * t, m);
    if (first) gPathWrap = ring;
    else AddPathSegment(vh, gPathScratch[previous], ring, color);
  });
  if (spline->enclosed()) {
    // The closing band reaches the first ring's positions with the last ring's UVs.
    const PathRing& last = gPathScratch[current];
    AddPathSegment(vh, last.position, last.uv, gPathWrap.position, last.uv, color);
    return;
  }
  if (mStyle != Style::Sliced) return;
  // End caps: the band continues past each end along the curve's direction by the
  // sprite's left and right borders, showing them.
  PathRing& end = gPathScratch[0];
  PathRing& cap = gPathScratch[1];
  const glm::vec3 s0 = spline->Sample(0.0f);
  const glm::vec3 n0 = spline->currentNormal();
  const glm::vec3 d0 = spline_mesh::DirectionOf(spline->currentDerivative());
  BuildPathRing(end, s0, n0, mWidth, m.inner.x, m);
  BuildPathRing(cap, s0 - d0 * m.border.x, n0, mWidth, m.outer.x, m);
  AddPathSegment(vh, cap, end, color);
  const glm::vec3 s1 = spline->Sample(1.0f);
  const glm::vec3 n1 = spline->currentNormal();
  const glm::vec3 d1 = spline_mesh::DirectionOf(spline->currentDerivative());
  BuildPathRing(end, s1, n1, mWidth, m.inner.z, m);
  BuildPathRing(cap, s1 + d1 * m.border.z, n1, mWidth, m.outer.z, m);
  AddPathSegment(vh, end, cap, color);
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
