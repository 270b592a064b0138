#pragma once
// A health ring on the ground under a pawn, one procedural mesh: a 210-degree arc of 32
// segments lit in proportion to the pawn's hit points (its texture repeating once per
// 400 hit points, so the blocks show), a border arc around it, a 150-degree outer arc of
// five blocks (built transparent), and a square highlight that turns under the pawn
// while it is the battle's focus pawn (BattlePawnInspector). A component on an object
// with a MeshFilter and a MeshRenderer; Setup binds it to a pawn and builds the mesh,
// then each frame it follows the pawn with the rig's ground rotation and destroys its
// object once the pawn is dead or gone. The battle draws the ground tag instead; no
// part of the battle calls Setup.
//
// Mesh layout (132 vertices, 348 indices; arc points (r cos a, 0, r sin a), arcs from
// 165 degrees): highlight 0..3, health pairs 4..67 (inner, outer), border pairs 68..91,
// outer pairs 92..131.

#include <cstdint>
#include <memory>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "battle/BattlePawnHandle.h"
#include "platform/Color32.h"
#include "platform/Component.h"
#include "platform/Ref.h"

class Mesh;
class PawnModelLayout;

class PawnFootnote : public Component {
 public:
  static constexpr Color32 allyColor{108, 128, 255, 220};
  static constexpr Color32 enemyColor{255, 108, 128, 220};
  static constexpr Color32 allyBorderColor{0, 0, 208, 255};
  static constexpr Color32 enemyBorderColor{208, 0, 0, 255};
  static constexpr Color32 allyHighlightColor{230, 240, 255, 255};
  static constexpr Color32 enemyHighlightColor{255, 230, 240, 255};

  static constexpr int barSegments = 32;
  static constexpr float angle = 210.0f;
  static constexpr float innerRadius = 0.4f;
  static constexpr float outerRadius = 0.8f;
  static constexpr float hpPerBlock = 400.0f;
  static constexpr int borderSegments = 12;
  static constexpr float innerRadiusBorder = 0.38f;
  static constexpr float outerRadiusBorder = 0.82f;
  static constexpr float borderBorderTex = 0.2f;
  static constexpr int spSegments = 20;
  static constexpr float spAngle = 150.0f;
  static constexpr int segmentsPerSP = 4;
  static constexpr float innerRadiusSP = 0.8f;
  static constexpr float outerRadiusSP = 1.0f;
  static constexpr float highlightRadius = 1.6f;
  static constexpr float highlightRotateSpeed = 180.0f;

  static constexpr int mHighlightVertexStart = 0;
  static constexpr int mBarVertexStart = 4;
  static constexpr int mBorderVertexStart = 68;
  static constexpr int mSPVertexStart = 92;
  static constexpr int kVertexCount = 132;

  void Setup(BattlePawnView& pawn);

  const std::shared_ptr<Mesh>& mesh() const { return mMesh; }
  // Health pairs lit now (0..32).
  int litPairs() const { return mLitPairs; }
  bool highlighted() const { return mHighlighted; }

  static void Register();

 protected:
  void Update() override;

 private:
  void Build();
  void SetLitPairs(int n);

  std::vector<glm::vec3> mVertices;
  std::vector<glm::vec2> mUV;
  std::vector<Color32> mColors;
  BattlePawnHandle mPawn;
  Ref<PawnModelLayout> mRig;
  std::shared_ptr<Mesh> mMesh;
  float mMaxHp = 0.0f;
  float mCurHp = 0.0f;
  bool mHighlighted = false;
  float mHighlightRotateAngle = 0.0f;
  bool mIsAlly = false;
  bool mBound = false;
  int mLitPairs = barSegments;
  Color32 mBarColor{}, mBorderColor{};
};
