#include "battle/presentation/GaugeMesh.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include <glm/common.hpp>
#include <glm/geometric.hpp>
#include <glm/vec3.hpp>

#include "platform/ComponentRegistry.h"
#include "platform/GameObject.h"
#include "platform/Material.h"
#include "platform/Mathf.h"
#include "platform/Mesh.h"
#include "platform/MeshFilter.h"
#include "platform/MeshRenderer.h"
#include "platform/Sprite.h"

namespace {

constexpr const char* kGaugeMeshShader = "Particles/Alpha Blended";

// Whether the triangle a, b, c winds facing -Z as given: the z of the cross product of
// its two edges from a (the only component the choice needs) is not above 0.
bool FacesAway(const glm::vec3& a, const glm::vec3& b, const glm::vec3& c) {
  const glm::vec3 x = b - a;
  const glm::vec3 y = c - a;
  return x.x * y.y - y.x * x.y <= 0.0f;
}

// Adds the triangle facing -Z (the side the gauge shows).
void AddGaugeFacing(std::vector<uint32_t>& indices, const std::vector<glm::vec3>& v, uint32_t a, uint32_t b,
                    uint32_t c) {
  const bool away = FacesAway(v[a], v[b], v[c]);
  indices.push_back(a);
  indices.push_back(away ? b : c);
  indices.push_back(away ? c : b);
}

}  // namespace

void GaugeMesh::SetFillAmount(float amount) {
  amount = std::clamp(amount, 0.0f, 1.0f);
  if (amount == mFillAmount) return;
  mFillAmount = amount;
  MarkDirty();
}

void GaugeMesh::SetColor(Color32 color) {
  if (color == mColor) return;
  mColor = color;
  MarkDirty();
}

void GaugeMesh::SetSprite(const std::string& name) {
  if (name == mSprite) return;
  mSprite = name;
  MarkDirty();
}

void GaugeMesh::Awake() {
  GameObject& self = gameObject();
  MeshFilter* filter = self.GetOrAddComponent<MeshFilter>();
  MeshRenderer* renderer = self.GetOrAddComponent<MeshRenderer>();
  mMesh = std::make_shared<Mesh>(self.name() + " gauge");
  mMaterial = std::make_shared<Material>(self.name() + " gauge", kGaugeMeshShader);
  // Both sets of lists (the mesh's and those built into) get room for the whole arc
  // now, so no rebuild in a battle's frames grows them.
  for (int set = 0; set < 2; ++set) {
    ReserveLists(segments);
    mMesh->SwapGeometry(mVertices, mUv, mColors, mIndices);
  }
  // The texture slot is made now, showing nothing, so no rebuild in a battle's frames
  // adds it; the sprite name has room for any a tag switches to.
  ShowTexture(nullptr);
  mSprite.reserve(64);
  if (filter) {
    filter->SetSharedMesh(mMesh);
    filter->SetBuilder(this, [](Component& gauge) { static_cast<GaugeMesh&>(gauge).BuildPendingArc(); });
  }
  if (renderer) {
    renderer->SetMaterials({mMaterial});
    renderer->SetSortingOrder(order);
  }
  MarkDirty();
}

void GaugeMesh::TakeChange() {
  if (!mDirty || !mMesh) return;
  mDirty = false;
  if (shape == Shape::Quad) {
    mArcPending = false;
    BuildQuad();
    return;
  }
  mPendingArc = {angle, innerRadius, outerRadius, segments, mFillAmount, mColor};
  mArcPending = true;
}

void GaugeMesh::LateUpdate() {
  if (mDirty) {
    mCleanLateUpdates = 0;
    TakeChange();
    return;
  }
  // Nothing to take until the next change: after two such frames in a row (a gauge
  // that changes most frames stays in the walk), it sits out the frame loop until then.
  if (++mCleanLateUpdates >= kCleanLateUpdatesToSuspend) SetLateUpdateSuspended(true);
}

void GaugeMesh::Rebuild() {
  TakeChange();
  BuildPendingArc();
}

void GaugeMesh::ReserveLists(int segmentsToHold) {
  mVertices.clear();
  mUv.clear();
  mColors.clear();
  mIndices.clear();
  // Room for the whole arc (of any sensible number of segments) or the quad, so a fill
  // that grows does not grow the lists.
  const auto most = static_cast<size_t>(std::clamp(segmentsToHold, 1, 256)) + 1;
  mVertices.reserve(2 * most);
  mUv.reserve(2 * most);
  mColors.reserve(2 * most);
  mIndices.reserve(6 * most);
}

void GaugeMesh::ShowTexture(const std::shared_ptr<Texture2D>& texture) {
  // Only the gauge writes its material: a rebuild of the same look sets nothing.
  if (mTextureShown && mTexture == texture) return;
  mMaterial->SetTexture("_MainTex", texture);
  mTexture = texture;
  mTextureShown = true;
}

