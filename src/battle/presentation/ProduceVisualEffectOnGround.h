#pragma once
// ProduceVisualEffectOnGround: scatters short-lived copies of an effect on whatever
// ground lies under the box collider of its object, at emitSpeed effects per second of
// game time. Each attempt picks x and z uniformly (visual random) inside the box's
// world bounds and casts down from the top of the bounds, as far as the bounds are
// high, against "Default" and "Walkable" (triggers, the area's own box among them, are
// passed through); a hit places a copy there (destroyed after
// lifetime seconds), a miss is an attempt used up. The template loads from the
// bundle when the component starts; nothing spawns before it has.

#include <memory>
#include <string>

#include "platform/BoxCollider.h"
#include "platform/Component.h"
#include "platform/Ref.h"

class Template;

class ProduceVisualEffectOnGround : public Component {
 public:
  std::string bundleName;
  std::string assetName;
  float emitSpeed = 1.0f;
  float lifetime = 1.0f;

  // The loaded template (null until the load finishes, or when it was no template).
  const std::shared_ptr<const Template>& templateAsset() const { return mTemplate; }
  void SetTemplate(std::shared_ptr<const Template> source) { mTemplate = std::move(source); }
  float counter() const { return mCounter; }
  int32_t layerMask() const { return mLayerMask; }

  static void Register();

 protected:
  void Start() override;
  void Update() override;

 private:
  void Attempt(const glm::vec3& min, const glm::vec3& max);

  std::shared_ptr<const Template> mTemplate;
  int32_t mLayerMask = 0;
  float mCounter = 0.0f;
  Ref<BoxCollider> mBounds;
};
