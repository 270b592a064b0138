/*
 * Turns a list of bundles and their dependencies into a checked lookup structure, and back into
 * JSON. Load reads the manifest asset's text, Parse checks the JSON's shape and builds the raw
 * listing, and FromBundles applies the naming and dependency rules to it. Faults inside Parse and
 * FromBundles travel as exceptions to a catch in the same method, which logs them and returns
 * nullopt. Queries go through Find, which maps a lower-cased name to a position in the bundle
 * vector, so the vector and the index must stay in step.
 */
#include "platform/AssetBundleManifest.h"

#include <deque>
#include <set>
#include <stdexcept>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "platform/AssetBundleFile.h"
#include "platform/Log.h"

namespace {

// Names from data, quoted and escaped for the log.
std::string Quoted(std::string_view name) { return AssetBundleFile::Quote(name); }

// A fault in the manifest, with the JSON path where it was found.
struct ManifestFault : std::runtime_error {
  using std::runtime_error::runtime_error;
};

}  // namespace

// Works in two passes: the first lower-cases and indexes the names, the second resolves
// dependencies against that index. The listing is taken by value because both passes rewrite it in
// place.
std::optional<AssetBundleManifest> AssetBundleManifest::FromBundles(std::vector<Bundle> bundles,
                                                                    std::string_view source) {
  AssetBundleManifest manifest;
  try {
    for (std::size_t i = 0; i < bundles.size(); ++i) {
      Bundle& bundle = bundles[i];
      // Lower-casing comes before both checks, so "UI" and "ui" count as one bundle listed twice.
      bundle.name = AssetBundleFile::LowerBundleName(bundle.name);
      if (!AssetBundleFile::IsValidBundleName(bundle.name)) {
        throw ManifestFault(fmt::format("/bundles/{0}/name: bad bundle name {1}", i, Quoted(bundle.name)));
      }
      // The index stores the position i, not a pointer, so it still holds after the vector is
      // moved into the manifest.
      if (!manifest.mIndexByName.emplace(bundle.name, i).second) {
        throw ManifestFault(fmt::format("/bundles/{0}/name: bundle {1} listed twice", i, Quoted(bundle.name)));
      }
    }
    // Dependencies are checked once every name is known, so a bundle may depend
    // on one listed after it.
    for (std::size_t i = 0; i < bundles.size(); ++i) {
      Bundle& bundle = bundles[i];
      std::vector<std::string> kept;
      std::set<std::string, std::less<>> seen;
      for (std::size_t d = 0; d < bundle.dependencies.size(); ++d) {
        std::string dependency = AssetBundleFile::LowerBundleName(bundle.dependencies[d]);
        if (!manifest.mIndexByName.contains(dependency)) {
          throw ManifestFault(
              fmt::format("/bundles/{0}/dependencies/{1}: unknown bundle {2}", i, d, Quoted(dependency)));
        }
        // The self test runs first, so a bundle's own name never enters seen. For bundle "a" with
        // dependencies "a", "B", "b", the result is just "b", with two warnings.
        if (dependency == bundle.name || !seen.insert(dependency).second) {
          Log::Warning("Manifest {0}: /bundles/{1}/dependencies/{2}: {3} {4}, kept once", source, i, d,
                       Quoted(dependency), dependency == bundle.name ? "is the bundle itself" : "is listed twice");
          continue;
        }
        // The move has to come after the warning above, which still prints the dependency; seen
        // holds its own copy.
        kept.push_back(std::move(dependency));
      }
      bundle.dependencies = std::move(kept);
    }
  } catch (const std::exception& e) {
    Log::Error("Manifest {0}: {1}", source, e.what());
    return std::nullopt;
  }
  manifest.mBundles = std::move(bundles);
  return manifest;
}

