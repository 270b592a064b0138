#pragma once
// A picture in memory: RGBA (8 bits a channel, straight alpha) or a single alpha
// channel (glyph atlases), rows stored bottom-up so that (0, 0) is the lower-left
// pixel, as texture coordinates count. The renderer uploads a texture the first time it
// draws it and again whenever its generation changes; each texture has a process-unique
// id the renderer keys its copies on.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class Texture2D {
 public:
  enum class Format { RGBA32, Alpha8 };

  Texture2D(std::string name, int width, int height, Format format);

  const std::string& name() const { return mName; }
  int width() const { return mWidth; }
  int height() const { return mHeight; }
  Format format() const { return mFormat; }
  int bytesPerPixel() const { return mFormat == Format::RGBA32 ? 4 : 1; }
  uint64_t id() const { return mId; }
  uint64_t generation() const { return mGeneration; }

  // Rows bottom-up, width * bytesPerPixel bytes each.
  const std::vector<uint8_t>& pixels() const { return mPixels; }
  // For writers: change the pixels, then call MarkChanged.
  std::vector<uint8_t>& mutablePixels() { return mPixels; }
  void MarkChanged() { ++mGeneration; }

  // Decodes a PNG (any bit depth or colour type, converted to RGBA32). Null, with a
  // logged warning naming the texture, when the bytes are not a readable PNG or its
  // size is out of reason (over 8192 pixels a side).
  static std::shared_ptr<Texture2D> FromPng(std::string name, std::string_view bytes);
  // Encodes RGBA32 rows (bottom-up, as stored) to PNG bytes; empty on failure.
  static std::string EncodePng(int width, int height, const uint8_t* rgbaBottomUp);

 private:
  std::string mName;
  int mWidth;
  int mHeight;
  Format mFormat;
  uint64_t mId;
  uint64_t mGeneration = 1;
  std::vector<uint8_t> mPixels;
};
