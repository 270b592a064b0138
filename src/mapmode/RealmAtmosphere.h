#pragma once
// A zone's lighting preset. RealmAtmosphere sits on an atmosphere template: Apply writes
// its light, ambient and prop specular values into the scene and the zone's prop
// material; destroying the atmosphere object destroys its child effect too (an effect
// that may live elsewhere in the scene). RealmAtmosphereCollection is the environment's
// weighted list of atmosphere templates, drawn on the player's generator with the
// descriptor's excluded types. RealmBoundaryCloud marks the clouds at a zone's edge.
//
// Template: {"type": "RealmAtmosphere", "properties": {"lightColor": "#FFF4E0",
//   "lightIntensity": 1.1, "ambientSky": ..., "ambientEquator": ..., "ambientGround": ...,
//   "propSpecularColor": ..., "propSpecularIntensity": 0.4, "childEffect": "Clouds"}}
// Collection (data asset of "realmenv"): {"collection": [{"type": "SunnyFlat",
//   "atmosphere": "Atmosphere_Sunny", "weight": 3}]}, "type" a number or a type's name.

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include <glm/vec4.hpp>

#include "mapmode/RealmZoneInfo.h"
#include "platform/Asset.h"
#include "platform/Component.h"
#include "platform/Ref.h"

class AssetBundle;
class GameObject;
class Material;
class SeededRandom;
class TemplateAsset;

class RealmAtmosphere : public Component {
 public:
  glm::vec4 lightColor{1.0f};
  float lightIntensity = 1.0f;
  glm::vec4 ambientSky{0.2f, 0.2f, 0.2f, 1.0f};
  glm::vec4 ambientEquator{0.2f, 0.2f, 0.2f, 1.0f};
  glm::vec4 ambientGround{0.2f, 0.2f, 0.2f, 1.0f};
  glm::vec4 propSpecularColor{1.0f};
  float propSpecularIntensity = 0.0f;
  Ref<GameObject> childEffect;

  // The first light of the loaded scenes takes the light values (none: nothing), the
  // scene's ambient colours the ambient ones, and the prop material (when given)
  // "_SpecularColor" and "_SpecularIntensity".
  void Apply(Material* propMaterial) const;

  static void Register();

 protected:
  void OnDestroy() override;
};

// A marker with no behaviour.
class RealmBoundaryCloud : public Component {
 public:
  static void Register();
};

class RealmAtmosphereCollection : public Asset {
 public:
  struct Atmosphere {
    RealmAtmosphereType type = RealmAtmosphereType::SunnyFlat;
    std::shared_ptr<const TemplateAsset> atmosphere;
    int32_t weight = 0;
  };

  explicit RealmAtmosphereCollection(std::string name) : Asset(std::move(name)) {}

  std::vector<Atmosphere> collection;

  // The entry drawn from the entries whose type is not excluded: r in [0, total of their
  // weights) from rng (no draw when the total is 0 or 1), the first entry with r below
  // its weight, r lowered by each weight passed. Null when no entry takes r.
  const Atmosphere* Draw(std::span<const RealmAtmosphereType> excludeTypes, SeededRandom& rng) const;

  // The collection of that name from the bundle, its templates with it; null when it is
  // missing or not a collection. What could not be read goes to problems.
  static std::shared_ptr<const RealmAtmosphereCollection> Read(AssetBundle& bundle, const std::string& name,
                                                               std::vector<std::string>* problems = nullptr);
};

// The zone's atmosphere step: draws from the collection (null: nothing), instantiates the
// drawn template under the zone object and applies it with the zone's prop material.
// Returns the atmosphere object, or null when none was drawn.
GameObject* SetupZoneAtmosphere(const RealmAtmosphereCollection* collection,
                                std::span<const RealmAtmosphereType> excludeTypes, SeededRandom& individualRandom,
                                GameObject& zone, Material* propMaterial);
