#pragma once
// Render state of an object: whether it draws, how it samples light probes and where
// it sorts. Nothing is drawn; the game writes these fields and tests read them back.
// Mesh, sprite and particle renderers derive from it as they are needed.

#include <string>
#include <utility>

#include <glm/vec4.hpp>

#include "platform/BlockRecycler.h"
#include "platform/Component.h"

// How a renderer takes its lighting from the scene's light probes.
enum class LightProbeUsage {
  Off = 0,
  BlendProbes = 1,
  UseProxyVolume = 2,
  CustomProvided = 4,
};

class Renderer : public Component {
 public:
  // Memory from the shared recycler: battles make and drop renderers all the time.
  static void* operator new(std::size_t size) { return SharedBlockRecycler().Take(size); }
  static void operator delete(void* block, std::size_t size) noexcept { SharedBlockRecycler().Give(block, size); }

  Renderer() = default;
  ~Renderer() override;

  // Whether it draws is the component's enabled flag (enabled / SetEnabled).

  LightProbeUsage lightProbeUsage() const { return mLightProbeUsage; }
  void SetLightProbeUsage(LightProbeUsage usage) { mLightProbeUsage = usage; }

  const std::string& sortingLayerName() const { return mSortingLayerName; }
  void SetSortingLayerName(std::string name) { mSortingLayerName = std::move(name); }
  int sortingOrder() const { return mSortingOrder; }
  void SetSortingOrder(int order) { mSortingOrder = order; }

  // The baked light map it samples (-1: none) and where its texels sit in that map
  // (scale x, y, offset x, y). A copy of a lit object takes them from its source.
  int lightmapIndex() const { return mLightmapIndex; }
  void SetLightmapIndex(int index) { mLightmapIndex = index; }
  const glm::vec4& lightmapScaleOffset() const { return mLightmapScaleOffset; }
  void SetLightmapScaleOffset(const glm::vec4& scaleOffset) { mLightmapScaleOffset = scaleOffset; }

 private:
  LightProbeUsage mLightProbeUsage = LightProbeUsage::BlendProbes;
  std::string mSortingLayerName = "Default";
  int mSortingOrder = 0;
  int mLightmapIndex = -1;
  glm::vec4 mLightmapScaleOffset{1.0f, 1.0f, 0.0f, 0.0f};
};
