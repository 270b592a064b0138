/*
 * Turns a JSON asset into a weighted list of templates, then builds random copies from it. Load
 * opens the bundle and hands it to Read, which checks each entry and fills a collector that is
 * returned as const. CreateOne only reads that list; what moves on between calls is the caller's
 * random source. A fault in the radius or scale range costs just that value, which keeps its
 * default, while a bad weight or template name costs the entry.
 */
#include "mapmode/realm/RealmObjectCollector.h"

#include <cmath>
#include <optional>

#include <fmt/format.h>
#include <glm/gtc/quaternion.hpp>
#include <nlohmann/json.hpp>

#include "core/ABM.h"
#include "mapmode/RealmEnvironmentInfo.h"
#include "platform/AssetBundle.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/SeededRandom.h"
#include "platform/Template.h"
#include "platform/TemplateAsset.h"

namespace {

using Json = nlohmann::json;

// Each fault names the collector and the JSON path.
struct Reading {
  const std::string& name;
  void Problem(const std::string& where, const std::string& what) const {
    Log::Warning("RealmObjectCollector {0}/{1}{2}: {3}", RealmObjectCollector::kBundle, name, where, what);
  }
};

// The names must stand in the order of the enumerators, since an index into the list is cast to
// the enum: "Rotate" is found at 2, and a plain 2 gives the same. A missing key quietly yields the
// enumerator with value 0; a wrong type, an unknown name or an index outside the list is logged
// first.
template <class Enum>
Enum ReadEnum(const Json& json, const char* key, const std::vector<std::string>& names, const Reading& r) {
  const auto it = json.find(key);
  if (it == json.end()) return Enum{};
  if (it->is_number_integer()) {
    const int64_t v = it->get<int64_t>();
    if (v >= 0 && v < static_cast<int64_t>(names.size())) return static_cast<Enum>(v);
  } else if (it->is_string()) {
    for (size_t i = 0; i < names.size(); ++i)
      if (names[i] == it->get<std::string>()) return static_cast<Enum>(i);
  }
  r.Problem(std::string("/") + key, "expects one of " + fmt::format("{0}", fmt::join(names, ", ")));
  return Enum{};
}

// The limit is checked on the double, before narrowing, so a huge value cannot become an infinite
// float. 1000000 passes, 1000001 does not.
std::optional<float> FiniteNumber(const Json& value) {
  if (!value.is_number()) return std::nullopt;
  const double v = value.get<double>();
  if (!std::isfinite(v) || std::fabs(v) > 1e6) return std::nullopt;
  return static_cast<float>(v);
}

}  // namespace

int32_t RealmObjectCollector::totalWeight() const {
  // Summed in 64 bits so that the clamp sees the true total. A collector filled by Read reaches at
  // most 1000 * 1000000 = 1000000000, well below the clamp.
  int64_t total = 0;
  for (const ObjectInfo& o : objects) total += o.weight;
  return static_cast<int32_t>(std::min<int64_t>(total, INT32_MAX));
}

GameObject* RealmObjectCollector::CreateOne(SeededRandom& random, GameObject* parent) const {
  const int32_t total = totalWeight();
  if (total <= 0) return nullptr;
  // The walk takes off each weight until the draw falls inside one. With weights 3 and 1 the total
  // is 4: draws 0 to 2 take the first entry, while 3 fails 3 < 3, becomes 0 and takes the second.
  // An entry of weight 0 is never chosen.
  int32_t r = random.Next(0, total);
  const ObjectInfo* chosen = nullptr;
  for (const ObjectInfo& o : objects) {
    if (r < o.weight) {
      chosen = &o;
      break;
    }
    r -= o.weight;
  }
  if (!chosen || !chosen->templ) return nullptr;
  GameObject* object = Instantiate(chosen->templ, parent, /*worldPositionStays=*/false);
  if (!object) return nullptr;
  // The draws come in a fixed order: entry, scale, then image. Swapping or adding one changes what
  // a given seed produces. A range of 0.8 to 1.2 with t = 0.25 gives 0.9.
  const double t = random.NextDouble();
  const float scale = chosen->scaleRange.x + (chosen->scaleRange.y - chosen->scaleRange.x) * static_cast<float>(t);
  object->transform().SetLocalScale(glm::vec3(scale));
  if (GameObject* image = object->Find("Image")) {
    if (imageRand == ImageRandomization::Rotate) {
      const float degrees = static_cast<float>(random.NextDouble() * 360.0);
      image->transform().SetLocalRotation(glm::angleAxis(glm::radians(degrees), glm::vec3(0.0f, 1.0f, 0.0f)));
    } else if (imageRand == ImageRandomization::Flip) {
      if (random.NextDouble() > 0.5) {
        glm::vec3 s = image->transform().localScale();
        s.x = -s.x;
        image->transform().SetLocalScale(s);
      }
    }
  }
  return object;
}

