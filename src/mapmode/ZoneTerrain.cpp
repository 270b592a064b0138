/*
 * Turns a built layout into ground: noise and a draw choose a block kind for each cell, and the
 * block layer is then set up from those kinds. GenerateBlocks clears the earlier layer first, so
 * it can be called again for a rebuild. Its draws from the zone's generator follow a fixed
 * sequence (two shuffles, the picks cell by cell, the layer's set-up), and moving one shifts those
 * after it. InstantiateProp stands apart: it draws from the engine's generator, so props leave
 * that sequence unmoved.
 */
#include "mapmode/ZoneTerrain.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

#include <glm/gtc/quaternion.hpp>

#include "core/PerlinNoise.h"
#include "mapmode/RealmEnvironmentInfo.h"
#include "mapmode/RealmZoneInfo.h"
#include "mapmode/ZoneLayout.h"
#include "platform/GameObject.h"
#include "platform/MeshRenderer.h"
#include "platform/ModelAsset.h"
#include "platform/Random.h"
#include "platform/SeededRandom.h"

namespace {

constexpr int32_t kGroundPatternChannel = 0;
constexpr int32_t kHeightChannel = 1;

// The renderer's materials all set to mat (one slot at least).
void SetAllMaterials(GameObject& object, const std::shared_ptr<Material>& mat) {
  auto* renderer = object.GetComponent<MeshRenderer>();
  if (!renderer) return;
  const size_t slots = std::max<size_t>(1, renderer->materials().size());
  renderer->SetMaterials(std::vector<std::shared_ptr<Material>>(slots, mat));
}

// Truncated toward zero and kept inside int64 (a noise value of NaN reads 0).
int64_t TruncateToInt64(double v) {
  if (!(v == v)) return 0;
  // Just under the int64 maximum of about 9.22e18: converting a double outside the target's range
  // is undefined behaviour, and this clamp catches infinities too.
  constexpr double kLimit = 9.0e18;
  if (v > kLimit) v = kLimit;
  if (v < -kLimit) v = -kLimit;
  return static_cast<int64_t>(v);
}

}  // namespace

ZoneTerrain::ZoneTerrain() = default;
ZoneTerrain::~ZoneTerrain() = default;

void ZoneTerrain::GenerateBlocks(const ZoneLayout& layout, std::shared_ptr<const RealmEnvironmentInfo> envInfo,
                                 Materials materials, SeededRandom& rng, GameObject& zone) {
  Clear();
  mLayout = &layout;
  mMaterials = std::move(materials);
  const Int2 size = layout.size();
  if (!envInfo || size.x <= 0 || size.y <= 0) return;
  // The width scales y as well in the loop below, so the pattern is not stretched on a grid that
  // is not square. With frequency 2 and width 64 a cell advances 0.03125, and the whole width
  // spans 2 noise units.
  mPerlinSampleScaleGroundPattern = static_cast<float>(testPerlinFrequency) / static_cast<float>(size.x);
  mPerlinSampleScaleHeight = static_cast<float>(testPerlinFrequency2) / static_cast<float>(size.x);

  // The permutations come from the zone's generator (it is not owned here); later
  // shuffles go back to the engine's generator.
  PerlinNoise::SetRandom(std::shared_ptr<SeededRandom>(std::shared_ptr<void>(), &rng));
  PerlinNoise::Shuffle(kGroundPatternChannel);
  PerlinNoise::Shuffle(kHeightChannel);
  // Also drops the pointer to rng, which the noise does not keep alive.
  PerlinNoise::SetRandom(nullptr);

  mGroundLayer = std::make_unique<BlockLayer>(*this, envInfo, size.x, size.y, -envInfo->blockHeight);
  const double scale = mPerlinSampleScaleGroundPattern;
  // Column by column: PickBlock may draw for a cell, so swapping the loops would hand the draws to
  // other cells.
  for (int32_t x = 0; x < size.x; ++x) {
    for (int32_t y = 0; y < size.y; ++y) {
      const double p = PerlinNoise::Sample(x * scale, 0.0, y * scale, testPerlinFrequency, kGroundPatternChannel);
      mGroundLayer->block(x, y).mRefBlock = PickBlock(*envInfo, layout.zoneInfo(), p, rng);
    }
  }
  mGroundLayer->Setup("Ground", zone, rng);
}

