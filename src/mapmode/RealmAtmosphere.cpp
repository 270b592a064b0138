/*
 * Loads an environment's weighted list of atmospheres, draws one for a zone and writes its
 * lighting into the scene. Read turns the JSON text into entries, noting problems as it goes;
 * SetupZoneAtmosphere calls Draw, instantiates the chosen template under the zone and lets its
 * RealmAtmosphere component apply itself. The light and ambient values are shared by the whole
 * scene, so the atmosphere applied last is the one seen.
 */
#include "mapmode/RealmAtmosphere.h"

#include <algorithm>
#include <utility>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "mapmode/RealmEnvironmentInfo.h"
#include "platform/AssetBundle.h"
#include "platform/ComponentRegistry.h"
#include "platform/GameObject.h"
#include "platform/Light.h"
#include "platform/Material.h"
#include "platform/RenderSettings.h"
#include "platform/SeededRandom.h"
#include "platform/TemplateAsset.h"

namespace {

// The spellings accepted for "type" in a collection; they are compared exactly, including case.
constexpr std::pair<std::string_view, RealmAtmosphereType> kTypeNames[] = {
    {"SunnyFlat", RealmAtmosphereType::SunnyFlat},       {"SunsetBlueAmbient", RealmAtmosphereType::SunsetBlueAmbient},
    {"RainyNight", RealmAtmosphereType::RainyNight},     {"SunnyBroad", RealmAtmosphereType::SunnyBroad},
    {"SunsetOrange", RealmAtmosphereType::SunsetOrange}, {"RisingFlame", RealmAtmosphereType::RisingFlame},
    {"Overcast", RealmAtmosphereType::Overcast},         {"Strange", RealmAtmosphereType::Strange},
};

// Takes an integer from 0 up to but not including Count, or one of the names above. Anything else,
// such as 1.0 or "sunnyflat", gives false and leaves out untouched.
bool ReadType(const nlohmann::json& value, RealmAtmosphereType& out) {
  if (value.is_number_integer()) {
    const auto v = value.get<int64_t>();
    if (v < 0 || v >= static_cast<int64_t>(RealmAtmosphereType::Count)) return false;
    out = static_cast<RealmAtmosphereType>(v);
    return true;
  }
  if (!value.is_string()) return false;
  for (const auto& [name, type] : kTypeNames) {
    if (value.get<std::string>() == name) {
      out = type;
      return true;
    }
  }
  return false;
}

// The first active light of the loaded scenes, in scene order.
Light* FirstLight() {
  Light* found = nullptr;
  GameObject::ForEachSceneRoot([&](GameObject& root) {
    found = root.GetComponentInChildren<Light>();
    // The result tells the walk whether to go on: it continues while no light has been found and
    // stops at the first one.
    return found == nullptr;
  });
  return found;
}

}  // namespace

// Overwrites the values without saving the old ones, and OnDestroy does not put them back. Each
// target is optional on its own: a scene with no light still gets the ambient colours, and a null
// material skips the specular part.
void RealmAtmosphere::Apply(Material* propMaterial) const {
  if (Light* light = FirstLight()) {
    light->SetColor(lightColor);
    light->SetIntensity(lightIntensity);
  }
  RenderSettings::SetAmbientSkyColor(ambientSky);
  RenderSettings::SetAmbientEquatorColor(ambientEquator);
  RenderSettings::SetAmbientGroundColor(ambientGround);
  if (propMaterial) {
    propMaterial->SetColor("_SpecularColor", propSpecularColor);
    propMaterial->SetFloat("_SpecularIntensity", propSpecularIntensity);
  }
}

void RealmAtmosphere::OnDestroy() {
  // The effect may already have gone, for example with its own parent, so the reference is
  // resolved first.
  if (GameObject* effect = childEffect.Get()) Object::Destroy(effect);
}

// The strings are the keys that templates use for these values; renaming one cuts existing
// templates off from its field.
void RealmAtmosphere::Register() {
  ComponentRegistry::Register<RealmAtmosphere>("RealmAtmosphere")
      .Property("lightColor", &RealmAtmosphere::lightColor)
      .Property("lightIntensity", &RealmAtmosphere::lightIntensity)
      .Property("ambientSky", &RealmAtmosphere::ambientSky)
      .Property("ambientEquator", &RealmAtmosphere::ambientEquator)
      .Property("ambientGround", &RealmAtmosphere::ambientGround)
      .Property("propSpecularColor", &RealmAtmosphere::propSpecularColor)
      .Property("propSpecularIntensity", &RealmAtmosphere::propSpecularIntensity)
      .Property("childEffect", &RealmAtmosphere::childEffect);
}

void RealmBoundaryCloud::Register() { ComponentRegistry::Register<RealmBoundaryCloud>("RealmBoundaryCloud"); }

