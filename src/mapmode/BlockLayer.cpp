/*
 * Turns a grid of terrain cells into at most 360 live objects around the camera. Block kinds must
 * be in mRefBlock before Setup, which reads them while it fixes heights and flags. Each Tick
 * narrows the grid with ViewRect, runs ScanColumn over the columns left, and lets the frustum test
 * choose between UpdateAssignInstance and ReleaseBlockInstance, then rewrites the shadows. A
 * block's mInstanceIndex and its slot's mPoolAvailable flag describe one pairing and change
 * together; the slot's mCell counts only while the slot is taken. After Clear, Setup has to run
 * again before blocks can be handed out.
 */
#include "mapmode/BlockLayer.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <utility>

#include <fmt/format.h>
#include <glm/common.hpp>

#include "core/MathU.h"
#include "core/PerlinNoise.h"
#include "mapmode/RealmEnvironmentInfo.h"
#include "mapmode/ZoneLayout.h"
#include "mapmode/ZoneTerrain.h"
#include "platform/Camera.h"
#include "platform/GameObject.h"
#include "platform/Material.h"
#include "platform/Mesh.h"
#include "platform/MeshFilter.h"
#include "platform/MeshRenderer.h"
#include "platform/SeededRandom.h"

namespace {

constexpr int32_t kHeightChannel = 1;
constexpr float kPropLift = 0.02f;    // props stand just above the block's top
constexpr float kShadowLift = 0.01f;  // the shadow quad just above the block's origin
constexpr float kViewportMargin = 0.1f;
constexpr float kShadowBoundsSize = 9999.0f;

enum class RunState { Before, InView, After };

// Destroys at once rather than at the end of the frame, so a slot freed and reused within one Tick
// does not carry the old block's prop under the new one.
void DestroyNow(Ref<GameObject>& object) {
  if (GameObject* o = object.Get()) Object::DestroyImmediate(o);
  object = {};
}

}  // namespace

// Negative sizes become 0, which gives an empty grid. mBlocks is sized from mDimension, so
// mDimension must stay declared before it: members are initialised in declaration order.
BlockLayer::BlockLayer(const ZoneTerrain& owner, std::shared_ptr<const RealmEnvironmentInfo> envInfo, int32_t x,
                       int32_t y, float elevation)
    : mOwner(owner),
      mEnvInfo(std::move(envInfo)),
      mDimension{std::max(0, x), std::max(0, y)},
      mElevation(elevation),
      mBlocks(static_cast<size_t>(mDimension.x) * static_cast<size_t>(mDimension.y)) {
  const float length = mEnvInfo ? mEnvInfo->blockLength : 0.0f;
  mHalfSize = {static_cast<float>(mDimension.x) * length * 0.5f, static_cast<float>(mDimension.y) * length * 0.5f};
  mPoolAvailable.fill(true);
}

BlockLayer::~BlockLayer() { Clear(); }

void BlockLayer::Setup(std::string_view name, GameObject& parent, SeededRandom& rnd) {
  if (!mRoot) mRoot = Ref<GameObject>(GameObject::Create(name, &parent));
  mPoolAvailable.fill(true);
  const ZoneLayout& layout = mOwner.layout();
  const int32_t waterDepth = layout.zoneInfo().mWaterDepth;
  const float blockHeight = mEnvInfo ? mEnvInfo->blockHeight : 0.0f;
  const double scale = mOwner.perlinSampleScaleHeight();
  float lowest = 0.0f, highest = 0.0f;
  for (int32_t x = 0; x < mDimension.x; ++x) {
    for (int32_t y = 0; y < mDimension.y; ++y) {
      BuildingBlock& b = block(x, y);
      b.mInstanceIndex = -1;
      // Each cell draws its seed first, and only cells with a height other than 0 draw a second
      // number. Adding, dropping or moving a draw shifts the numbers of later cells and so changes
      // the zone a given seed produces.
      b.mSeed = rnd.Next(0, 100);
      b.mNoProp = false;
      const int32_t d = layout.DistanceToWalkable(x, y);
      if (d <= 1) {
        // Paths and their neighbours, and the zone's edge, lie flat on the floor.
        b.mVisible = true;
        b.mElevation = 0.0f;
        continue;
      }
      const float noise = static_cast<float>(
          PerlinNoise::Sample(x * scale, 0.0, y * scale, mOwner.testPerlinFrequency2, kHeightChannel));
      // The further from a path, the higher or lower the ground may go. At distance 4 reach is 3:
      // noise 0.3 gives 1.8, rounded up to 2; -0.3 gives -1.8, rounded up to -1; 0.9 gives 5.4,
      // cut to 3.
      const float reach = static_cast<float>(d - 1);
      const auto h = static_cast<int32_t>(std::ceil(std::clamp(reach * 2.0f * noise, -reach, reach)));
      // With a water depth of 2, a block at -1 is still drawn and one at -2 is not.
      b.mVisible = waterDepth < 1 || h + waterDepth > 0;
      b.mElevation = static_cast<float>(h) * blockHeight;
      if (h != 0) {
        // Drawn even for a cell without a block kind, so that the draws that follow do
        // not depend on which kinds the environment offers.
        const double draw = rnd.NextDouble();
        b.mNoProp = !b.mRefBlock || draw < b.mRefBlock->oddsOfNoPropWhenRaisedOrLowered;
      }
      if (b.mVisible) {
        lowest = std::min(lowest, b.mElevation);
        highest = std::max(highest, b.mElevation);
      }
    }
  }
  mLowestBlock = mElevation + lowest;
  mHighestBlock = mElevation + highest;
}