void GaugeMesh::SwapLists(const ArcLists& built, const MeshBounds* bounds) {
  mHandLists = mMesh->version() == mMeshVersion ? mMeshLists : ArcLists{};
  if (bounds) mMesh->SwapGeometry(mVertices, mUv, mColors, mIndices, *bounds);
  else mMesh->SwapGeometry(mVertices, mUv, mColors, mIndices);
  mMeshLists = built;
  mMeshVersion = mMesh->version();
}

void GaugeMesh::BuildArcTable(float sweep, int total, float radiusIn, float radiusOut) {
  // Lists built from the table before hold none of the new one.
  mHandLists = mMeshLists = ArcLists{};
  mArcSweep = sweep;
  mArcSegments = total;
  mArcInner = radiusIn;
  mArcOuter = radiusOut;
  const auto count = static_cast<size_t>(total) + 1;
  mArcVertices.resize(2 * count);
  mArcUv.resize(2 * count);
  mArcIndices.resize(6 * static_cast<size_t>(total));
  // The spokes are evenly spaced: each is the last turned by one segment's angle, in
  // double precision so that the turns add no visible error over the arc.
  const double first = static_cast<double>(-sweep * 0.5f) * Mathf::kDeg2Rad;
  const double turn = static_cast<double>(sweep) / total * Mathf::kDeg2Rad;
  double sine = std::sin(first);
  double cosine = std::cos(first);
  const double turnSine = std::sin(turn);
  const double turnCosine = std::cos(turn);
  for (size_t k = 0; k < count; ++k) {
    const glm::vec3 dir(static_cast<float>(-sine), static_cast<float>(cosine), 0.0f);
    const double nextSine = sine * turnCosine + cosine * turnSine;
    cosine = cosine * turnCosine - sine * turnSine;
    sine = nextSine;
    mArcVertices[2 * k] = dir * radiusIn;
    mArcVertices[2 * k + 1] = dir * radiusOut;
    const float u = static_cast<float>(k) / static_cast<float>(total);
    mArcUv[2 * k] = {u, 0.0f};
    mArcUv[2 * k + 1] = {u, 1.0f};
  }
  for (size_t k = 0; k < static_cast<size_t>(total); ++k) WriteArcQuad(mArcVertices.data(), mArcIndices.data(), k);
  // The bounds of spokes 0..k: a rebuild adds only its last spoke's to those it copies.
  mArcMin.resize(count);
  mArcMax.resize(count);
  for (size_t k = 0; k < count; ++k) {
    const glm::vec3 low = glm::min(mArcVertices[2 * k], mArcVertices[2 * k + 1]);
    const glm::vec3 high = glm::max(mArcVertices[2 * k], mArcVertices[2 * k + 1]);
    mArcMin[k] = k == 0 ? low : glm::min(mArcMin[k - 1], low);
    mArcMax[k] = k == 0 ? high : glm::max(mArcMax[k - 1], high);
  }
}

void GaugeMesh::WriteArcQuad(const glm::vec3* vert, uint32_t* indices, size_t k) {
  // The quad between spokes k and k + 1 as two triangles, each turned to face -Z.
  const auto q = static_cast<uint32_t>(2 * k);
  const bool first = FacesAway(vert[q], vert[q + 1], vert[q + 3]);
  const bool second = FacesAway(vert[q], vert[q + 3], vert[q + 2]);
  uint32_t* t = indices + 6 * k;
  t[0] = q;
  t[1] = first ? q + 1 : q + 3;
  t[2] = first ? q + 3 : q + 1;
  t[3] = q;
  t[4] = second ? q + 3 : q + 2;
  t[5] = second ? q + 2 : q + 3;
}

