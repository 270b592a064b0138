#pragma once
// FestivalArt: the festival's textures, bound from the bundle and asset names the
// festival tables give. A name from a table is used only as a key of the bundle
// manifest: a bundle name must be a well-formed bundle path that the manifest lists and
// an asset name one segment ("..", a backslash, a leading or trailing '/', an empty
// segment or an unknown bundle are refused and logged); nothing else is ever opened.

#include <string>

class AssetBinderTexture;
class RawImage;

namespace FestivalArt {

// Whether the bundle and asset names are safe keys that the manifest knows.
bool IsManifestKey(const std::string& bundle, const std::string& asset);
// Binds the texture to the image, disabled until it has loaded; null (nothing bound,
// the image left as it is, the refusal logged) for names that are not manifest keys.
AssetBinderTexture* BindTexture(const std::string& bundle, const std::string& asset, RawImage* image);

}  // namespace FestivalArt
