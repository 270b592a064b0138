/*
 * Bakes a gradient into a one-row texture, either a new one or one passed in; both ways check
 * first and then share Fill, which itself checks nothing.
 */
#include "render/GradientMapAtlas.h"

#include "platform/Color32.h"
#include "platform/Texture2D.h"

bool GradientMapAtlas::InRange(int index) const {
  // The lists are public and can differ in length: with 3 gradients and 2 names, index 2 is
  // refused.
  return index >= 0 && static_cast<size_t>(index) < mGradients.size() && static_cast<size_t>(index) < mNames.size();
}

void GradientMapAtlas::Fill(Texture2D& texture, int index) const {
  const Gradient& gradient = mGradients[static_cast<size_t>(index)];
  std::vector<uint8_t>& pixels = texture.mutablePixels();
  for (int i = 0; i < textureWidth; ++i) {
    // Dividing by 31 rather than 32 makes the last pixel sample the gradient's very end, 31 / 31 =
    // 1.
    const Color32 c = Color32::From(gradient.Evaluate(static_cast<float>(i) / static_cast<float>(textureWidth - 1)));
    const size_t at = static_cast<size_t>(i) * 4;
    pixels[at] = c.r;
    pixels[at + 1] = c.g;
    pixels[at + 2] = c.b;
    pixels[at + 3] = c.a;
  }
  texture.MarkChanged();
}

std::shared_ptr<Texture2D> GradientMapAtlas::CreateTextureForGradientAtIndex(int index) const {
  if (!InRange(index)) return nullptr;
  auto texture = std::make_shared<Texture2D>(mNames[static_cast<size_t>(index)], textureWidth, textureHeight,
                                             Texture2D::Format::RGBA32);
  texture->SetWrapMode(Texture2D::WrapMode::Clamp);
  Fill(*texture, index);
  return texture;
}

bool GradientMapAtlas::UpdateTextureWithGradientAtIndex(Texture2D& texture, int index) const {
  // Fill writes 32 * 4 = 128 bytes unchecked, hence the exact match.
  if (texture.width() != textureWidth || texture.height() != textureHeight ||
      texture.format() != Texture2D::Format::RGBA32 || !InRange(index))
    return false;
  Fill(texture, index);
  return true;
}
