/*
 * Builds an environment object, with its materials, blocks and props, from JSON assets that name
 * each other inside one bundle. Load turns a kind into an asset name, opens the bundle and calls
 * Read, which runs a fresh RealmEnvironmentReader; its Environment method pulls in blocks, and
 * those pull in props, depth first. A fault in the data becomes a line in mProblems, and the
 * faulty value is replaced by a fallback, a null or an empty result. The reader's maps keep a
 * block or prop named several times as one object. Load logs the collected lines the first time a
 * kind is asked for.
 */
#include "mapmode/RealmEnvironmentInfo.h"

#include <map>
#include <set>
#include <utility>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "core/ABM.h"
#include "mapmode/RealmAtmosphere.h"
#include "mapmode/RealmEnvironmentReader.h"
#include "platform/AssetBundle.h"
#include "platform/AssetBundleFile.h"
#include "platform/Log.h"
#include "platform/Material.h"
#include "platform/Mesh.h"
#include "platform/ModelAsset.h"

namespace {

// The set is built on the first call and then lives until the program ends, so a kind stays marked
// across Loads until ResetReported clears it.
std::set<int32_t>& ReportedKinds() {
  static std::set<int32_t> kinds;
  return kinds;
}

}  // namespace

// ---- Reader ------------------------------------------------------------------------------

std::optional<nlohmann::json> RealmEnvironmentReader::ReadJson(const std::string& name, const std::string& where) {
  // The name comes from the data, so it has to pass the key check before it reaches the bundle.
  if (!RealmEnvironmentInfo::IsBundleKey(name)) {
    Problem(where, fmt::format("\"{0}\" is not an asset name of the bundle", name));
    return std::nullopt;
  }
  auto text = mBundle.TryLoadAsset<TextAsset>(name);
  if (!text) {
    // A missing asset is reported at the place that refers to it; a fault in the asset's content,
    // below, is reported under the asset's own name.
    Problem(where, fmt::format("no asset \"{0}\"", name));
    return std::nullopt;
  }
  // With exceptions off, broken text parses to a discarded value, for which is_object() is false.
  // Broken JSON and a valid top-level array therefore both end in the branch below.
  nlohmann::json json = nlohmann::json::parse(text->text(), nullptr, /*allow_exceptions=*/false);
  if (!json.is_object()) {
    Problem(name, "not a JSON object");
    return std::nullopt;
  }
  return json;
}

// With where "Realm_Environment_03/blockLength" the line reads
// "realmenv/Realm_Environment_03/blockLength: must be above 0". The prefix is the constant
// kBundle, whichever bundle the reader was given.
void RealmEnvironmentReader::Problem(const std::string& where, const std::string& what) {
  mProblems.push_back(fmt::format("{0}/{1}: {2}", RealmEnvironmentInfo::kBundle, where, what));
}

// A missing key and an explicit null both mean "no reference" and give an empty name without a
// problem; whether empty is acceptable is left to the caller.
std::string RealmEnvironmentReader::Name(const nlohmann::json& object, const char* key, const std::string& where) {
  const auto it = object.find(key);
  if (it == object.end() || it->is_null()) return {};
  if (!it->is_string()) {
    Problem(where + "/" + key, "expects an asset name");
    return {};
  }
  return it->get<std::string>();
}

// A missing key silently gives the fallback, but an explicit null is a fault here, unlike in Name.
// Whole numbers are accepted as well as fractions, and limits are the caller's to check.
float RealmEnvironmentReader::Number(const nlohmann::json& object, const char* key, float fallback,
                                     const std::string& where) {
  const auto it = object.find(key);
  if (it == object.end()) return fallback;
  if (!it->is_number()) {
    Problem(where + "/" + key, "expects a number");
    return fallback;
  }
  return it->get<float>();
}

int32_t RealmEnvironmentReader::Integer(const nlohmann::json& object, const char* key, int32_t fallback,
                                        const std::string& where) {
  const auto it = object.find(key);
  if (it == object.end()) return fallback;
  // The bounds are compared at 64 bits, before the cast: 3000000000 is above 2147483647 and gives
  // the fallback instead of wrapping. A value written as 2.0 is refused too, since JSON numbers
  // with a fraction part are stored as floats.
  if (!it->is_number_integer() || it->get<int64_t>() < INT32_MIN || it->get<int64_t>() > INT32_MAX) {
    Problem(where + "/" + key, "expects a 32-bit integer");
    return fallback;
  }
  return static_cast<int32_t>(it->get<int64_t>());
}

