#pragma once
// One flat part of a gauge lying in the world (the ground tag's fills, ring, dividers
// and badge), drawn as a mesh in its object's XY plane, facing -Z, alpha blended: an
// arc (a ring sector of `angle` degrees centred on +Y, from innerRadius to outerRadius,
// lit from its +X end over fillAmount of the sweep) or a quad (size around center,
// showing a sprite when one is set). Colour, fill and sprite are state the game writes,
// as it would on an image; the mesh is rebuilt in the late update after a change. It
// adds the MeshFilter and MeshRenderer it draws with when its object has none. An arc
// is built when its mesh is read (for drawing, through the filter, or mesh()) from what
// the late update found: a run that draws nothing builds none.
// Template properties: "shape" (0 arc, 1 quad), "angle", "innerRadius", "outerRadius",
// "segments", "size", "center", "fillAmount", "color" ([r, g, b, a], 0..1), "sprite"
// (a sprite name), "order" (the renderer's sorting order).

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "platform/Color32.h"
#include "platform/Component.h"

class Material;
class Mesh;
struct MeshBounds;
class Texture2D;

class GaugeMesh : public Component {
 public:
  enum class Shape : int32_t { Arc = 0, Quad = 1 };

  Shape shape = Shape::Arc;
  float angle = 360.0f;
  float innerRadius = 0.5f;
  float outerRadius = 1.0f;
  int segments = 32;
  glm::vec2 size{1.0f, 1.0f};
  glm::vec2 center{0.0f, 0.0f};
  int order = 0;

  float fillAmount() const { return mFillAmount; }
  void SetFillAmount(float amount);  // clamped to 0..1
  Color32 color() const { return mColor; }
  void SetColor(Color32 color);
  // The sprite a quad shows (found by name among the loaded atlases when the mesh is
  // built); empty shows the plain colour.
  void SetSprite(const std::string& name);
  const std::string& sprite() const { return mSprite; }

  // The mesh, holding what the last late update or Rebuild found (null before Awake).
  const std::shared_ptr<Mesh>& mesh() {
    BuildPendingArc();
    return mMesh;
  }
  // Builds the mesh now when something changed.
  void Rebuild();

  static void Register();

 protected:
  void Awake() override;
  void LateUpdate() override;

 private:
  // What an arc is built from, as the late update found it.
  struct ArcInputs {
    float angle = 0.0f;
    float innerRadius = 0.0f;
    float outerRadius = 0.0f;
    int segments = 0;
    float fillAmount = 0.0f;
    Color32 color{};
  };
  // Notes a change for the late update to take (it sits out the frame loop while none waits).
  void MarkDirty() {
    mDirty = true;
    SetLateUpdateSuspended(false);
  }
  // Takes a change in: a quad is built at once, an arc's inputs kept for its build.
  void TakeChange();
  void BuildPendingArc() {
    if (mArcPending) BuildArc();
  }
  // Empties the lists built into, keeping room for the whole arc of that many segments.
  void ReserveLists(int segmentsToHold);
  // Builds the pending arc.
  void BuildArc();
  // The whole arc's spokes (inner and outer vertex of each), their uv and its triangles,
  // kept until the sweep, the segments or a radius change.
  void BuildArcTable(float sweep, int total, float radiusIn, float radiusOut);
  // The two triangles of the quad between spokes k and k + 1 of vert, at indices + 6k.
  static void WriteArcQuad(const glm::vec3* vert, uint32_t* indices, size_t k);
  void BuildQuad();
  // Sets the material's texture when it is not the one shown already.
  void ShowTexture(const std::shared_ptr<Texture2D>& texture);
  // What a set of lists holds: an arc of the kept table lit over `steps` spokes (-1: not
  // known to be one), in `color`.
  struct ArcLists {
    int steps = -1;
    Color32 color{};
  };
  // Hands the lists built (holding `built`) to the mesh and takes back those it held.
  void SwapLists(const ArcLists& built, const MeshBounds* bounds);

  float mFillAmount = 1.0f;
  Color32 mColor{};
  std::string mSprite;
  bool mDirty = true;
  // Late updates in a row that found no change, up to the count that suspends them.
  static constexpr int kCleanLateUpdatesToSuspend = 2;
  int mCleanLateUpdates = 0;
  bool mArcPending = false;  // mPendingArc is not built yet
  ArcInputs mPendingArc;
  std::shared_ptr<Mesh> mMesh;
  std::shared_ptr<Material> mMaterial;
  std::shared_ptr<Texture2D> mTexture;  // the material's texture, once set
  bool mTextureShown = false;
  // The lists between rebuilds: those the mesh held before the last one.
  std::vector<glm::vec3> mVertices;
  std::vector<glm::vec2> mUv;
  std::vector<Color32> mColors;
  std::vector<uint32_t> mIndices;
  float mArcSweep = -1.0f;  // the whole arc's table was built for these (none yet)
  int mArcSegments = 0;
  float mArcInner = 0.0f;
  float mArcOuter = 0.0f;
  std::vector<glm::vec3> mArcVertices;
  std::vector<glm::vec2> mArcUv;
  std::vector<uint32_t> mArcIndices;
  std::vector<glm::vec3> mArcMin, mArcMax;  // [k]: the bounds of spokes 0..k
  // The lists in hand and those the mesh holds, as the rebuilds left them; the mesh's
  // only while its version is still the one the last rebuild left. A rebuild keeps the
  // part of the lists in hand it would copy again.
  ArcLists mHandLists, mMeshLists;
  uint64_t mMeshVersion = 0;
};