// Row 0 is the north edge, so z falls as y rises. On a 4 by 4 grid with length 2, cell (0, 0) lies
// at x -3, z 3 and cell (3, 3) at x 3, z -3.
glm::vec3 BlockLayer::BlockPosition(int32_t x, int32_t y) const {
  const float length = mEnvInfo ? mEnvInfo->blockLength : 0.0f;
  return {(static_cast<float>(x) + 0.5f) * length - mHalfSize.x, mElevation + block(x, y).mElevation,
          mHalfSize.y - (static_cast<float>(y) + 0.5f) * length};
}

void BlockLayer::Tick(const Camera* viewingCamera, float /*deltaTime*/) {
  mFrustumTests = 0;
  if (viewingCamera) {
    const std::optional<CellRect> rect = mCullByViewRect ? ViewRect(*viewingCamera) : std::nullopt;
    if (!rect) {
      for (int32_t x = 0; x < mDimension.x; ++x) ScanColumn(*viewingCamera, x, 0, mDimension.y - 1);
    } else {
      // Every block outside the rectangle fails the test, so of those only the ones that
      // hold a slot need anything: they are released, in the order the full scan meets
      // them (x-major), so that the slots are handed out as the full scan would.
      std::vector<size_t> held;
      for (int32_t i = 0; i < maxOnScreen; ++i) {
        const BlockInstance& instance = mPool[static_cast<size_t>(i)];
        if (!mPoolAvailable[static_cast<size_t>(i)] && IsInside(instance.mCell.x, instance.mCell.y))
          held.push_back(Index(instance.mCell.x, instance.mCell.y));
      }
      std::sort(held.begin(), held.end());
      auto next = held.begin();
      const auto releaseBefore = [&](size_t index) {
        for (; next != held.end() && *next < index; ++next) {
          const auto x = static_cast<int32_t>(*next / static_cast<size_t>(mDimension.y));
          const auto y = static_cast<int32_t>(*next % static_cast<size_t>(mDimension.y));
          ReleaseBlockInstance(x, y);
        }
      };
      for (int32_t x = rect->x0; x <= rect->x1; ++x) {
        // Frees the holders that lie before this column's part of the rectangle, those south of
        // the previous column's part included, before new blocks look for slots.
        releaseBefore(Index(x, rect->y0));
        ScanColumn(*viewingCamera, x, rect->y0, rect->y1);
        while (next != held.end() && *next <= Index(x, rect->y1)) ++next;  // the scan dealt with these
      }
      // Frees the holders past the last scanned cell; with an empty rectangle the loop did not run
      // and this frees all of them.
      releaseBefore(mBlocks.size());
    }
  }
  UpdateShadowMesh();
}

// One column's run of visible blocks: tested from the north until the run ends, the
// rest released untested.
void BlockLayer::ScanColumn(const Camera& cam, int32_t x, int32_t y0, int32_t y1) {
  // The state only moves forward: for out, in, in, out, out the scan makes four tests and releases
  // the fifth block untested.
  RunState state = RunState::Before;
  for (int32_t y = y0; y <= y1; ++y) {
    const BuildingBlock& b = block(x, y);
    // Cells that are never drawn do not end the run, so a hidden block in mid-column does not cut
    // off those south of it.
    if (!b.mRefBlock || !b.mVisible) continue;
    if (state == RunState::After) {
      ReleaseBlockInstance(x, y);
      continue;
    }
    const glm::vec3 position = BlockPosition(x, y);
    ++mFrustumTests;
    if (FrustumTest(cam, position)) {
      UpdateAssignInstance(x, y, position);
      state = RunState::InView;
    } else {
      ReleaseBlockInstance(x, y);
      if (state == RunState::InView) state = RunState::After;
    }
  }
}