glm::vec2 RealmEnvironmentReader::Range(const nlohmann::json& object, const char* key, glm::vec2 fallback,
                                        const std::string& where) {
  const auto it = object.find(key);
  if (it == object.end()) return fallback;
  // The size is tested before the elements are indexed, because indexing a const JSON array past
  // its end is undefined. One bad element rejects the pair as a whole; halves of the data and the
  // fallback are not mixed.
  if (!it->is_array() || it->size() != 2 || !(*it)[0].is_number() || !(*it)[1].is_number()) {
    Problem(where + "/" + key, "expects [min, max]");
    return fallback;
  }
  return {(*it)[0].get<float>(), (*it)[1].get<float>()};
}

// Materials are optional: an empty name gives null without a problem, while a name that is refused
// or not found is reported.
std::shared_ptr<Material> RealmEnvironmentReader::MaterialNamed(const std::string& name, const std::string& where) {
  if (name.empty()) return nullptr;
  if (!RealmEnvironmentInfo::IsBundleKey(name)) {
    Problem(where, fmt::format("\"{0}\" is not an asset name of the bundle", name));
    return nullptr;
  }
  auto material = mBundle.TryLoadAsset<Material>(name);
  if (!material) Problem(where, fmt::format("no material \"{0}\"", name));
  return material;
}

// Unlike a material, a model is required, so an empty name is a problem. A "model" key of the
// wrong type thus leaves two lines, one from Name and one from here.
std::shared_ptr<const ModelAsset> RealmEnvironmentReader::ModelNamed(const std::string& name,
                                                                     const std::string& where) {
  if (name.empty()) {
    Problem(where, "no model named");
    return nullptr;
  }
  if (!RealmEnvironmentInfo::IsBundleKey(name)) {
    Problem(where, fmt::format("\"{0}\" is not an asset name of the bundle", name));
    return nullptr;
  }
  auto model = mBundle.TryLoadAsset<ModelAsset>(name);
  if (!model) Problem(where, fmt::format("no model \"{0}\"", name));
  return model;
}

std::shared_ptr<const RealmPropInfo> RealmEnvironmentReader::Prop(const std::string& name, const std::string& where) {
  // A null entry counts as found. A prop that failed once is not read or reported again, and later
  // references to it get null.
  if (auto it = mProps.find(name); it != mProps.end()) return it->second;
  std::shared_ptr<RealmPropInfo> prop;
  if (auto json = ReadJson(name, where)) {
    auto model = ModelNamed(Name(*json, "model", name), name + "/model");
    if (model) {
      prop = std::make_shared<RealmPropInfo>(name);
      prop->model = std::move(model);
      // The new object's own initial values serve as fallbacks, so an asset without ranges gets
      // scale (1, 1) and zero offsets and rotation.
      prop->offsetRangeX = Range(*json, "offsetRangeX", prop->offsetRangeX, name);
      prop->offsetRangeZ = Range(*json, "offsetRangeZ", prop->offsetRangeZ, name);
      prop->rotateRange = Range(*json, "rotateRange", prop->rotateRange, name);
      prop->scaleRange = Range(*json, "scaleRange", prop->scaleRange, name);
      const auto flag = json->find("rightAngleRotation");
      if (flag != json->end()) {
        if (flag->is_boolean()) prop->rightAngleRotation = flag->get<bool>();
        else Problem(name + "/rightAngleRotation", "expects true or false");
      }
    }
  }
  // Stored even when null, which is what keeps a broken prop from being parsed again for each
  // block that names it.
  mProps.emplace(name, prop);
  return prop;
}

// The result has one entry per list element, in the same order: ["A", 5, "B"] gives three entries
// with a null in the middle. Users must expect nulls. A missing key is simply an empty list.
std::vector<std::shared_ptr<const RealmPropInfo>> RealmEnvironmentReader::PropList(const nlohmann::json& object,
                                                                                   const char* key,
                                                                                   const std::string& where) {
  std::vector<std::shared_ptr<const RealmPropInfo>> out;
  const auto it = object.find(key);
  if (it == object.end()) return out;
  if (!it->is_array()) {
    Problem(where + "/" + key, "expects a list of asset names");
    return out;
  }
  for (size_t i = 0; i < it->size(); ++i) {
    const std::string at = fmt::format("{0}/{1}/{2}", where, key, i);
    // An entry that does not load keeps its place empty, so the decoration weights still
    // line up with their decorations.
    out.push_back((*it)[i].is_string() ? Prop((*it)[i].get<std::string>(), at) : nullptr);
    // Faults of a named entry are Prop's to report, so this adds the one case that never reaches
    // it.
    if (!(*it)[i].is_string()) Problem(at, "expects an asset name");
  }
  return out;
}

