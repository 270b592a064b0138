#pragma once
// Puts a bundle texture on its object's raw image: the texture is requested when the
// binding is set up and shown once it arrives (registered by its name beside the art's
// textures, so the renderer finds it as it finds every raw image's picture); with
// autoEnable (the default) the image is enabled then. A picture that never arrives (a
// bundle or an asset the manifest does not know) leaves the image as it was.

#include "core/AssetBinder.h"
#include "platform/Ref.h"

class RawImage;

class AssetBinderTexture : public AssetBinder {
 public:
  bool autoEnable = true;
  Ref<RawImage> mImage;

 protected:
  void OnBeginRequest() override;
  void Bind(const std::shared_ptr<Asset>& asset) override;
};
