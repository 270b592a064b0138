/*
 * Shows an arrived texture on the object's raw image by way of the shared texture registry.
 */
#include "core/AssetBinderTexture.h"

#include "platform/GameObject.h"
#include "platform/RawImage.h"
#include "platform/Sprite.h"
#include "platform/Texture2D.h"
#include "platform/TextureAsset.h"

void AssetBinderTexture::OnBeginRequest() { mImage = Ref<RawImage>(gameObject().GetComponent<RawImage>()); }

void AssetBinderTexture::Bind(const std::shared_ptr<Asset>& asset) {
  RawImage* image = mImage.Get();
  const auto picture = std::dynamic_pointer_cast<TextureAsset>(asset);
  if (!image || !picture || !picture->texture()) return;
  const std::shared_ptr<Texture2D>& texture = picture->texture();
  // Skipped when the name already leads to this very texture. The image is given only the name, so
  // registration comes first.
  if (SpriteAtlas::FindTexture(texture->name()) != texture.get()) SpriteAtlas::RegisterTexture(texture);
  image->SetTexture(texture->name());
  if (autoEnable) image->SetEnabled(true);
}
