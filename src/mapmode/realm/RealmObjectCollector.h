#pragma once
// RealmObjectCollector: a weighted set of object templates the legacy hexagon zone
// (RealmZoneOld) plants on its walkable ground, with how each copy is varied. It is a JSON
// data asset of the bundle "realm" naming templates of the same bundle:
//   {"type": "Obstacle", "imageRand": "Rotate",
//    "objects": [{"template": "RO_Tree", "weight": 3, "uniformRadius": 0.8,
//                 "scaleRange": [0.8, 1.2]}]}
// `type` and `uniformRadius` are kept for the authors; the generator reads neither.
// Faulty entries (a name that is no bundle key, a template the bundle lacks, a weight
// outside 0..kMaxWeight, a bad range) are logged with their JSON path and left out, so a
// collector plants what loaded.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "platform/Asset.h"

class AssetBundle;
class GameObject;
class SeededRandom;
class Template;

class RealmObjectCollector : public Asset {
 public:
  static constexpr const char* kBundle = "realm";
  // Weights and entries are capped so that a collector's total always fits 32 bits.
  static constexpr int32_t kMaxWeight = 1000000;
  static constexpr size_t kMaxObjects = 1000;

  enum class RealmObjectType { Obstacle = 0, Floaty = 1 };
  enum class ImageRandomization { None = 0, Flip = 1, Rotate = 2 };

  struct ObjectInfo {
    std::string templateName;
    std::shared_ptr<const Template> templ;  // null when the bundle lacks it
    int32_t weight = 0;
    float uniformRadius = 0.0f;
    glm::vec2 scaleRange{1.0f, 1.0f};  // min, max
  };

  explicit RealmObjectCollector(std::string name) : Asset(std::move(name)) {}

  RealmObjectType type = RealmObjectType::Obstacle;
  ImageRandomization imageRand = ImageRandomization::None;
  std::vector<ObjectInfo> objects;

  // The sum of the weights.
  int32_t totalWeight() const;

  // Picks an entry by weight (one draw in [0, total)) and builds its template under the
  // parent in local placement, scaled uniformly by a draw in its scale range; a child
  // "Image" is then turned about the up axis by a draw in [0, 360) degrees (Rotate) or
  // mirrored in x when a draw is above 0.5 (Flip). Null, drawing nothing, when the
  // weights sum to 0; null after the pick when the chosen template did not load.
  GameObject* CreateOne(SeededRandom& random, GameObject* parent) const;

  // The collector of that name read from the bundle, its templates loaded; null (logged)
  // when the bundle lacks it or it is not a collector object.
  static std::shared_ptr<const RealmObjectCollector> Read(AssetBundle& bundle, const std::string& name);
  // The same from the bundle manager's "realm"; null (logged) when it cannot be had.
  static std::shared_ptr<const RealmObjectCollector> Load(const std::string& name);
};
