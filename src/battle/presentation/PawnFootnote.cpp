/*
 * Builds one mesh with a fixed vertex layout, then animates it by rewriting vertex colours and the
 * four highlight corners. Setup stores the pawn's side and maximum hit points before Build, which
 * needs them for colours and texture repeats. Update does nothing until Setup has run; it then
 * follows the pawn, compares its hit points with the last seen value and sends only the changed
 * arrays to the mesh. Indices and texture coordinates stay as Build made them.
 */
#include "battle/presentation/PawnFootnote.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/quaternion.hpp>

#include "battle/presentation/BattlePawnInspector.h"
#include "battle/presentation/PawnModelLayout.h"
#include "platform/ComponentRegistry.h"
#include "platform/GameObject.h"
#include "platform/Material.h"
#include "platform/Mathf.h"
#include "platform/Mesh.h"
#include "platform/MeshFilter.h"
#include "platform/MeshRenderer.h"
#include "platform/Texture2D.h"
#include "platform/Time.h"
#include "platform/Transform.h"

namespace {

// In degrees. The 210-degree arcs run from here through 270 to 375, leaving a 150-degree gap
// centred on local +z.
constexpr float kFootnoteArcStart = 165.0f;
constexpr Color32 kFootnoteClear{0, 0, 0, 0};
constexpr Color32 kFootnoteWhiteClear{255, 255, 255, 0};
// Equals the alpha of allyColor and enemyColor, so a pair that is lit again looks as it did when
// built.
constexpr uint8_t kFootnoteLitAlpha = 220;
const glm::vec3 kFootnoteHighlightCorners[4] = {
    {0.0f, 0.0f, 1.6f}, {1.6f, 0.0f, 0.0f}, {0.0f, 0.0f, -1.6f}, {-1.6f, 0.0f, 0.0f}};

glm::vec3 FootnoteArcPoint(float degrees, float radius) {
  const float a = degrees * Mathf::kDeg2Rad;
  return {radius * Mathf::Cos(a), 0.0f, radius * Mathf::Sin(a)};
}

// The two triangles between pair p and pair n (each inner, then outer).
void AddFootnoteQuad(std::vector<uint32_t>& indices, uint32_t p, uint32_t n) {
  // Both triangles wind the same way as the highlight's two, so the whole mesh faces one side.
  indices.insert(indices.end(), {p, n + 1, p + 1, p, n, n + 1});
}

// The ring's picture, made once: the upper half (health and outer arcs) solid, so the
// vertex colours show as they are; the lower left quarter (the border) opaque only along
// its inner and outer edges; the lower right quarter (the highlight) a soft square
// glow. Sampling clamps at the edges, so the health arc's texture coordinates past 1
// read the same solid texels.
std::shared_ptr<Texture2D> FootnoteTexture() {
  static const std::shared_ptr<Texture2D> texture = [] {
    constexpr int kSize = 64;
    auto t = std::make_shared<Texture2D>("PawnFootnoteRing", kSize, kSize, Texture2D::Format::RGBA32);
    std::vector<uint8_t>& px = t->mutablePixels();
    // Every texel starts opaque white; the loops below change only alpha in the lower half,
    // leaving the tint to the vertex colours.
    px.assign(static_cast<size_t>(kSize * kSize * 4), 255);
    for (int y = 0; y < kSize / 2; ++y) {
      for (int x = 0; x < kSize; ++x) {
        const float v = (static_cast<float>(y) + 0.5f) / (kSize / 2);  // 0..1 over the lower half
        float alpha = 1.0f;
        if (x < kSize / 2) {
          // With 32 rows, v is (y + 0.5) / 32, so rows 0 to 5 and 26 to 31 are opaque and the rows
          // between are clear.
          alpha = v < 0.18f || v > 0.82f ? 1.0f : 0.0f;  // the border's two edges
        } else {
          const float u = (static_cast<float>(x - kSize / 2) + 0.5f) / (kSize / 2);
          const float edge = std::min(std::min(u, 1.0f - u), std::min(v, 1.0f - v)) * 2.0f;  // 0 at the rim
          // The glow reaches its peak alpha of 0.6 (stored as 153) once edge is 0.625, about 31%
          // of the way in from the nearest side.
          alpha = std::clamp(edge * 1.6f, 0.0f, 1.0f) * 0.6f;
        }
        px[static_cast<size_t>((y * kSize + x) * 4 + 3)] = static_cast<uint8_t>(alpha * 255.0f);
      }
    }
    t->MarkChanged();
    return t;
  }();
  return texture;
}

GameObject* FootnotePawnObject(BattlePawnView& pawn) {
  // A cross-cast: a view that is not also a component gives null, and the callers then do without
  // a rig or use the view's own position.
  auto* component = dynamic_cast<Component*>(&pawn);
  return component ? &component->gameObject() : nullptr;
}

}  // namespace

