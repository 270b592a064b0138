#pragma once
// ZoneTerrain: a zone's terrain blocks and props, shared by the three map modes. The zone
// keeps one and calls GenerateBlocks from its Setup once the layout and the zone's
// material copies exist, Tick every frame with the main camera, and Clear when it is
// cleared or rebuilt.
//
// GenerateBlocks reshuffles the noise channels 0 and 1 from the zone's generator, picks a
// block kind per cell from the environment's weighted groups along the ground-pattern
// noise (within the descriptor's segment of the weight line), then sets the ground layer
// up; the same descriptor and earlier draws give the same blocks, heights, hidden blocks
// and prop kinds. Prop offsets, turns, scales and decorations use the engine's generator.

#include <cstdint>
#include <memory>

#include <glm/vec3.hpp>

#include "mapmode/BlockLayer.h"

class Camera;
class GameObject;
class Material;
class RealmBlockInfo;
class RealmEnvironmentInfo;
class RealmPropInfo;
class RealmZoneInfo;
class SeededRandom;
class ZoneLayout;

class ZoneTerrain {
 public:
  // The zone's own copies of the environment's materials.
  struct Materials {
    std::shared_ptr<Material> block;
    std::shared_ptr<Material> prop;
    std::shared_ptr<Material> propShadow;
  };

  ZoneTerrain();
  ~ZoneTerrain();
  ZoneTerrain(const ZoneTerrain&) = delete;
  ZoneTerrain& operator=(const ZoneTerrain&) = delete;

  // Noise periods of the ground pattern and of the height; a scene may set others.
  int32_t testPerlinFrequency = 2;
  int32_t testPerlinFrequency2 = 8;

  // Builds the ground layer "Ground" under the zone object over the built layout (which
  // the zone keeps alive with this), drawing from the zone's generator rng. A null
  // environment or an empty grid builds nothing.
  void GenerateBlocks(const ZoneLayout& layout, std::shared_ptr<const RealmEnvironmentInfo> envInfo,
                      Materials materials, SeededRandom& rng, GameObject& zone);
  // The block kind for a noise value: a group along the descriptor's segment of the weight
  // line, then one of its blocks drawn from rng; null (no draw) when the weights total 0
  // or less, no group takes the value or the group has no blocks.
  static std::shared_ptr<const RealmBlockInfo> PickBlock(const RealmEnvironmentInfo& envInfo,
                                                         const RealmZoneInfo& zoneInfo, double perlin,
                                                         SeededRandom& rng);
  // A copy of the prop's model under the parent near pos, turned and scaled by draws on
  // the engine's generator; its shadow child with shadowMat, the rest with mat. Null for
  // a prop without a model.
  static GameObject* InstantiateProp(const RealmPropInfo& propInfo, GameObject& parent, const glm::vec3& pos,
                                     const std::shared_ptr<Material>& mat, const std::shared_ptr<Material>& shadowMat);

  void Tick(const Camera* viewingCamera, float deltaTime = 0.0f);
  // Clears the ground layer and forgets it.
  void Clear();

  BlockLayer* groundLayer() const { return mGroundLayer.get(); }
  const ZoneLayout& layout() const { return *mLayout; }
  const Materials& materials() const { return mMaterials; }
  float perlinSampleScaleGroundPattern() const { return mPerlinSampleScaleGroundPattern; }
  float perlinSampleScaleHeight() const { return mPerlinSampleScaleHeight; }

 private:
  const ZoneLayout* mLayout = nullptr;
  Materials mMaterials;
  float mPerlinSampleScaleGroundPattern = 0.0f;
  float mPerlinSampleScaleHeight = 0.0f;
  std::unique_ptr<BlockLayer> mGroundLayer;
};
