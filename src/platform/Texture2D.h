#pragma once
// A picture in memory: RGBA (8 bits a channel, straight alpha) or a single alpha
// channel (glyph atlases), rows stored bottom-up so that (0, 0) is the lower-left
// pixel, as texture coordinates count. The renderer uploads a texture the first time it
// draws it and again whenever its generation changes; each texture has a process-unique
// id the renderer keys its copies on. A texture read from a PNG keeps the PNG and decodes
// it the first time its pixels are asked for, so a run that draws nothing never pays for
// pictures it does not show. The wrap mode is a sampler setting: how the renderer reads
// coordinates outside 0..1 (clamped to the edge texels, or repeating the picture); it
// changes no pixels and takes effect without an upload.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class Texture2D {
 public:
  enum class Format { RGBA32, Alpha8 };
  enum class WrapMode { Clamp, Repeat };

  Texture2D(std::string name, int width, int height, Format format);

  const std::string& name() const { return mName; }
  int width() const { return mWidth; }
  int height() const { return mHeight; }
  Format format() const { return mFormat; }
  int bytesPerPixel() const { return mFormat == Format::RGBA32 ? 4 : 1; }
  uint64_t id() const { return mId; }
  uint64_t generation() const { return mGeneration; }
  WrapMode wrapMode() const { return mWrapMode; }
  void SetWrapMode(WrapMode mode) { mWrapMode = mode; }

  // Rows bottom-up, width * bytesPerPixel bytes each (a PNG that fails to decode then
  // reads as transparent, logged once).
  const std::vector<uint8_t>& pixels() const {
    if (!mPng.empty()) Decode();
    return mPixels;
  }
  // For writers: change the pixels, then call MarkChanged.
  std::vector<uint8_t>& mutablePixels() {
    if (!mPng.empty()) Decode();
    return mPixels;
  }
  void MarkChanged() { ++mGeneration; }

  // A PNG (any bit depth or colour type, converted to RGBA32), decoded on first use. Null,
  // with a logged warning naming the texture, when the bytes do not start a readable PNG
  // or its size is out of reason (over 8192 pixels a side).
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
  WrapMode mWrapMode = WrapMode::Clamp;
  void Decode() const;
  // The PNG not decoded yet, else empty; the pixels are filled from it on first use.
  mutable std::string mPng;
  mutable std::vector<uint8_t> mPixels;
};