std::optional<BlockLayer::CellRect> BlockLayer::ViewRect(const Camera& cam) const {
  const float length = mEnvInfo ? mEnvInfo->blockLength : 0.0f;
  if (mBlocks.empty() || length <= 0.0f) return std::nullopt;
  // The view's corners a little wider than the test's, as rays from the camera plane;
  // where they cross the slab of block centres bounds every centre that can pass.
  constexpr float kWider = kViewportMargin + 0.05f;
  const float lowest = mLowestBlock - 0.01f;
  const float highest = mHighestBlock + 0.01f;
  glm::vec2 min(std::numeric_limits<float>::max()), max(std::numeric_limits<float>::lowest());
  const auto take = [&](const glm::vec3& p) {
    min = glm::min(min, glm::vec2(p.x, p.z));
    max = glm::max(max, glm::vec2(p.x, p.z));
  };
  for (const glm::vec2 corner : {glm::vec2(-kWider, -kWider), glm::vec2(1.0f + kWider, -kWider),
                                 glm::vec2(1.0f + kWider, 1.0f + kWider), glm::vec2(-kWider, 1.0f + kWider)}) {
    const glm::vec3 origin = cam.ViewportToWorldPoint({corner.x, corner.y, 0.0f});
    const glm::vec3 direction = cam.ViewportToWorldPoint({corner.x, corner.y, 1.0f}) - origin;
    if (!(direction.y < -1e-4f)) return std::nullopt;  // this corner sees the horizon
    // Both planes are needed because the ground covered by the view shifts with height. From a
    // corner 10 above a plane, dropping 2 per unit of depth, t is 5.
    for (const float plane : {lowest, highest}) {
      const float t = (plane - origin.y) / direction.y;
      take(origin + std::max(t, 0.0f) * direction);  // behind the camera plane: the plane itself
    }
  }
  if (!std::isfinite(min.x) || !std::isfinite(min.y) || !std::isfinite(max.x) || !std::isfinite(max.y))
    return std::nullopt;
  // Cell centres: x = (i + 0.5) L - half.x, z = half.y - (j + 0.5) L; one cell more each way.
  const auto cell = [&](float v) { return static_cast<double>(v) / length - 0.5; };
  // Inverts BlockPosition: with length 2 and half size 4, x -3 gives 1 / 2 - 0.5, which is cell 0.
  const double x0 = std::floor(cell(min.x + mHalfSize.x)) - 1.0, x1 = std::ceil(cell(max.x + mHalfSize.x)) + 1.0;
  const double y0 = std::floor(cell(mHalfSize.y - max.y)) - 1.0, y1 = std::ceil(cell(mHalfSize.y - min.y)) + 1.0;
  // Clamped while still a double, since casting a value outside the range of int32_t is undefined.
  // The limits lie one past the grid so that a view wholly beside it yields an empty range: on 10
  // columns, 14 to 17 becomes 11 to 9, and -8 to -5 becomes 0 to -1.
  const auto clampTo = [](double v, int32_t hi) { return static_cast<int32_t>(std::clamp(v, -1.0, hi + 1.0)); };
  CellRect rect{std::max(clampTo(x0, mDimension.x), 0), std::min(clampTo(x1, mDimension.x), mDimension.x - 1),
                std::max(clampTo(y0, mDimension.y), 0), std::min(clampTo(y1, mDimension.y), mDimension.y - 1)};
  if (rect.x0 > rect.x1 || rect.y0 > rect.y1) rect = {0, -1, 0, -1};  // nothing of the layer in view
  return rect;
}

bool BlockLayer::FrustumTest(const Camera& cam, const glm::vec3& center) {
  // The depth check is needed because a point behind the camera can still project to x and y
  // within the view.
  const glm::vec3 v = cam.WorldToViewportPoint(center);
  return v.x > -kViewportMargin && v.x < 1.0f + kViewportMargin && v.y > -kViewportMargin &&
         v.y < 1.0f + kViewportMargin && v.z > 0.0f;
}

