// Textures from PNG: rows bottom-up, pixels decoded on first use, a body that fails to
// decode read as transparent and logged instead of crashing.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/Log.h"
#include "platform/Texture2D.h"

namespace {

std::vector<uint8_t> Texture2DGradient(int width, int height) {
  std::vector<uint8_t> rgba;
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x)
      for (uint8_t v : {static_cast<uint8_t>(x * 16), static_cast<uint8_t>(y * 16), uint8_t{7}, uint8_t{255}})
        rgba.push_back(v);
  return rgba;
}

TEST(Texture2D, PngRoundTripKeepsRowsBottomUpAndDecodesOnFirstUse) {
  const std::vector<uint8_t> rows = Texture2DGradient(5, 3);
  const std::string png = Texture2D::EncodePng(5, 3, rows.data());
  ASSERT_FALSE(png.empty());
  auto texture = Texture2D::FromPng("gradient", png);
  ASSERT_NE(texture, nullptr);
  EXPECT_EQ(texture->width(), 5);
  EXPECT_EQ(texture->height(), 3);
  EXPECT_EQ(texture->pixels(), rows);
  // Writers see the decoded pixels too.
  auto again = Texture2D::FromPng("again", png);
  EXPECT_EQ(again->mutablePixels(), rows);
}

TEST(Texture2D, BadPngsAreRefusedOrReadAsTransparent) {
  LogCapture log;
  EXPECT_EQ(Texture2D::FromPng("text", "not a png"), nullptr);
  EXPECT_TRUE(log.Contains("Texture text is not a readable PNG"));

  // A good header over garbled picture data: the size is known, the pixels are not.
  const std::vector<uint8_t> rows = Texture2DGradient(16, 16);
  std::string png = Texture2D::EncodePng(16, 16, rows.data());
  for (size_t i = png.size() - 30; i < png.size() - 12; ++i) png[i] = static_cast<char>(png[i] ^ 0x5a);
  auto cut = Texture2D::FromPng("cut", png);
  ASSERT_NE(cut, nullptr);
  EXPECT_EQ(cut->width(), 16);
  EXPECT_EQ(cut->pixels(), std::vector<uint8_t>(16 * 16 * 4, 0));
  EXPECT_TRUE(log.Contains("Texture cut could not be decoded"));
}

}  // namespace