std::shared_ptr<const RealmBlockInfo> RealmEnvironmentReader::Block(const std::string& name, const std::string& where) {
  // As in Prop, a cached null means the block already failed and was reported at its first
  // reference.
  if (auto it = mBlocks.find(name); it != mBlocks.end()) return it->second;
  std::shared_ptr<RealmBlockInfo> block;
  if (auto json = ReadJson(name, where)) {
    auto model = ModelNamed(Name(*json, "mesh", name), name + "/mesh");
    if (model && !model->meshes().empty()) {
      block = std::make_shared<RealmBlockInfo>(name);
      // The first mesh of the model is the one used; further meshes are ignored.
      block->mesh = model->meshes().front();
      block->growableProps = PropList(*json, "growableProps", name);
      block->growableDecorations = PropList(*json, "growableDecorations", name);
      if (const auto weights = json->find("decorationWeights"); weights != json->end()) {
        if (weights->is_array()) {
          for (size_t i = 0; i < weights->size(); ++i) {
            const auto& w = (*weights)[i];
            const bool ok = w.is_number_integer() && w.get<int64_t>() >= 0 && w.get<int64_t>() <= INT32_MAX;
            if (!ok) Problem(fmt::format("{0}/decorationWeights/{1}", name, i), "expects a weight of 0 or more");
            // A bad weight becomes 0 instead of being skipped, so later weights keep their index:
            // [3, -1, 2] is stored as 3, 0, 2. The length is not compared with growableDecorations
            // here.
            block->decorationWeights.push_back(ok ? static_cast<int32_t>(w.get<int64_t>()) : 0);
          }
        } else {
          Problem(name + "/decorationWeights", "expects a list of weights");
        }
      }
      block->altitudeOffset = Number(*json, "altitudeOffset", 0.0f, name);
      block->oddsOfNoPropWhenRaisedOrLowered = Number(*json, "oddsOfNoPropWhenRaisedOrLowered", 0.0f, name);
    } else if (model) {
      // Reached when the model loaded but is empty; a model that did not load was already reported
      // by ModelNamed.
      Problem(name + "/mesh", "the model has no mesh");
    }
  }
  mBlocks.emplace(name, block);
  return block;
}

std::shared_ptr<const RealmEnvironmentInfo> RealmEnvironmentReader::Environment(const std::string& name) {
  // Nothing refers to the top asset, so its own name also serves as the place. This is the one
  // failure that gives null; later faults still leave an environment with whatever could be read.
  auto json = ReadJson(name, name);
  if (!json) return nullptr;
  auto env = std::make_shared<RealmEnvironmentInfo>(name);
  env->blockMaterial = MaterialNamed(Name(*json, "blockMaterial", name), name + "/blockMaterial");
  env->propMaterial = MaterialNamed(Name(*json, "propMaterial", name), name + "/propMaterial");
  env->propShadowMaterial = MaterialNamed(Name(*json, "propShadowMaterial", name), name + "/propShadowMaterial");
  env->shadowMaterial = MaterialNamed(Name(*json, "shadowMaterial", name), name + "/shadowMaterial");
  env->blockShadowMaterial = MaterialNamed(Name(*json, "blockShadowMaterial", name), name + "/blockShadowMaterial");
  env->waterMaterial = MaterialNamed(Name(*json, "waterMaterial", name), name + "/waterMaterial");
  env->blockLength = Number(*json, "blockLength", env->blockLength, name);
  env->blockHeight = Number(*json, "blockHeight", env->blockHeight, name);
  env->blockShadow = Number(*json, "blockShadow", env->blockShadow, name);
  // Written as a negation so that NaN would fail as well. A tiny positive number that rounds to 0
  // as a float is also caught.
  if (!(env->blockLength > 0.0f)) {
    Problem(name + "/blockLength", "must be above 0");
    env->blockLength = 2.0f;
  }
  if (const auto groups = json->find("blockGroups"); groups != json->end()) {
    if (!groups->is_array()) Problem(name + "/blockGroups", "expects a list of groups");
    // The array test is repeated in the loop condition because the report above does not leave the
    // block; an object would otherwise be indexed by number.
    for (size_t g = 0; groups->is_array() && g < groups->size(); ++g) {
      const std::string at = fmt::format("{0}/blockGroups/{1}", name, g);
      const auto& entry = (*groups)[g];
      if (!entry.is_object()) {
        Problem(at, "expects a group");
        continue;
      }
      RealmEnvironmentInfo::Group group;
      group.key = Name(entry, "key", at);
      group.weight = Integer(entry, "weight", 0, at);
      // Integer accepts negative values, so they are set to 0 here; a negative weight would lower
      // the sum in totalGroupWeight.
      if (group.weight < 0) {
        Problem(at + "/weight", "must be 0 or more");
        group.weight = 0;
      }
      if (const auto blocks = entry.find("blocks"); blocks != entry.end() && blocks->is_array()) {
        for (size_t b = 0; b < blocks->size(); ++b) {
          const std::string blockAt = fmt::format("{0}/blocks/{1}", at, b);
          if (!(*blocks)[b].is_string()) {
            Problem(blockAt, "expects an asset name");
            continue;
          }
          // Blocks that failed are left out, not kept as nulls as in PropList, since no parallel
          // list depends on their positions.
          if (auto block = Block((*blocks)[b].get<std::string>(), blockAt)) group.blocks.push_back(std::move(block));
        }
      } else {
        Problem(at + "/blocks", "expects a list of asset names");
      }
      // A group is added even if none of its blocks loaded, and its weight then still counts in
      // the total. Entries that are not objects were skipped, so indexes here can be lower than
      // those in the problem paths.
      env->blockGroups.push_back(std::move(group));
    }
  }
  const std::string atmospheres = Name(*json, "atmosphereCollection", name);
  if (!atmospheres.empty()) {
    // This name does not go through ReadJson, so it needs its own key check before it is handed
    // on. The collection's reader is given the same problem list.
    if (!RealmEnvironmentInfo::IsBundleKey(atmospheres)) {
      Problem(name + "/atmosphereCollection", fmt::format("\"{0}\" is not an asset name of the bundle", atmospheres));
    } else {
      env->atmosphereCollection = RealmAtmosphereCollection::Read(mBundle, atmospheres, &mProblems);
    }
  }
  return env;
}