// Checks structure and value kinds; names and dependencies are left to FromBundles. An empty
// "bundles" array is accepted and gives an empty manifest.
std::optional<AssetBundleManifest> AssetBundleManifest::Parse(std::string_view json, std::string_view source) {
  std::vector<Bundle> bundles;
  try {
    // With exceptions off, bad text yields a discarded value, which the next line turns into a
    // fault with a short message.
    const nlohmann::json root = nlohmann::json::parse(json, nullptr, /*allow_exceptions=*/false);
    if (root.is_discarded()) throw ManifestFault("not valid JSON");
    if (!root.is_object()) throw ManifestFault("/: not an object");
    // A missing version is accepted; one that is present must match. The root is const, and
    // reading an absent key from a const JSON object is undefined, hence the contains test before
    // each lookup here.
    if (root.contains("version")) {
      const auto& version = root["version"];
      // The kind is tested before the value is fetched, so 1 passes while -1, 1.0 and "1" are
      // refused with the same message.
      if (!version.is_number_unsigned() || version.get<uint64_t>() != kFormatVersion) {
        throw ManifestFault(fmt::format("/version: unsupported format version {0}", version.dump()));
      }
    }
    if (!root.contains("bundles") || !root["bundles"].is_array()) {
      throw ManifestFault("/bundles: missing or not an array");
    }
    const auto& list = root["bundles"];
    for (std::size_t i = 0; i < list.size(); ++i) {
      const auto& item = list[i];
      const std::string where = fmt::format("/bundles/{0}", i);
      if (!item.is_object()) throw ManifestFault(where + ": not an object");
      if (!item.contains("name") || !item["name"].is_string())
        throw ManifestFault(where + "/name: missing or not text");
      Bundle bundle;
      bundle.name = item["name"].get<std::string>();
      if (item.contains("dependencies")) {
        const auto& dependencies = item["dependencies"];
        if (!dependencies.is_array()) throw ManifestFault(where + "/dependencies: not an array");
        for (std::size_t d = 0; d < dependencies.size(); ++d) {
          if (!dependencies[d].is_string()) {
            throw ManifestFault(fmt::format("{0}/dependencies/{1}: not text", where, d));
          }
          bundle.dependencies.push_back(dependencies[d].get<std::string>());
        }
      }
      bundles.push_back(std::move(bundle));
    }
  } catch (const std::exception& e) {
    Log::Error("Manifest {0}: {1}", source, e.what());
    return std::nullopt;
  }
  // Called outside the try block because FromBundles logs its own faults; a refusal there is
  // reported once.
  return FromBundles(std::move(bundles), source);
}

// The source text joins the bundle's path and the asset name, so later messages from Parse show
// which file the JSON came from.
std::optional<AssetBundleManifest> AssetBundleManifest::Load(const AssetBundleFile& bundle) {
  const std::string source = fmt::format("{0}: {1}", bundle.Path().string(), kAssetName);
  const auto bytes = bundle.ReadBytes(kAssetName);
  if (!bytes) {
    Log::Error("Manifest {0}: missing or unreadable", source);
    return std::nullopt;
  }
  return Parse(*bytes, source);
}

// Writes the lower-cased names and cleaned dependency lists that FromBundles kept. A bundle
// without dependencies gets an empty array.
std::string AssetBundleManifest::ToJson() const {
  // An ordered JSON keeps "version" before "bundles" and "name" before
  // "dependencies", so the text reads in the documented order.
  nlohmann::ordered_json list = nlohmann::ordered_json::array();
  for (const Bundle& bundle : mBundles) {
    nlohmann::ordered_json item;
    item["name"] = bundle.name;
    item["dependencies"] = bundle.dependencies;
    list.push_back(std::move(item));
  }
  nlohmann::ordered_json root;
  root["version"] = kFormatVersion;
  root["bundles"] = std::move(list);
  return root.dump(2) + "\n";
}

// Lower-cases the query to match the stored keys. The pointer refers into mBundles, so it must not
// outlive this manifest.
const AssetBundleManifest::Bundle* AssetBundleManifest::Find(std::string_view bundle) const {
  const auto found = mIndexByName.find(AssetBundleFile::LowerBundleName(bundle));
  return found == mIndexByName.end() ? nullptr : &mBundles[found->second];
}

bool AssetBundleManifest::Contains(std::string_view bundle) const { return Find(bundle) != nullptr; }

// Returns a copy. An unlisted bundle and one without dependencies both give an empty list;
// Contains tells them apart.
std::vector<std::string> AssetBundleManifest::GetDirectDependencies(std::string_view bundle) const {
  const Bundle* found = Find(bundle);
  return found ? found->dependencies : std::vector<std::string>{};
}

// If a lists b and c, b lists d, and c lists d and a, the result for a is b, c, d: the second d
// and the a are already visited.
std::vector<std::string> AssetBundleManifest::GetAllDependencies(std::string_view bundle) const {
  std::vector<std::string> all;
  const Bundle* start = Find(bundle);
  if (!start) return all;
  // The visited set holds the start so that a cycle back to it ends there.
  std::set<std::string, std::less<>> visited{start->name};
  std::deque<const Bundle*> queue{start};
  while (!queue.empty()) {
    const Bundle* current = queue.front();
    queue.pop_front();
    for (const std::string& dependency : current->dependencies) {
      // Names are marked when queued rather than when processed, so a bundle reached by two routes
      // is queued and reported once.
      if (!visited.insert(dependency).second) continue;
      all.push_back(dependency);
      queue.push_back(Find(dependency));  // FromBundles made sure every dependency is listed
    }
  }
  return all;
}
