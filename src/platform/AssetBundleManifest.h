#pragma once
// The bundle manifest: every bundle with its direct dependencies, stored as the
// JSON data asset "AssetBundleManifest" of the bundle "StreamingAssets".
// Dependencies close transitively on read, cycles included. Bundle names compare
// ASCII case-insensitively and are kept lower-case.
// Users: core's bundle manager, the packer, tests.

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class AssetBundleFile;

class AssetBundleManifest {
 public:
  static constexpr const char* kBundleName = "StreamingAssets";
  static constexpr const char* kAssetName = "AssetBundleManifest";
  static constexpr unsigned kFormatVersion = 1;

  struct Bundle {
    std::string name;
    std::vector<std::string> dependencies;  // direct, in listing order
  };

  // Checks and lower-cases the listing. Nullopt, logged with `source` and the
  // JSON path of the fault, for a bad or duplicate name or a dependency on an
  // unlisted bundle; a bundle naming itself or a dependency twice is kept once
  // (warned).
  [[nodiscard]] static std::optional<AssetBundleManifest> FromBundles(std::vector<Bundle> bundles,
                                                                      std::string_view source);
  // From the manifest asset's JSON text; `source` names it in logs.
  [[nodiscard]] static std::optional<AssetBundleManifest> Parse(std::string_view json, std::string_view source);
  // Reads and parses the manifest asset of an opened manifest bundle.
  [[nodiscard]] static std::optional<AssetBundleManifest> Load(const AssetBundleFile& bundle);

  // The manifest asset's JSON text, parsed back to an equal manifest.
  std::string ToJson() const;

  // Bundles in listing order.
  const std::vector<Bundle>& Bundles() const { return mBundles; }
  bool Contains(std::string_view bundle) const;
  // Empty for a bundle the manifest does not list.
  std::vector<std::string> GetDirectDependencies(std::string_view bundle) const;
  // Breadth-first from the bundle, each bundle's dependencies in listing order,
  // each kept once at its first visit, the bundle itself never included.
  std::vector<std::string> GetAllDependencies(std::string_view bundle) const;

 private:
  const Bundle* Find(std::string_view bundle) const;

  std::vector<Bundle> mBundles;
  std::map<std::string, std::size_t, std::less<>> mIndexByName;  // lookup only
};