// ---- Environment -------------------------------------------------------------------------

int64_t RealmEnvironmentInfo::totalGroupWeight() const {
  int64_t total = 0;
  // Two groups of weight 2147483647 already sum to 4294967294, which 32 bits signed could not
  // hold.
  for (const Group& group : blockGroups) total += group.weight;
  return total;
}

// The width is a minimum: kind 123 gives "Realm_Environment_123".
std::string RealmEnvironmentInfo::AssetName(int32_t kind) { return fmt::format("Realm_Environment_{0:02}", kind); }

bool RealmEnvironmentInfo::IsBundleKey(std::string_view name) {
  // The second test refuses ".." anywhere in the name, so "a..b" fails too.
  return AssetBundleFile::IsValidAssetName(name) && name.find("..") == std::string_view::npos;
}

std::shared_ptr<const RealmEnvironmentInfo> RealmEnvironmentInfo::Read(AssetBundle& bundle, const std::string& name,
                                                                       std::vector<std::string>* problems) {
  // One reader per call: its maps and problems start empty, so two Reads do not share block or
  // prop objects.
  RealmEnvironmentReader reader(bundle);
  auto env = reader.Environment(name);
  // Replaces what the caller's list held, and does so for a null result too, so the reason for the
  // failure is available.
  if (problems) *problems = reader.problems();
  return env;
}

std::shared_ptr<const RealmEnvironmentInfo> RealmEnvironmentInfo::Load(int32_t kind) {
  const std::string name = AssetName(kind);
  // insert().second is true the first time a kind is seen. The kind is marked before anything is
  // opened, so a kind that loaded well at first also stays quiet if it fails later, until
  // ResetReported.
  const bool report = ReportedKinds().insert(kind).second;
  AssetBundle* bundle = ABM::Open(std::string(kBundle));
  if (!bundle) {
    if (report) Log::Warning("Environment {0}: the bundle {1} is missing; zones are drawn without it", name, kBundle);
    return nullptr;
  }
  std::vector<std::string> problems;
  // The environment is not cached here: each Load reads the assets again, and sharing the result
  // is up to the caller.
  auto env = Read(*bundle, name, &problems);
  if (report) {
    for (const std::string& problem : problems) Log::Warning("Environment {0}: {1}", name, problem);
    if (!env) Log::Warning("Environment {0} is missing; zones are drawn without it", name);
  }
  return env;
}

void RealmEnvironmentInfo::ResetReported() { ReportedKinds().clear(); }