// Two passes over the same entries: the first adds up the weights that count, the second finds the
// entry holding r. With weights 3, 0, 2 the total is 5; r = 3 is not below 3 and drops to 0, is
// not below 0, then is below 2, so the third entry is drawn. A weight of 0 is never drawn. The
// result points into collection and holds only while that vector is unchanged.
const RealmAtmosphereCollection::Atmosphere* RealmAtmosphereCollection::Draw(
    std::span<const RealmAtmosphereType> excludeTypes, SeededRandom& rng) const {
  const auto excluded = [&](RealmAtmosphereType type) {
    return std::find(excludeTypes.begin(), excludeTypes.end(), type) != excludeTypes.end();
  };
  int64_t total = 0;
  for (const Atmosphere& entry : collection)
    if (!excluded(entry.type)) total += entry.weight;
  if (total <= 0) return nullptr;  // nothing to draw from: the generator is left as it is
  // Weights are 32-bit each; a larger sum is drawn over the 32-bit range.
  int64_t r = rng.Next(0, static_cast<int32_t>(std::min<int64_t>(total, INT32_MAX)));
  for (const Atmosphere& entry : collection) {
    if (excluded(entry.type)) continue;
    if (r < entry.weight) return &entry;
    r -= entry.weight;
  }
  return nullptr;
}

// Failures come in two grades: a missing text or a wrong outer shape gives null, while a bad type
// or weight drops just that entry and reading goes on. An empty list is a valid collection, from
// which Draw returns null.
std::shared_ptr<const RealmAtmosphereCollection> RealmAtmosphereCollection::Read(AssetBundle& bundle,
                                                                                 const std::string& name,
                                                                                 std::vector<std::string>* problems) {
  const auto problem = [&](const std::string& where, const std::string& what) {
    if (problems) problems->push_back(fmt::format("{0}/{1}: {2}", RealmEnvironmentInfo::kBundle, where, what));
  };
  auto text = RealmEnvironmentInfo::IsBundleKey(name) ? bundle.TryLoadAsset<TextAsset>(name) : nullptr;
  if (!text) {
    problem(name, "no atmosphere collection of that name");
    return nullptr;
  }
  // With exceptions off, malformed text yields a discarded value, which is not an object and so
  // fails the shape check below.
  const nlohmann::json json = nlohmann::json::parse(text->text(), nullptr, /*allow_exceptions=*/false);
  const auto list = json.is_object() ? json.find("collection") : json.end();
  if (!json.is_object() || list == json.end() || !list->is_array()) {
    problem(name, "expects {\"collection\": [...]}");
    return nullptr;
  }
  auto out = std::make_shared<RealmAtmosphereCollection>(name);
  for (size_t i = 0; i < list->size(); ++i) {
    const std::string at = fmt::format("{0}/collection/{1}", name, i);
    const auto& entry = (*list)[i];
    Atmosphere atmosphere;
    // For an entry that is not an object all three lookups give end(), so the type check reports
    // it and moves on before anything is dereferenced.
    const auto type = entry.is_object() ? entry.find("type") : entry.end();
    const auto weight = entry.is_object() ? entry.find("weight") : entry.end();
    const auto asset = entry.is_object() ? entry.find("atmosphere") : entry.end();
    if (type == entry.end() || !ReadType(*type, atmosphere.type)) {
      problem(at + "/type", "expects an atmosphere type");
      continue;
    }
    // The integer test comes before the value is read, so 2.5 or "3" is refused without a
    // conversion. The upper limit lets the cast to 32 bits keep the value: 2147483647 passes,
    // 2147483648 does not.
    if (weight == entry.end() || !weight->is_number_integer() || weight->get<int64_t>() < 0 ||
        weight->get<int64_t>() > INT32_MAX) {
      problem(at + "/weight", "expects a weight of 0 or more");
      continue;
    }
    atmosphere.weight = static_cast<int32_t>(weight->get<int64_t>());
    if (asset == entry.end() || !asset->is_string() || !RealmEnvironmentInfo::IsBundleKey(asset->get<std::string>())) {
      problem(at + "/atmosphere", "expects an asset name of the bundle");
    } else {
      atmosphere.atmosphere = bundle.TryLoadAsset<TemplateAsset>(asset->get<std::string>());
      if (!atmosphere.atmosphere)
        problem(at + "/atmosphere", fmt::format("no template \"{0}\"", asset->get<std::string>()));
    }
    // An entry whose template is missing keeps its weight: drawing it gives no atmosphere,
    // and the other entries keep their odds.
    out->collection.push_back(std::move(atmosphere));
  }
  return out;
}

GameObject* SetupZoneAtmosphere(const RealmAtmosphereCollection* collection,
                                std::span<const RealmAtmosphereType> excludeTypes, SeededRandom& individualRandom,
                                GameObject& zone, Material* propMaterial) {
  if (!collection) return nullptr;
  // The draw comes before the template is checked, so a missing template uses the generator just
  // as a present one would, and later draws from it stay the same.
  const RealmAtmosphereCollection::Atmosphere* drawn = collection->Draw(excludeTypes, individualRandom);
  if (!drawn || !drawn->atmosphere || !drawn->atmosphere->get()) return nullptr;
  GameObject* atmosphere = Instantiate(drawn->atmosphere->get(), &zone);
  if (!atmosphere) return nullptr;
  // A template without the component is still instantiated and returned; it just changes no
  // lighting.
  if (auto* component = atmosphere->GetComponent<RealmAtmosphere>()) component->Apply(propMaterial);
  return atmosphere;
}
