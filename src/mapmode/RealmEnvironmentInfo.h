#pragma once
// The environment assets of the map modes' zones: an environment (materials, the cell
// size, weighted groups of terrain block kinds, the atmosphere collection), its block
// kinds (a mesh and what may grow on it) and prop kinds (a model and how it is scattered).
// The Realm, the Maze and Explore share them: environment kind k of a zone descriptor is
// the asset "Realm_Environment_{k:00}" of the bundle "realmenv".
//
// Each asset is a JSON data asset of that bundle naming the others by asset name
// (docs/bundle-format.md, "Environment assets"). Names read from the data are bundle keys
// only: a name holding a separator or ".." is refused (logged) and the reference stays
// empty. A missing or faulty piece is logged and left out, so a zone is drawn with what
// loaded.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>

#include "platform/Asset.h"

class AssetBundle;
class Material;
class Mesh;
class ModelAsset;
class RealmAtmosphereCollection;

// A prop or decoration kind: its model and the ranges its copies are drawn from
// (each range is (min, max)).
class RealmPropInfo : public Asset {
 public:
  explicit RealmPropInfo(std::string name) : Asset(std::move(name)) {}

  std::shared_ptr<const ModelAsset> model;
  glm::vec2 offsetRangeX{0.0f};
  glm::vec2 offsetRangeZ{0.0f};
  glm::vec2 rotateRange{0.0f};  // yaw in degrees
  glm::vec2 scaleRange{1.0f};
  bool rightAngleRotation = false;  // yaw in steps of 90 degrees instead
};

// A terrain block kind.
class RealmBlockInfo : public Asset {
 public:
  explicit RealmBlockInfo(std::string name) : Asset(std::move(name)) {}

  std::shared_ptr<Mesh> mesh;
  std::vector<std::shared_ptr<const RealmPropInfo>> growableProps;
  std::vector<std::shared_ptr<const RealmPropInfo>> growableDecorations;
  std::vector<int32_t> decorationWeights;  // one per decoration
  float altitudeOffset = 0.0f;             // added to the block's height
  float oddsOfNoPropWhenRaisedOrLowered = 0.0f;
};

class RealmEnvironmentInfo : public Asset {
 public:
  static constexpr std::string_view kBundle = "realmenv";

  struct Group {
    std::string key;  // a name for the authors; not read
    std::vector<std::shared_ptr<const RealmBlockInfo>> blocks;
    int32_t weight = 0;
  };

  explicit RealmEnvironmentInfo(std::string name) : Asset(std::move(name)) {}

  std::shared_ptr<Material> blockMaterial;
  std::shared_ptr<Material> propMaterial;
  std::shared_ptr<Material> propShadowMaterial;
  std::shared_ptr<Material> shadowMaterial;  // not read by the zones
  std::shared_ptr<Material> blockShadowMaterial;
  std::shared_ptr<Material> waterMaterial;
  float blockLength = 2.0f;
  float blockHeight = 1.0f;
  float blockShadow = 0.0f;  // not read by the zones
  std::vector<Group> blockGroups;
  std::shared_ptr<const RealmAtmosphereCollection> atmosphereCollection;

  // The sum of the groups' weights (64 bits: weights are taken as written).
  int64_t totalGroupWeight() const;

  // "Realm_Environment_03" for kind 3: at least two digits.
  static std::string AssetName(int32_t kind);
  // A name that may be looked up in a bundle: a valid asset name without "..".
  static bool IsBundleKey(std::string_view name);

  // The environment of that name read from the bundle with every asset it names; null
  // when the bundle lacks it or it is not an environment. What could not be read
  // (named by asset and JSON path) goes to problems; the caller logs it.
  static std::shared_ptr<const RealmEnvironmentInfo> Read(AssetBundle& bundle, const std::string& name,
                                                          std::vector<std::string>* problems = nullptr);
  // Kind k from the bundle manager's "realmenv". A kind that cannot be had is logged
  // once (per kind) and gives null: the zone is drawn without its environment.
  static std::shared_ptr<const RealmEnvironmentInfo> Load(int32_t kind);
  // Forgets which kinds were reported missing (tests, a new session).
  static void ResetReported();
};