void GaugeMesh::BuildArc() {
  mArcPending = false;
  const ArcInputs& in = mPendingArc;
  const float radiusIn = in.innerRadius;
  const float radiusOut = in.outerRadius;
  const float fillAmount = in.fillAmount;
  const Color32 color = in.color;
  // The lit part of the sweep, from the +X end: angles from +Y, positive towards -X.
  const float sweep = std::clamp(in.angle, 0.0f, 360.0f);
  const float lit = sweep * fillAmount;
  const int total = std::clamp(in.segments, 1, 256);
  // The whole arc's segments that the fill reaches, the last one cut at the fill.
  const int steps = lit > 0.0f ? std::max(1, static_cast<int>(std::ceil(static_cast<float>(total) * fillAmount))) : 0;
  if (sweep != mArcSweep || total != mArcSegments || radiusIn != mArcInner || radiusOut != mArcOuter)
    BuildArcTable(sweep, total, radiusIn, radiusOut);
  // Built into the lists the mesh held before, so a gauge that changes every frame
  // reuses their storage; the whole arc's spokes and triangles they hold already stay.
  const ArcLists hand = mHandLists;
  if (steps <= 0 || hand.steps < 0) ReserveLists(in.segments);
  if (steps > 0) {
    // The spokes before the last are the whole arc's, copied; the last lies at the fill.
    const auto copied = 2 * static_cast<size_t>(steps);
    const auto kept = 2 * static_cast<size_t>(std::clamp(hand.steps, 0, steps));
    mVertices.resize(kept);
    mVertices.insert(mVertices.end(), mArcVertices.begin() + static_cast<std::ptrdiff_t>(kept),
                     mArcVertices.begin() + static_cast<std::ptrdiff_t>(copied));
    mUv.resize(kept);
    mUv.insert(mUv.end(), mArcUv.begin() + static_cast<std::ptrdiff_t>(kept),
               mArcUv.begin() + static_cast<std::ptrdiff_t>(copied));
    const double end = static_cast<double>(-sweep * 0.5f + lit) * Mathf::kDeg2Rad;
    const glm::vec3 dir(static_cast<float>(-std::sin(end)), static_cast<float>(std::cos(end)), 0.0f);
    const glm::vec3 inner = dir * radiusIn;
    const glm::vec3 outer = dir * radiusOut;
    mVertices.push_back(inner);
    mVertices.push_back(outer);
    mUv.push_back({fillAmount, 0.0f});
    mUv.push_back({fillAmount, 1.0f});
    if (hand.steps >= 0 && hand.color == color) mColors.resize(copied + 2, color);
    else mColors.assign(copied + 2, color);
    const size_t whole = 6 * static_cast<size_t>(steps - 1);
    const size_t keptWhole = 6 * static_cast<size_t>(std::max(std::min(hand.steps, steps) - 1, 0));
    mIndices.resize(keptWhole);
    mIndices.insert(mIndices.end(), mArcIndices.begin() + static_cast<std::ptrdiff_t>(keptWhole),
                    mArcIndices.begin() + static_cast<std::ptrdiff_t>(whole));
    mIndices.resize(whole + 6);
    const auto before = static_cast<size_t>(steps - 1);
    WriteArcQuad(mVertices.data(), mIndices.data(), before);
    const MeshBounds bounds{glm::min(mArcMin[before], glm::min(inner, outer)),
                            glm::max(mArcMax[before], glm::max(inner, outer))};
    ShowTexture(nullptr);
    SwapLists({steps, color}, &bounds);
    return;
  }
  ShowTexture(nullptr);
  SwapLists({0, color}, nullptr);
}

void GaugeMesh::BuildQuad() {
  const Sprite* picture = mSprite.empty() ? nullptr : SpriteAtlas::FindOrLogMissing(mSprite);
  const glm::vec4 r = picture ? picture->uv : glm::vec4(0.0f, 0.0f, 1.0f, 1.0f);
  const glm::vec2 h = size * 0.5f;
  ReserveLists(segments);
  mVertices.insert(mVertices.end(), {{center.x - h.x, center.y - h.y, 0.0f},
                                     {center.x - h.x, center.y + h.y, 0.0f},
                                     {center.x + h.x, center.y + h.y, 0.0f},
                                     {center.x + h.x, center.y - h.y, 0.0f}});
  AddGaugeFacing(mIndices, mVertices, 0, 1, 2);
  AddGaugeFacing(mIndices, mVertices, 0, 2, 3);
  mUv.insert(mUv.end(), {{r.x, r.y}, {r.x, r.w}, {r.z, r.w}, {r.z, r.y}});
  mColors.assign(4, mColor);
  ShowTexture(picture ? picture->texture : nullptr);
  SwapLists({}, nullptr);
}

void GaugeMesh::Register() {
  using G = GaugeMesh;
  ComponentRegistry::Register<G>("GaugeMesh")
      .Property<int>(
          "shape", [](G& g, int v) { g.shape = v == 1 ? Shape::Quad : Shape::Arc; },
          [](const G& g) { return static_cast<int>(g.shape); })
      .Property("angle", &G::angle)
      .Property("innerRadius", &G::innerRadius)
      .Property("outerRadius", &G::outerRadius)
      .Property("segments", &G::segments)
      .Property("size", &G::size)
      .Property("center", &G::center)
      .Property("order", &G::order)
      .Property<float>(
          "fillAmount", [](G& g, float v) { g.SetFillAmount(v); }, [](const G& g) { return g.fillAmount(); })
      .Property<glm::vec4>(
          "color", [](G& g, const glm::vec4& v) { g.SetColor(Color32::From(v)); },
          [](const G& g) { return g.color().ToVec4(); })
      .Property<std::string>(
          "sprite", [](G& g, const std::string& v) { g.SetSprite(v); }, [](const G& g) { return g.sprite(); });
}
