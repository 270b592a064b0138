/*
 * Builds the fill as a fan from the centre to the spline's kept samples, with one closing step
 * from the last sample back to the first. ForEachKeptSample calls back for each kept sample and
 * the callback reads the spline's current values, so it must not sample the spline itself before
 * reading them. Tiled derives its UVs from positions and has mainTexture supply the tile texture;
 * Sliced uses three fixed UVs and adds the rim.
 */
#include "ui/framework/UISplineFill.h"

#include <algorithm>
#include <cmath>
#include <iterator>

#include "platform/ComponentRegistry.h"
#include "platform/Log.h"
#include "platform/Sprite.h"
#include "platform/VertexHelper.h"
#include "ui/framework/UISpline.h"
#include "ui/framework/UISplineSampling.h"

namespace {

// A kept sample's centre, rim row and outline point (the fourth entry unused).
using FillRingPoints = glm::vec3[4];

void AddFillQuad(VertexHelper& vh, const glm::vec3& a, const glm::vec3& b, const glm::vec3& c, const glm::vec3& d,
                 const glm::vec2& uvAB, const glm::vec2& uvCD, Color32 color) {
  const int i = vh.currentVertCount();
  vh.AddVert(a, color, uvAB);
  vh.AddVert(b, color, uvAB);
  vh.AddVert(c, color, uvCD);
  vh.AddVert(d, color, uvCD);
  vh.AddTriangle(i, i + 1, i + 2);
  vh.AddTriangle(i + 2, i + 3, i);
}

// Two quads between the current ring c and the previous ring p: the wedge from the
// centre to the rim's inner row (a triangle, its two centre points coinciding), then
// the rim band.
void AddFillSegment(VertexHelper& vh, const FillRingPoints& c, const FillRingPoints& p, const glm::vec2 (&uv)[4],
                    Color32 color) {
  // c[0] and p[0] are both the centre, so the quad's first triangle has no area and its second one
  // fills the wedge.
  AddFillQuad(vh, c[0], p[0], p[1], c[1], uv[0], uv[1], color);
  AddFillQuad(vh, c[1], p[1], p[2], c[2], uv[1], uv[2], color);
}

}  // namespace

glm::vec3 UISplineFill::mVertWrap[4];
glm::vec3 UISplineFill::mVertScratch[2][4];
glm::vec2 UISplineFill::mUVScratch[4];

void UISplineFill::SetTileTexture(std::string name) {
  mTileTexture = std::move(name);
  // Generation 0 marks the cache as empty, so that the next lookup uses the new name.
  mCachedTileGeneration = 0;
  mMeshDirty = true;
}

const Texture2D* UISplineFill::mainTexture() const {
  if (mStyle != Style::Tiled || mTileTexture.empty()) return Image::mainTexture();
  const uint64_t generation = SpriteAtlas::generation();
  // The lookup runs once per name and atlas generation. The placeholder is cached as well, so a
  // missing texture is not searched for again at every call.
  if (mCachedTileGeneration != generation) {
    mCachedTileTexture = SpriteAtlas::FindTextureOrLogMissing(mTileTexture);
    if (mCachedTileTexture) SpriteAtlas::SetTextureRepeats(mTileTexture, true);
    else mCachedTileTexture = SpriteAtlas::Placeholder().texture.get();
    mCachedTileGeneration = generation;
  }
  return mCachedTileTexture;
}

glm::vec2 UISplineFill::VertexToUniformTileUV(const glm::vec3& v) const {
  // With scale 1 and no offset, (250, 50) maps to (2.5, 0.5) unturned and to (-0.5, 2.5) when
  // turned by 90 degrees.
  const float c = mTileRotationCos, s = mTileRotationSin;
  return {mTileScale.x * (v.x * c - v.y * s) * 0.01f + mTileOffset.x,
          mTileScale.y * (v.y * c + v.x * s) * 0.01f + mTileOffset.y};
}