std::shared_ptr<const RealmObjectCollector> RealmObjectCollector::Read(AssetBundle& bundle, const std::string& name) {
  const Reading r{name};
  if (!RealmEnvironmentInfo::IsBundleKey(name)) {
    r.Problem("", "is not an asset name of the bundle");
    return nullptr;
  }
  auto text = bundle.TryLoadAsset<TextAsset>(name);
  if (!text) {
    r.Problem("", "no such asset");
    return nullptr;
  }
  const Json json = Json::parse(text->text(), nullptr, /*allow_exceptions=*/false);
  // With exceptions off, malformed text parses to a discarded value, which is no object either, so
  // both cases end here.
  if (!json.is_object()) {
    r.Problem("", "not a JSON object");
    return nullptr;
  }
  auto collector = std::make_shared<RealmObjectCollector>(name);
  collector->type = ReadEnum<RealmObjectType>(json, "type", {"Obstacle", "Floaty"}, r);
  collector->imageRand = ReadEnum<ImageRandomization>(json, "imageRand", {"None", "Flip", "Rotate"}, r);
  const auto list = json.find("objects");
  if (list == json.end() || !list->is_array()) {
    r.Problem("/objects", "expects a list of objects");
    return collector;
  }
  for (size_t i = 0; i < list->size(); ++i) {
    const std::string at = fmt::format("/objects/{0}", i);
    // Counts the entries kept, not the index, so skipped ones do not use up the limit.
    if (collector->objects.size() >= kMaxObjects) {
      r.Problem(at, fmt::format("more than {0} objects; the rest are left out", kMaxObjects));
      break;
    }
    const Json& entry = (*list)[i];
    if (!entry.is_object()) {
      r.Problem(at, "expects an object");
      continue;
    }
    ObjectInfo info;
    const auto weight = entry.find("weight");
    // The order matters: presence and type are tested before the value is read. A weight written
    // as 3.0 is refused as well, since it parses as a float.
    if (weight == entry.end() || !weight->is_number_integer() || weight->get<int64_t>() < 0 ||
        weight->get<int64_t>() > kMaxWeight) {
      r.Problem(at + "/weight", fmt::format("expects an integer 0 to {0}", kMaxWeight));
      continue;
    }
    info.weight = static_cast<int32_t>(weight->get<int64_t>());
    if (const auto radius = entry.find("uniformRadius"); radius != entry.end()) {
      if (auto v = FiniteNumber(*radius)) info.uniformRadius = *v;
      else r.Problem(at + "/uniformRadius", "expects a number");
    }
    if (const auto range = entry.find("scaleRange"); range != entry.end()) {
      std::optional<float> lo, hi;
      if (range->is_array() && range->size() == 2) {
        lo = FiniteNumber((*range)[0]);
        hi = FiniteNumber((*range)[1]);
      }
      if (lo && hi) info.scaleRange = {*lo, *hi};
      else r.Problem(at + "/scaleRange", "expects [min, max]");
    }
    const auto templ = entry.find("template");
    if (templ == entry.end() || !templ->is_string()) {
      r.Problem(at + "/template", "expects a template name");
      continue;
    }
    info.templateName = templ->get<std::string>();
    if (!RealmEnvironmentInfo::IsBundleKey(info.templateName)) {
      r.Problem(at + "/template", fmt::format("\"{0}\" is not an asset name of the bundle", info.templateName));
      continue;
    }
    if (auto asset = bundle.TryLoadAsset<TemplateAsset>(info.templateName)) info.templ = asset->get();
    if (!info.templ) {
      // Kept with its weight: the pick stays as authored, the missing object is left out.
      r.Problem(at + "/template", fmt::format("no template \"{0}\"", info.templateName));
    }
    collector->objects.push_back(std::move(info));
  }
  return collector;
}

std::shared_ptr<const RealmObjectCollector> RealmObjectCollector::Load(const std::string& name) {
  AssetBundle* bundle = ABM::Open(kBundle);
  if (!bundle) {
    Log::Warning("RealmObjectCollector: the bundle \"{0}\" does not open; {1} plants nothing", kBundle, name);
    return nullptr;
  }
  return Read(*bundle, name);
}
