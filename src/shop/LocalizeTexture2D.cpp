/*
 * One pass settles the choice: a language match returns at once, while each default seen on the
 * way replaces the previous fallback.
 */
#include "shop/LocalizeTexture2D.h"

std::string LocalizeTexture2D::Pick(const std::vector<LocalizeTexture2D>& textures, SystemLanguage language) {
  const LocalizeTexture2D* fallback = nullptr;
  for (const LocalizeTexture2D& texture : textures) {
    if (texture.language == language) return texture.sprite;
    if (texture.isDefault) fallback = &texture;
  }
  return fallback ? fallback->sprite : std::string();
}
