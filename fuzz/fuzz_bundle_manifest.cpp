// The bundle manifest (the JSON data asset of the bundle "StreamingAssets"): parsed,
// every bundle's dependencies closed, and the manifest written back and read again.
// Input: the manifest's JSON text.
#include <string>

#include "FuzzInput.h"
#include "platform/AssetBundleManifest.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const std::optional<AssetBundleManifest> manifest = AssetBundleManifest::Parse(text, "fuzz");
  if (!manifest) return 0;
  for (const AssetBundleManifest::Bundle& bundle : manifest->Bundles()) {
    if (!manifest->Contains(bundle.name)) FuzzFail("a listed bundle is not found by name");
    manifest->GetAllDependencies(bundle.name);
  }
  const std::optional<AssetBundleManifest> again = AssetBundleManifest::Parse(manifest->ToJson(), "fuzz again");
  if (!again || again->ToJson() != manifest->ToJson()) FuzzFail("ToJson does not read back as the same manifest");
  return 0;
}