GameObject* BlockLayer::UpdateAssignInstance(int32_t x, int32_t y, const glm::vec3& pos) {
  if (!IsInside(x, y) || !block(x, y).mRefBlock) return nullptr;  // nothing to draw there
  BuildingBlock& b = block(x, y);
  // A block that has a slot keeps it untouched: position, mesh, prop and decoration are set only
  // when a slot is taken.
  if (b.mInstanceIndex >= 0) return mPool[static_cast<size_t>(b.mInstanceIndex)].mTransform.Get();
  int32_t slot = -1;
  for (int32_t i = 0; i < maxOnScreen; ++i) {
    if (mPoolAvailable[static_cast<size_t>(i)]) {
      slot = i;
      break;
    }
  }
  if (slot < 0 || !mRoot) return nullptr;  // the pool is full: tried again next frame
  BlockInstance& instance = mPool[static_cast<size_t>(slot)];
  const ZoneTerrain::Materials& materials = mOwner.materials();
  if (!instance.mTransform) {
    GameObject* object = GameObject::Create(fmt::format("_{0}", slot), mRoot.Get());
    instance.mTransform = Ref<GameObject>(object);
    instance.mMeshFilter = Ref<MeshFilter>(object->AddComponent<MeshFilter>());
    if (auto* renderer = object->AddComponent<MeshRenderer>()) renderer->SetMaterials({materials.block});
  }
  GameObject* object = instance.mTransform.Get();
  // Returns before the slot is marked taken, so a lost object does not leave the slot held by no
  // block.
  if (!object) return nullptr;
  mPoolAvailable[static_cast<size_t>(slot)] = false;
  b.mInstanceIndex = slot;
  instance.mNeutralPosition = {pos.x, pos.y + b.mRefBlock->altitudeOffset, pos.z};
  instance.mCell = {x, y};
  object->transform().SetLocalPosition(instance.mNeutralPosition);
  if (MeshFilter* filter = instance.mMeshFilter.Get()) filter->SetSharedMesh(b.mRefBlock->mesh);

  const float lift = (mEnvInfo ? mEnvInfo->blockHeight : 0.0f) + kPropLift;
  const auto& props = b.mRefBlock->growableProps;
  if (!mOwner.layout().IsWalkable(x, y) && !b.mNoProp && !props.empty()) {
    // The stored seed makes the choice repeatable: with 5 props, seed 37 picks index 2 each time
    // the block comes back into view.
    const auto& prop = props[static_cast<size_t>(b.mSeed) % props.size()];
    if (prop) {
      b.mProp = Ref<GameObject>(ZoneTerrain::InstantiateProp(*prop, *object, glm::vec3(0.0f, lift, 0.0f),
                                                             materials.prop, materials.propShadow));
    }
  }
  PutDecorationOnBlock(x, y, *object);
  return object;
}

// The pool object stays alive for reuse; only the prop and decoration go. A block without a slot
// is left alone, so the scan can call this without asking first.
void BlockLayer::ReleaseBlockInstance(int32_t x, int32_t y) {
  if (!IsInside(x, y)) return;
  BuildingBlock& b = block(x, y);
  if (b.mInstanceIndex < 0) return;
  mPoolAvailable[static_cast<size_t>(b.mInstanceIndex)] = true;
  b.mInstanceIndex = -1;
  DestroyNow(b.mProp);
  DestroyNow(b.mDecoration);
}

void BlockLayer::PutDecorationOnBlock(int32_t x, int32_t y, GameObject& parent) {
  if (!IsInside(x, y)) return;
  BuildingBlock& b = block(x, y);
  if (!b.mRefBlock || b.mRefBlock->decorationWeights.empty()) return;
  // Drawn again on each assignment rather than from mSeed, so a block may come back with another
  // decoration or none.
  const int32_t i = MathU::WeightRandom(b.mRefBlock->decorationWeights);
  const auto& decorations = b.mRefBlock->growableDecorations;
  if (i < 0 || static_cast<size_t>(i) >= decorations.size() || !decorations[static_cast<size_t>(i)]) return;
  const float lift = (mEnvInfo ? mEnvInfo->blockHeight : 0.0f) + kPropLift;
  const ZoneTerrain::Materials& materials = mOwner.materials();
  b.mDecoration = Ref<GameObject>(ZoneTerrain::InstantiateProp(
      *decorations[static_cast<size_t>(i)], parent, glm::vec3(0.0f, lift, 0.0f), materials.prop, materials.propShadow));
}

