#pragma once
// GradientMapAtlas: a settings asset of named colour gradients (two parallel lists),
// baked on request into 32 x 1 textures for shaders that look a colour up by a value:
// pixel i is the gradient at i / 31. An index outside either list gives no texture.
// Users: tools and effects that map values to colours.

#include <memory>
#include <string>
#include <vector>

#include "platform/Gradient.h"

class Texture2D;

class GradientMapAtlas {
 public:
  static constexpr int textureWidth = 32;
  static constexpr int textureHeight = 1;

  std::vector<Gradient> mGradients;
  std::vector<std::string> mNames;

  // A new clamped RGBA texture named after the gradient, holding it; null for an index
  // out of range.
  std::shared_ptr<Texture2D> CreateTextureForGradientAtIndex(int index) const;
  // Refills a 32 x 1 RGBA texture with the gradient and marks it changed; false, the
  // texture untouched, for another size or format or an index out of range.
  bool UpdateTextureWithGradientAtIndex(Texture2D& texture, int index) const;

 private:
  bool InRange(int index) const;
  void Fill(Texture2D& texture, int index) const;
};
