#include "battle/presentation/PawnFootnote.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/quaternion.hpp>

#include "battle/presentation/BattlePawnInspector.h"
#include "battle/presentation/PawnModelLayout.h"
#include "platform/ComponentRegistry.h"
#include "platform/GameObject.h"
#include "platform/Mathf.h"
#include "platform/Mesh.h"
#include "platform/MeshFilter.h"
#include "platform/Time.h"
#include "platform/Transform.h"

namespace {

constexpr float kArcStart = 165.0f;
constexpr Color32 kClear{0, 0, 0, 0};
constexpr Color32 kWhiteClear{255, 255, 255, 0};
constexpr uint8_t kLitAlpha = 220;
const glm::vec3 kHighlightCorners[4] = {{0.0f, 0.0f, 1.6f}, {1.6f, 0.0f, 0.0f}, {0.0f, 0.0f, -1.6f}, {-1.6f, 0.0f, 0.0f}};

glm::vec3 ArcPoint(float degrees, float radius) {
  const float a = degrees * Mathf::kDeg2Rad;
  return {radius * Mathf::Cos(a), 0.0f, radius * Mathf::Sin(a)};
}

// The two triangles between pair p and pair n (each inner, then outer).
void AddQuad(std::vector<uint32_t>& indices, uint32_t p, uint32_t n) {
  indices.insert(indices.end(), {p, n + 1, p + 1, p, n, n + 1});
}

GameObject* PawnObject(BattlePawnView& pawn) {
  auto* component = dynamic_cast<Component*>(&pawn);
  return component ? &component->gameObject() : nullptr;
}

}  // namespace

void PawnFootnote::Setup(BattlePawnView& pawn) {
  mPawn = BattlePawnHandle(&pawn);
  GameObject* pawnObject = PawnObject(pawn);
  mRig = pawnObject ? pawnObject->GetComponentInChildren<PawnModelLayout>(true) : nullptr;
  mIsAlly = pawn.battleInfo().mTeam == 1;
  mBarColor = mIsAlly ? allyColor : enemyColor;
  mBorderColor = mIsAlly ? allyBorderColor : enemyBorderColor;
  mMaxHp = pawn.currentAttributes().mMaxHitpoints;
  mCurHp = mMaxHp;
  mBound = true;
  Build();
}

