#pragma once
// Render state of an object: whether it draws, how it samples light probes and where
// it sorts. Nothing is drawn; the game writes these fields and tests read them back.
// Mesh, sprite and particle renderers derive from it as they are needed.

#include <string>
#include <utility>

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

 private:
  LightProbeUsage mLightProbeUsage = LightProbeUsage::BlendProbes;
  std::string mSortingLayerName = "Default";
  int mSortingOrder = 0;
};
