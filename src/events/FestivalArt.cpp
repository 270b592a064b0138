/*
 * Checks bundle and asset names against the naming rules and the manifest, and binds a texture to
 * an image only when both names pass.
 */
#include "events/FestivalArt.h"

#include "core/ABM.h"
#include "core/AssetBinderTexture.h"
#include "platform/AssetBundleFile.h"
#include "platform/Log.h"
#include "platform/RawImage.h"

namespace FestivalArt {

bool IsManifestKey(const std::string& bundle, const std::string& asset) {
  if (!AssetBundleFile::IsValidBundleName(bundle)) {
    Log::Error("Festival art: {0} is not a bundle name", AssetBundleFile::Quote(bundle));
    return false;
  }
  if (!AssetBundleFile::IsValidAssetName(asset)) {
    Log::Error("Festival art: {0} is not an asset name", AssetBundleFile::Quote(asset));
    return false;
  }
  // The lookup uses the lower-cased name, so letter case does not matter to this check.
  if (!ABM::Get(AssetBundleFile::LowerBundleName(bundle))) {
    Log::Error("Festival art: no bundle {0} in the manifest", AssetBundleFile::Quote(bundle));
    return false;
  }
  return true;
}

AssetBinderTexture* BindTexture(const std::string& bundle, const std::string& asset, RawImage* image) {
  if (!image || !IsManifestKey(bundle, asset)) return nullptr;
  // Disabled before Bind, so this line cannot hide a texture that is bound at once.
  image->SetEnabled(false);
  return ABM::Bind(bundle, asset, image);
}

}  // namespace FestivalArt
