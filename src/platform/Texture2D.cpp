#include "platform/Texture2D.h"

#include <atomic>
#include <cstring>

#include <png.h>

#include "platform/Log.h"

namespace {

std::atomic<uint64_t> gNextTextureId{1};

constexpr int kMaxSide = 8192;

}  // namespace

Texture2D::Texture2D(std::string name, int width, int height, Format format)
    : mName(std::move(name)),
      mWidth(width < 0 ? 0 : width),
      mHeight(height < 0 ? 0 : height),
      mFormat(format),
      mId(gNextTextureId.fetch_add(1)) {
  mPixels.assign(static_cast<size_t>(mWidth) * static_cast<size_t>(mHeight) * static_cast<size_t>(bytesPerPixel()),
                 0);
}

std::shared_ptr<Texture2D> Texture2D::FromPng(std::string name, std::string_view bytes) {
  png_image image;
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_memory(&image, bytes.data(), bytes.size())) {
    Log::Warning("Texture {0} is not a readable PNG: {1}", name, image.message);
    return nullptr;
  }
  if (image.width == 0 || image.height == 0 || image.width > kMaxSide || image.height > kMaxSide) {
    Log::Warning("Texture {0} has an unsupported size {1}x{2}", name, image.width, image.height);
    png_image_free(&image);
    return nullptr;
  }
  image.format = PNG_FORMAT_RGBA;
  auto texture = std::make_shared<Texture2D>(std::move(name), static_cast<int>(image.width),
                                             static_cast<int>(image.height), Format::RGBA32);
  // A negative row stride writes the rows bottom-up.
  const png_int_32 stride = -static_cast<png_int_32>(PNG_IMAGE_ROW_STRIDE(image));
  if (!png_image_finish_read(&image, nullptr, texture->mPixels.data(), stride, nullptr)) {
    Log::Warning("Texture {0} could not be decoded: {1}", texture->name(), image.message);
    png_image_free(&image);
    return nullptr;
  }
  return texture;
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
  if (!png_image_write_to_memory(&image, nullptr, &size, 0, rgbaBottomUp, stride, nullptr)) return {};
  std::string out(size, '\0');
  if (!png_image_write_to_memory(&image, out.data(), &size, 0, rgbaBottomUp, stride, nullptr)) return {};
  out.resize(size);
  return out;
}