void PawnFootnote::Setup(BattlePawnView& pawn) {
  mPawn = BattlePawnHandle(&pawn);
  GameObject* pawnObject = FootnotePawnObject(pawn);
  mRig = pawnObject ? pawnObject->GetComponentInChildren<PawnModelLayout>(true) : nullptr;
  mIsAlly = pawn.battleInfo().mTeam == 1;
  mBarColor = mIsAlly ? allyColor : enemyColor;
  mBorderColor = mIsAlly ? allyBorderColor : enemyBorderColor;
  mMaxHp = pawn.currentAttributes().mMaxHitpoints;
  // Starts as full to match the fully lit arc that Build makes; a pawn already hurt is corrected
  // by the first Update, which sees the difference.
  mCurHp = mMaxHp;
  mBound = true;
  Build();
}

void PawnFootnote::Build() {
  mVertices.assign(kVertexCount, glm::vec3(0.0f));
  mUV.assign(kVertexCount, glm::vec2(0.0f));
  mColors.assign(kVertexCount, kFootnoteClear);
  std::vector<uint32_t> indices;
  // Six for the highlight, 31 * 6 for health, 11 * 6 for the border and 15 * 6 for the outer arc.
  indices.reserve(348);

  const glm::vec2 highlightUV[4] = {{0.5f, 0.0f}, {1.0f, 0.0f}, {1.0f, 0.5f}, {0.5f, 0.5f}};
  for (int i = 0; i < 4; ++i) {
    mVertices[static_cast<size_t>(i)] = kFootnoteHighlightCorners[i];
    mUV[static_cast<size_t>(i)] = highlightUV[i];
    mColors[static_cast<size_t>(i)] = kFootnoteWhiteClear;
  }
  indices.insert(indices.end(), {0, 1, 2, 0, 2, 3});

  // Health: the texture repeats once per block of hit points along the arc.
  const float blocks = mMaxHp / hpPerBlock;
  for (int k = 0; k < barSegments; ++k) {
    const auto v = static_cast<size_t>(mBarVertexStart + 2 * k);
    // Dividing by barSegments - 1 puts the last pair exactly on the arc's end: 32 pairs make 31
    // steps of about 6.8 degrees.
    const float a = kFootnoteArcStart + static_cast<float>(k) * angle / static_cast<float>(barSegments - 1);
    // With 1000 maximum hit points there are 2.5 blocks, so u runs from 0 to 2.5.
    const float u = static_cast<float>(k) * blocks / static_cast<float>(barSegments - 1);
    mVertices[v] = FootnoteArcPoint(a, innerRadius);
    mVertices[v + 1] = FootnoteArcPoint(a, outerRadius);
    mUV[v] = {u, 0.5f};
    mUV[v + 1] = {u, 1.0f};
    mColors[v] = mColors[v + 1] = mBarColor;
    if (k > 0) AddFootnoteQuad(indices, static_cast<uint32_t>(v - 2), static_cast<uint32_t>(v));
  }

  // Border: the first and last steps hold its ends' texture, the middle ones stretch.
  for (int k = 0; k < borderSegments; ++k) {
    const auto v = static_cast<size_t>(mBorderVertexStart + 2 * k);
    const float a = kFootnoteArcStart + static_cast<float>(k) * angle / static_cast<float>(borderSegments - 1);
    float tex = 0.0f;
    if (k == borderSegments - 1) tex = 0.5f;
    else if (k >= 1) tex = borderBorderTex + 0.1f / 9.0f * static_cast<float>(k - 1);
    mVertices[v] = FootnoteArcPoint(a, innerRadiusBorder);
    mVertices[v + 1] = FootnoteArcPoint(a, outerRadiusBorder);
    mUV[v] = {tex, 0.0f};
    mUV[v + 1] = {tex, 0.5f};
    mColors[v] = mColors[v + 1] = mBorderColor;
    if (k > 0) AddFootnoteQuad(indices, static_cast<uint32_t>(v - 2), static_cast<uint32_t>(v));
  }

  // Outer arc: five blocks of four pairs, no quad between blocks; never lit.
  for (int c = 0; c < spSegments; ++c) {
    const auto v = static_cast<size_t>(mSPVertexStart + 2 * c);
    const float a = kFootnoteArcStart + static_cast<float>(c) * spAngle / static_cast<float>(spSegments - 1);
    // Runs 0, 1/3, 2/3, 1 within each block of four pairs, so every block shows the full texture
    // width.
    const float w = static_cast<float>(c % segmentsPerSP) / static_cast<float>(segmentsPerSP - 1);
    mVertices[v] = FootnoteArcPoint(a, innerRadiusSP);
    mVertices[v + 1] = FootnoteArcPoint(a, outerRadiusSP);
    mUV[v] = {w, 0.5f};
    mUV[v + 1] = {w, 1.0f};
    // The first pair of a block joins nothing behind it, which leaves the gap. The colours keep
    // the clear value assigned at the top of Build.
    if (c % segmentsPerSP != 0) AddFootnoteQuad(indices, static_cast<uint32_t>(v - 2), static_cast<uint32_t>(v));
  }

  mMesh = std::make_shared<Mesh>(gameObject().name() + " footnote");
  mMesh->SetVertices(mVertices);
  mMesh->SetUv(mUV);
  mMesh->SetColors(mColors);
  mMesh->SetTriangles(std::move(indices));
  if (MeshFilter* filter = gameObject().GetComponent<MeshFilter>()) filter->SetSharedMesh(mMesh);
  // A renderer without an authored material draws the ring blended with its own picture.
  if (MeshRenderer* renderer = gameObject().GetComponent<MeshRenderer>(); renderer && renderer->materials().empty()) {
    auto material = std::make_shared<Material>("PawnFootnote", "Particles/Alpha Blended");
    material->SetTexture("_MainTex", FootnoteTexture());
    renderer->SetMaterials({material});
  }
  mLitPairs = barSegments;
}