void BlockLayer::CreateShadowMesh() {
  mBlockShadowVertices.assign(kShadowVertexCount, glm::vec3(0.0f));
  mBlockShadowUv.clear();
  mBlockShadowIndices.clear();
  mBlockShadowUv.reserve(kShadowVertexCount);
  mBlockShadowIndices.reserve(kShadowIndexCount);
  for (uint32_t k = 0; k < static_cast<uint32_t>(maxOnScreen); ++k) {
    mBlockShadowUv.insert(mBlockShadowUv.end(), {{0.0f, 0.0f}, {0.0f, 1.0f}, {1.0f, 1.0f}, {1.0f, 0.0f}});
    const uint32_t o = 4 * k;
    mBlockShadowIndices.insert(mBlockShadowIndices.end(), {o, o + 1, o + 2, o, o + 2, o + 3});
  }
  mBlockShadowMesh = std::make_shared<Mesh>("_BlockShadow");
  mBlockShadowMesh->MarkDynamic();
  // Setup must have made the root by now: the mesh is built once until Clear, so without a root it
  // would stay without an object to draw it.
  if (mRoot) {
    GameObject* object = GameObject::Create("_BlockShadow", mRoot.Get());
    mBlockShadowGO = Ref<GameObject>(object);
    if (auto* filter = object->AddComponent<MeshFilter>()) filter->SetSharedMesh(mBlockShadowMesh);
    if (auto* renderer = object->AddComponent<MeshRenderer>())
      renderer->SetMaterials({mEnvInfo ? mEnvInfo->blockShadowMaterial : nullptr});
  }
}

void BlockLayer::UpdateShadowMesh() {
  if (!mBlockShadowMesh) CreateShadowMesh();
  const float d = (mEnvInfo ? mEnvInfo->blockLength : 0.0f) * 0.5f * blockShadowScale;
  // The last swap handed back the mesh's former list, empty the first time, and the loop writes up
  // to index 1439.
  mBlockShadowVertices.resize(kShadowVertexCount);
  for (size_t k = 0; k < static_cast<size_t>(maxOnScreen); ++k) {
    glm::vec3* quad = &mBlockShadowVertices[4 * k];
    const GameObject* object = mPool[k].mTransform.Get();
    if (!object) {
      // A slot never used collapses to a point and draws nothing, while a freed slot still has its
      // object and keeps its shadow.
      quad[0] = quad[1] = quad[2] = quad[3] = glm::vec3(0.0f);
      continue;
    }
    const glm::vec3 p = object->transform().position();
    const float y = p.y + kShadowLift;
    quad[0] = {p.x - d, y, p.z - d};
    quad[1] = {p.x - d, y, p.z + d};
    quad[2] = {p.x + d, y, p.z + d};
    quad[3] = {p.x + d, y, p.z - d};
  }
  // Fixed bounds: the mesh is never culled and its bounds are not worked out each frame.
  const MeshBounds bounds{glm::vec3(-kShadowBoundsSize * 0.5f), glm::vec3(kShadowBoundsSize * 0.5f)};
  std::vector<Color32> colors;
  mBlockShadowMesh->SwapGeometry(mBlockShadowVertices, mBlockShadowUv, colors, mBlockShadowIndices, bounds);
  // The lists handed back are the mesh's previous ones: the same coordinates and indices
  // (empty on the first call, so they are built again).
  if (mBlockShadowUv.size() != static_cast<size_t>(kShadowVertexCount)) {
    mBlockShadowUv = mBlockShadowMesh->uv();
    mBlockShadowIndices = mBlockShadowMesh->triangles(0);
  }
}

// Block references need only be emptied, as props and decorations die with their pool object.
// Kinds, seeds and heights stay. A second call finds empty references and destroys nothing, so the
// destructor may follow an explicit Clear.
void BlockLayer::Clear() {
  for (BlockInstance& instance : mPool) {
    DestroyNow(instance.mTransform);  // its prop and decoration with it
    instance.mMeshFilter = {};
  }
  for (BuildingBlock& b : mBlocks) {
    b.mInstanceIndex = -1;
    b.mProp = {};
    b.mDecoration = {};
  }
  mPoolAvailable.fill(true);
  DestroyNow(mBlockShadowGO);
  mBlockShadowMesh.reset();
  DestroyNow(mRoot);
}

GameObject* BlockLayer::root() const { return mRoot.Get(); }

GameObject* BlockLayer::blockShadowObject() const { return mBlockShadowGO.Get(); }