std::shared_ptr<const RealmBlockInfo> ZoneTerrain::PickBlock(const RealmEnvironmentInfo& envInfo,
                                                             const RealmZoneInfo& zoneInfo, double perlin,
                                                             SeededRandom& rng) {
  const int64_t total = envInfo.totalGroupWeight();
  if (total <= 0) return nullptr;  // nothing to pick from, and no modulo by zero
  const float totalF = static_cast<float>(total);
  const int64_t start = std::max<int64_t>(0, TruncateToInt64(totalF * zoneInfo.mEnvironmentBlockSegmentStart));
  const int64_t span = TruncateToInt64(totalF * zoneInfo.mEnvironmentBlockSegmentRange);
  // Noise from -1 to 1 maps onto the segment, and the modulo wraps past the end of the weights.
  // With total 10, start 0.5 and range 0.5, start and span are both 5: noise 0 gives 7.5, cut to
  // 7, while noise 1 gives 10, wrapped to 0.
  int64_t c = TruncateToInt64(static_cast<double>(start) + (perlin * 0.5 + 0.5) * static_cast<double>(span)) % total;
  for (const RealmEnvironmentInfo::Group& group : envInfo.blockGroups) {
    if (c < group.weight) {
      const auto count = static_cast<int32_t>(group.blocks.size());
      const int32_t index = rng.Next(0, count);  // no draw for one block or none
      return index < count ? group.blocks[static_cast<size_t>(index)] : nullptr;
    }
    // Makes c relative to the next group: with weights 4 and 6, a c of 7 passes the first and
    // becomes 3, which the second takes.
    c -= group.weight;
  }
  return nullptr;
}

GameObject* ZoneTerrain::InstantiateProp(const RealmPropInfo& propInfo, GameObject& parent, const glm::vec3& pos,
                                         const std::shared_ptr<Material>& mat,
                                         const std::shared_ptr<Material>& shadowMat) {
  if (!propInfo.model) return nullptr;
  GameObject* prop = propInfo.model->Instantiate(&parent);
  if (!prop) return nullptr;
  const float ox = Random::Range(propInfo.offsetRangeX.x, propInfo.offsetRangeX.y);
  const float oz = Random::Range(propInfo.offsetRangeZ.x, propInfo.offsetRangeZ.y);
  prop->transform().SetLocalPosition(pos + glm::vec3(ox, 0.0f, oz));
  const float yaw = propInfo.rightAngleRotation ? 90.0f * static_cast<float>(Random::Range(0, 4))
                                                : Random::Range(propInfo.rotateRange.x, propInfo.rotateRange.y);
  const glm::quat q = glm::angleAxis(glm::radians(yaw), glm::vec3(0.0f, 1.0f, 0.0f));
  // With children the root itself is not turned, since that would turn the shadow too.
  if (prop->childCount() > 0) {
    // The body turns; its shadow stays as the light casts it.
    for (int i = 0; i < prop->childCount(); ++i) {
      GameObject* child = prop->GetChild(i);
      if (child->name().find("Shadow") != std::string::npos) {
        SetAllMaterials(*child, shadowMat);
      } else {
        child->transform().SetLocalRotation(q);
        SetAllMaterials(*child, mat);
      }
    }
  } else {
    prop->transform().SetLocalRotation(q);
    SetAllMaterials(*prop, mat);
  }
  const float scale = Random::Range(propInfo.scaleRange.x, propInfo.scaleRange.y);
  // Set on the root, so body and shadow scale together.
  prop->transform().SetLocalScale(glm::vec3(scale));
  return prop;
}

void ZoneTerrain::Tick(const Camera* viewingCamera, float deltaTime) {
  if (mGroundLayer) mGroundLayer->Tick(viewingCamera, deltaTime);
}

void ZoneTerrain::Clear() {
  // The layer is cleared before it is destroyed; a second call finds none and does nothing.
  // mLayout and mMaterials keep their values.
  if (mGroundLayer) mGroundLayer->Clear();
  mGroundLayer.reset();
}
