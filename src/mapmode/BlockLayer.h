#pragma once
// BlockLayer: a zone's field of terrain blocks, one per cell, streamed from a pool of
// 360 block objects. Setup decides each block's seed, height and visibility from the
// zone's distance map and the height noise; every frame Tick hands a pool object to each
// visible block in the camera's view and takes it back from blocks that leave it, a
// block's prop and decoration living exactly as long as its object. One shadow mesh of
// 360 quads, rewritten each frame, draws a soft shadow under every pool object.
//
// Each column is scanned as one run: once a column's blocks have come into view and one
// falls outside it, the rest of the column is released without a test (the view cuts a
// straight column in one piece). A freed pool object keeps its mesh and place, still
// drawn, until another block takes it.

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "mapmode/Int2.h"
#include "platform/Ref.h"

class Camera;
class GameObject;
class Mesh;
class MeshFilter;
class RealmBlockInfo;
class RealmEnvironmentInfo;
class SeededRandom;
class ZoneTerrain;

// One cell's block.
struct BuildingBlock {
  std::shared_ptr<const RealmBlockInfo> mRefBlock;  // null: the environment offered none
  int32_t mInstanceIndex = -1;                      // pool slot, -1 for none
  int32_t mSeed = 0;                                // 0 to 99, picks the prop kind
  Ref<GameObject> mProp;
  Ref<GameObject> mDecoration;
  float mElevation = 0.0f;  // a whole number of block heights
  bool mNoProp = false;
  bool mVisible = false;  // false under the water line: never drawn
};

// One pool slot's object.
struct BlockInstance {
  glm::vec3 mNeutralPosition{0.0f};  // local position given at the last assignment
  Int2 mCell{-1, -1};                // the cell it was last given to
  Ref<GameObject> mTransform;        // null until the slot is first used
  Ref<MeshFilter> mMeshFilter;
};

class BlockLayer {
 public:
  static constexpr int32_t maxOnScreen = 360;
  static constexpr float blockShadowScale = 1.7f;
  static constexpr int32_t kShadowVertexCount = maxOnScreen * 4;
  static constexpr int32_t kShadowIndexCount = maxOnScreen * 6;

  // The owner gives the walkable grid, the distance map, the water depth, the noise
  // scales and the zone's materials.
  BlockLayer(const ZoneTerrain& owner, std::shared_ptr<const RealmEnvironmentInfo> envInfo, int32_t x, int32_t y,
             float elevation);
  ~BlockLayer();
  BlockLayer(const BlockLayer&) = delete;
  BlockLayer& operator=(const BlockLayer&) = delete;

  // Creates the root object under the parent (once), frees the pool and draws each
  // cell's seed, height, visibility and no-prop flag from rnd, cells x-major.
  void Setup(std::string_view name, GameObject& parent, SeededRandom& rnd);
  // Streams the blocks for the camera (none: every block keeps what it has), then
  // rewrites the shadow mesh.
  void Tick(const Camera* viewingCamera, float deltaTime = 0.0f);
  // The point's viewport position lies within 0.1 outside the view and in front.
  static bool FrustumTest(const Camera& cam, const glm::vec3& center);
  // The block's pool object, given one (at pos, with its prop and decoration) from the
  // first free slot when it had none; null when every slot is taken, or for a cell
  // outside the grid or without a block kind.
  GameObject* UpdateAssignInstance(int32_t x, int32_t y, const glm::vec3& pos);
  // Frees the block's slot and destroys its prop and decoration at once.
  void ReleaseBlockInstance(int32_t x, int32_t y);
  void UpdateShadowMesh();
  // A decoration picked by the block kind's weights on the engine's generator.
  void PutDecorationOnBlock(int32_t x, int32_t y, GameObject& parent);
  // Destroys the pool objects (props and decorations with them), the shadow object and
  // mesh and the root.
  void Clear();

  // ---- State ----
  const Int2& dimension() const { return mDimension; }
  bool IsInside(int32_t x, int32_t y) const { return x >= 0 && y >= 0 && x < mDimension.x && y < mDimension.y; }
  BuildingBlock& block(int32_t x, int32_t y) { return mBlocks[Index(x, y)]; }
  const BuildingBlock& block(int32_t x, int32_t y) const { return mBlocks[Index(x, y)]; }
  // The block's position in the zone, as Tick places it.
  glm::vec3 BlockPosition(int32_t x, int32_t y) const;
  const std::array<BlockInstance, maxOnScreen>& pool() const { return mPool; }
  const std::array<bool, maxOnScreen>& poolAvailable() const { return mPoolAvailable; }
  GameObject* root() const;
  GameObject* blockShadowObject() const;
  const std::shared_ptr<Mesh>& blockShadowMesh() const { return mBlockShadowMesh; }
  float elevation() const { return mElevation; }
  // Frustum tests the last Tick made (the run cut shows in it).
  int32_t frustumTestsLastTick() const { return mFrustumTests; }

  // The cells [x0, x1] x [y0, y1] whose block centres can pass the frustum test.
  struct CellRect {
    int32_t x0, x1, y0, y1;
  };
  // Those cells for a camera that looks down at the ground with its whole view; none when
  // the view reaches the horizon (or the layer is empty), and every cell is tested.
  std::optional<CellRect> ViewRect(const Camera& cam) const;
  // Whether Tick tests only the cells of the view rectangle (the same outcome, at a cost
  // that does not grow with the zone); off, every cell is scanned.
  void SetCullByViewRect(bool on) { mCullByViewRect = on; }

 private:
  size_t Index(int32_t x, int32_t y) const {
    return static_cast<size_t>(x) * static_cast<size_t>(mDimension.y) + static_cast<size_t>(y);
  }
  void CreateShadowMesh();

  const ZoneTerrain& mOwner;
  std::shared_ptr<const RealmEnvironmentInfo> mEnvInfo;
  Int2 mDimension;
  float mElevation = 0.0f;
  glm::vec2 mHalfSize{0.0f};
  std::vector<BuildingBlock> mBlocks;  // [x, y], x-major
  Ref<GameObject> mRoot;
  std::array<BlockInstance, maxOnScreen> mPool{};
  std::array<bool, maxOnScreen> mPoolAvailable{};
  Ref<GameObject> mBlockShadowGO;
  std::shared_ptr<Mesh> mBlockShadowMesh;
  std::vector<glm::vec3> mBlockShadowVertices;
  // Kept to hand to the mesh with the vertices each frame (it hands the old ones back).
  std::vector<glm::vec2> mBlockShadowUv;
  std::vector<uint32_t> mBlockShadowIndices;
  int32_t mFrustumTests = 0;
  // The lowest and highest block centre of the visible blocks, for the view rectangle.
  float mLowestBlock = 0.0f;
  float mHighestBlock = 0.0f;
  bool mCullByViewRect = true;

  void ScanColumn(const Camera& cam, int32_t x, int32_t y0, int32_t y1);
};
