/*
 * Creates pictures and moves them between PNG bytes and raw pixel rows through libpng's simplified
 * API. FromPng reads only the header for the size and stores the compressed bytes; the first pixel
 * access runs Decode, which uses them up. Rows are kept bottom-up while PNG runs top-down, so both
 * decoding and encoding pass a negative stride.
 */
#include "platform/Texture2D.h"

#include <algorithm>
#include <atomic>
#include <cstring>

#include <png.h>

#include "platform/Log.h"

namespace {

// Atomic, so textures created on different threads still get distinct ids; counting starts at 1,
// so 0 is not handed out first.
std::atomic<uint64_t> gNextTextureId{1};

constexpr int kMaxSide = 8192;

}  // namespace

Texture2D::Texture2D(std::string name, int width, int height, Format format)
    : mName(std::move(name)),
      mWidth(width < 0 ? 0 : width),
      mHeight(height < 0 ? 0 : height),
      mFormat(format),
      mId(gNextTextureId.fetch_add(1)) {
  // The factors are widened before multiplying so the product is computed in size_t, not int.
  mPixels.assign(static_cast<size_t>(mWidth) * static_cast<size_t>(mHeight) * static_cast<size_t>(bytesPerPixel()), 0);
}

std::shared_ptr<Texture2D> Texture2D::FromPng(std::string name, std::string_view bytes) {
  png_image image;
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_memory(&image, bytes.data(), bytes.size())) {
    Log::Warning("Texture {0} is not a readable PNG: {1}", name, image.message);
    return nullptr;
  }
  const png_uint_32 width = image.width;
  const png_uint_32 height = image.height;
  // Only the size was needed; this releases what the begin call allocated, and Decode starts over
  // from the stored bytes.
  png_image_free(&image);
  if (width == 0 || height == 0 || width > kMaxSide || height > kMaxSide) {
    Log::Warning("Texture {0} has an unsupported size {1}x{2}", name, width, height);
    return nullptr;
  }
  // The pixels stay empty until first asked for (see Decode).
  auto texture = std::shared_ptr<Texture2D>(new Texture2D(std::move(name), 0, 0, Format::RGBA32));
  texture->mWidth = static_cast<int>(width);
  texture->mHeight = static_cast<int>(height);
  texture->mPng.assign(bytes.data(), bytes.size());
  return texture;
}

void Texture2D::Decode() const {
  std::string png;
  // Emptying mPng first makes this a one-time step: after a failure, later reads get the zeroed
  // pixels instead of decoding again.
  png.swap(mPng);
  mPixels.assign(static_cast<size_t>(mWidth) * static_cast<size_t>(mHeight) * 4, 0);
  png_image image;
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  // The buffer was sized from mWidth and mHeight, so the header must agree before libpng writes
  // into it.
  bool ok = png_image_begin_read_from_memory(&image, png.data(), png.size()) &&
            image.width == static_cast<png_uint_32>(mWidth) && image.height == static_cast<png_uint_32>(mHeight);
  if (ok) {
    image.format = PNG_FORMAT_RGBA;
    // A negative row stride writes the rows bottom-up.
    const png_int_32 stride = -static_cast<png_int_32>(PNG_IMAGE_ROW_STRIDE(image));
    ok = png_image_finish_read(&image, nullptr, mPixels.data(), stride, nullptr) != 0;
  }
  if (!ok) {
    Log::Warning("Texture {0} could not be decoded: {1}", mName, image.message);
    std::fill(mPixels.begin(), mPixels.end(), uint8_t{0});
  }
  png_image_free(&image);
}

std::string Texture2D::EncodePng(int width, int height, const uint8_t* rgbaBottomUp) {
  if (width <= 0 || height <= 0 || !rgbaBottomUp) return {};
  png_image image;
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  image.width = static_cast<png_uint_32>(width);
  image.height = static_cast<png_uint_32>(height);
  image.format = PNG_FORMAT_RGBA;
  const png_int_32 stride = -static_cast<png_int_32>(width * 4);
  png_alloc_size_t size = 0;
  // With a null buffer libpng only reports the size needed; the second call writes the data.
  if (!png_image_write_to_memory(&image, nullptr, &size, 0, rgbaBottomUp, stride, nullptr)) return {};
  std::string out(size, '\0');
  if (!png_image_write_to_memory(&image, out.data(), &size, 0, rgbaBottomUp, stride, nullptr)) return {};
  out.resize(size);
  return out;
}