void UISplineFill::OnPopulateMesh(VertexHelper& vh) const {
  mMeshDirty = false;
  UISpline* spline = this->spline();
  if (!spline || !spline->enclosed()) return;
  const spline_mesh::SpriteMeasures m = spline_mesh::MeasuresOf(activeSprite());
  const Color32 color = Color32::From(this->color());
  if (mStyle == Style::Tiled) {
    // Degrees to radians. The cosine and sine must be stored before the first triangle, because
    // VertexToUniformTileUV reads them.
    const float r = mTileRotation * 0.017453292f;
    mTileRotationCos = std::cos(r);
    mTileRotationSin = std::sin(r);
    glm::vec3 first(0.0f), previous(0.0f);
    auto triangle = [&](const glm::vec3& a, const glm::vec3& b) {
      const int i = vh.currentVertCount();
      vh.AddVert(mFillCenter, color, VertexToUniformTileUV(mFillCenter));
      vh.AddVert(a, color, VertexToUniformTileUV(a));
      vh.AddVert(b, color, VertexToUniformTileUV(b));
      vh.AddTriangle(i, i + 1, i + 2);
    };
    spline_mesh::ForEachKeptSample(*spline, mThreshold, [&](bool isFirst, float) {
      const glm::vec3 s = spline->currentSample();
      if (isFirst) first = s;
      else triangle(previous, s);
      previous = s;
    });
    // n kept samples give n - 1 triangles in the callback; this one closes the fan.
    triangle(previous, first);
    return;
  }
  // Every vertex gets the same u, halfway between the inner columns, so the sprite varies only
  // from the centre to the outline.
  const float uMid = (m.inner.x + m.inner.z) * 0.5f;
  mUVScratch[0] = {uMid, m.inner.y};
  mUVScratch[1] = {uMid, m.inner.w};
  mUVScratch[2] = {uMid, m.outer.w};
  int current = 0;
  spline_mesh::ForEachKeptSample(*spline, mThreshold, [&](bool first, float) {
    const int previous = current;
    // The two slots take turns: kept samples 0, 1, 2 go to slots 0, 1, 0, and the other slot still
    // holds the sample before.
    current = first ? 0 : 1 - previous;
    FillRingPoints& ring = mVertScratch[current];
    const glm::vec3 s = spline->currentSample();
    ring[0] = mFillCenter;
    ring[1] = s + spline->currentNormal() * m.border.w;
    ring[2] = s;
    // Set aside for the closing segment, because the third kept sample overwrites slot 0.
    if (first) std::copy(std::begin(ring), std::end(ring), std::begin(mVertWrap));
    else AddFillSegment(vh, ring, mVertScratch[previous], mUVScratch, color);
  });
  AddFillSegment(vh, mVertWrap, mVertScratch[current], mUVScratch, color);
}

void UISplineFill::Register() {
  auto r = ComponentRegistry::Register<UISplineFill>("UISplineFill");
  spline_mesh::PictureProperties(r)
      .Property<Ref<UISpline>>("spline", &UISplineFill::SetSpline, &UISplineFill::splineRef)
      .Property("threshold", &UISplineFill::mThreshold)
      .Property("fillCenter", &UISplineFill::mFillCenter)
      .Property("tileScale", &UISplineFill::mTileScale)
      .Property("tileOffset", &UISplineFill::mTileOffset)
      .Property("tileRotation", &UISplineFill::mTileRotation)
      .Property<std::string>(
          "tileTexture", [](UISplineFill& f, const std::string& name) { f.SetTileTexture(name); },
          [](const UISplineFill& f) { return f.tileTexture(); })
      .Property<int>(
          "style",
          [](UISplineFill& f, const int& v) {
            // Checked before the cast, which would accept a number that names no style.
            if (v < 0 || v > 1) return Log::Warning("UISplineFill: unknown style {0}, kept", v);
            f.mStyle = static_cast<Style>(v);
          },
          [](const UISplineFill& f) { return static_cast<int>(f.mStyle); });
}