void PawnFootnote::SetLitPairs(int n) {
  mLitPairs = n;
  for (int k = 0; k < barSegments; ++k) {
    const auto v = static_cast<size_t>(mBarVertexStart + 2 * k);
    // Only alpha changes, so the team tint survives. The quad between the last lit pair and the
    // first unlit one fades out, as vertex colours are interpolated.
    const uint8_t alpha = k < n ? kFootnoteLitAlpha : 0;
    mColors[v].a = mColors[v + 1].a = alpha;
  }
}

void PawnFootnote::Update() {
  if (!mBound) return;
  BattlePawnView* pawn = mPawn.Get();
  if (!pawn || !pawn->alive()) {
    // Cleared first, so another Update before the object goes away returns at once.
    mBound = false;
    Object::Destroy(&gameObject());
    return;
  }
  Transform& t = transform();
  GameObject* pawnObject = FootnotePawnObject(*pawn);
  t.SetPosition(pawnObject ? pawnObject->transform().position() : pawn->position());
  if (const PawnModelLayout* rig = mRig.Get()) t.SetRotation(rig->groundRotation());

  bool colorsChanged = false;
  bool positionsChanged = false;
  const float hp = pawn->hitpoints();
  if (!Mathf::Approximately(hp, mCurHp)) {
    mCurHp = hp;
    // Halves to even; a unit without maximum hit points lights nothing.
    const float share = mMaxHp > 0.0f ? hp * static_cast<float>(barSegments) / mMaxHp : 0.0f;
    // 600 of 1000 hit points give 19.2, so 19 pairs are lit; 12.5 would round to 12. The clamp
    // keeps healing above the maximum, or hit points below zero, within the arc.
    const int n = std::clamp(static_cast<int>(std::nearbyint(share)), 0, barSegments);
    SetLitPairs(n);
    colorsChanged = true;
  }

  if (BattlePawnInspector::focus() == pawn) {
    if (!mHighlighted) {
      mHighlighted = true;
      for (int i = 0; i < 4; ++i) mColors[static_cast<size_t>(i)] = mIsAlly ? allyHighlightColor : enemyHighlightColor;
      colorsChanged = true;
    }
    mHighlightRotateAngle += highlightRotateSpeed * Time::deltaTime();
    const glm::quat turn = glm::angleAxis(mHighlightRotateAngle * Mathf::kDeg2Rad, glm::vec3(0.0f, 1.0f, 0.0f));
    // Turned from the constant corners by the total angle, not from last frame's vertices, so
    // rounding errors do not build up and the square keeps its size.
    for (int i = 0; i < 4; ++i) mVertices[static_cast<size_t>(i)] = turn * kFootnoteHighlightCorners[i];
    positionsChanged = true;
  } else if (mHighlighted) {
    mHighlighted = false;
    // Zero alpha hides the square where it stands. The angle is kept, so the turn resumes from
    // there at the next focus.
    for (int i = 0; i < 4; ++i) mColors[static_cast<size_t>(i)].a = 0;
    colorsChanged = true;
  }

  if (!mMesh) return;
  if (colorsChanged) mMesh->SetColors(mColors);
  if (positionsChanged) mMesh->SetVertices(mVertices);
}

void PawnFootnote::Register() { ComponentRegistry::Register<PawnFootnote>("PawnFootnote"); }