void PawnFootnote::Build() {
  mVertices.assign(kVertexCount, glm::vec3(0.0f));
  mUV.assign(kVertexCount, glm::vec2(0.0f));
  mColors.assign(kVertexCount, kClear);
  std::vector<uint32_t> indices;
  indices.reserve(348);

  const glm::vec2 highlightUV[4] = {{0.5f, 0.0f}, {1.0f, 0.0f}, {1.0f, 0.5f}, {0.5f, 0.5f}};
  for (int i = 0; i < 4; ++i) {
    mVertices[static_cast<size_t>(i)] = kHighlightCorners[i];
    mUV[static_cast<size_t>(i)] = highlightUV[i];
    mColors[static_cast<size_t>(i)] = kWhiteClear;
  }
  indices.insert(indices.end(), {0, 1, 2, 0, 2, 3});

  // Health: the texture repeats once per block of hit points along the arc.
  const float blocks = mMaxHp / hpPerBlock;
  for (int k = 0; k < barSegments; ++k) {
    const auto v = static_cast<size_t>(mBarVertexStart + 2 * k);
    const float a = kArcStart + static_cast<float>(k) * angle / static_cast<float>(barSegments - 1);
    const float u = static_cast<float>(k) * blocks / static_cast<float>(barSegments - 1);
    mVertices[v] = ArcPoint(a, innerRadius);
    mVertices[v + 1] = ArcPoint(a, outerRadius);
    mUV[v] = {u, 0.5f};
    mUV[v + 1] = {u, 1.0f};
    mColors[v] = mColors[v + 1] = mBarColor;
    if (k > 0) AddQuad(indices, static_cast<uint32_t>(v - 2), static_cast<uint32_t>(v));
  }

  // Border: the first and last steps hold its ends' texture, the middle ones stretch.
  for (int k = 0; k < borderSegments; ++k) {
    const auto v = static_cast<size_t>(mBorderVertexStart + 2 * k);
    const float a = kArcStart + static_cast<float>(k) * angle / static_cast<float>(borderSegments - 1);
    float tex = 0.0f;
    if (k == borderSegments - 1)
      tex = 0.5f;
    else if (k >= 1)
      tex = borderBorderTex + 0.1f / 9.0f * static_cast<float>(k - 1);
    mVertices[v] = ArcPoint(a, innerRadiusBorder);
    mVertices[v + 1] = ArcPoint(a, outerRadiusBorder);
    mUV[v] = {tex, 0.0f};
    mUV[v + 1] = {tex, 0.5f};
    mColors[v] = mColors[v + 1] = mBorderColor;
    if (k > 0) AddQuad(indices, static_cast<uint32_t>(v - 2), static_cast<uint32_t>(v));
  }

  // Outer arc: five blocks of four pairs, no quad between blocks; never lit.
  for (int c = 0; c < spSegments; ++c) {
    const auto v = static_cast<size_t>(mSPVertexStart + 2 * c);
    const float a = kArcStart + static_cast<float>(c) * spAngle / static_cast<float>(spSegments - 1);
    const float w = static_cast<float>(c % segmentsPerSP) / static_cast<float>(segmentsPerSP - 1);
    mVertices[v] = ArcPoint(a, innerRadiusSP);
    mVertices[v + 1] = ArcPoint(a, outerRadiusSP);
    mUV[v] = {w, 0.5f};
    mUV[v + 1] = {w, 1.0f};
    if (c % segmentsPerSP != 0) AddQuad(indices, static_cast<uint32_t>(v - 2), static_cast<uint32_t>(v));
  }

  mMesh = std::make_shared<Mesh>(gameObject().name() + " footnote");
  mMesh->SetVertices(mVertices);
  mMesh->SetUv(mUV);
  mMesh->SetColors(mColors);
  mMesh->SetTriangles(std::move(indices));
  if (MeshFilter* filter = gameObject().GetComponent<MeshFilter>()) filter->SetSharedMesh(mMesh);
  mLitPairs = barSegments;
}

void PawnFootnote::SetLitPairs(int n) {
  mLitPairs = n;
  for (int k = 0; k < barSegments; ++k) {
    const auto v = static_cast<size_t>(mBarVertexStart + 2 * k);
    const uint8_t alpha = k < n ? kLitAlpha : 0;
    mColors[v].a = mColors[v + 1].a = alpha;
  }
}

void PawnFootnote::Update() {
  if (!mBound) return;
  BattlePawnView* pawn = mPawn.Get();
  if (!pawn || !pawn->alive()) {
    mBound = false;
    Object::Destroy(&gameObject());
    return;
  }
  Transform& t = transform();
  GameObject* pawnObject = PawnObject(*pawn);
  t.SetPosition(pawnObject ? pawnObject->transform().position() : pawn->position());
  if (const PawnModelLayout* rig = mRig.Get()) t.SetRotation(rig->groundRotation());

  bool colorsChanged = false;
  bool positionsChanged = false;
  const float hp = pawn->hitpoints();
  if (!Mathf::Approximately(hp, mCurHp)) {
    mCurHp = hp;
    // Halves to even; a unit without maximum hit points lights nothing.
    const float share = mMaxHp > 0.0f ? hp * static_cast<float>(barSegments) / mMaxHp : 0.0f;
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
    for (int i = 0; i < 4; ++i) mVertices[static_cast<size_t>(i)] = turn * kHighlightCorners[i];
    positionsChanged = true;
  } else if (mHighlighted) {
    mHighlighted = false;
    for (int i = 0; i < 4; ++i) mColors[static_cast<size_t>(i)].a = 0;
    colorsChanged = true;
  }

  if (!mMesh) return;
  if (colorsChanged) mMesh->SetColors(mColors);
  if (positionsChanged) mMesh->SetVertices(mVertices);
}

void PawnFootnote::Register() { ComponentRegistry::Register<PawnFootnote>("PawnFootnote"); }
