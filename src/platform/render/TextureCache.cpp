/*
 * Keeps one entry per texture id and brings it up to date when it is asked for. Resolve finds or
 * adds the entry, uploads if the generation moved, corrects the wrap mode and stamps the frame;
 * ReleaseUnused later compares that stamp with the current frame. A texture that fails to upload
 * keeps its entry, which is how the failure is remembered.
 */
#include "platform/render/TextureCache.h"

#include <algorithm>

#include <epoxy/gl.h>

#include "platform/Log.h"
#include "platform/Texture2D.h"

namespace render {

namespace {

void TextureCacheSetSampling() {
  // The default minifying filter needs mipmaps; none are uploaded, so without this line the
  // texture would be incomplete.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
}

}  // namespace

void TextureCache::SetWrap(bool repeat) {
  const GLint mode = repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, mode);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, mode);
}

TextureCache::TextureCache() {
  glGetIntegerv(GL_MAX_TEXTURE_SIZE, &mMaxSize);
  const uint8_t white[4] = {255, 255, 255, 255};
  glGenTextures(1, &mWhite);
  glBindTexture(GL_TEXTURE_2D, mWhite);
  TextureCacheSetSampling();
  SetWrap(false);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
  mEntries.reserve(64);
}

TextureCache::~TextureCache() {
  for (const Entry& e : mEntries) glDeleteTextures(1, &e.name);
  glDeleteTextures(1, &mWhite);
}

// May leave another texture bound to the active unit, so bind the returned name after the call.
unsigned TextureCache::Resolve(const Texture2D* texture, int64_t frame) {
  if (!texture) return mWhite;
  auto it = std::find_if(mEntries.begin(), mEntries.end(), [&](const Entry& e) { return e.id == texture->id(); });
  if (it == mEntries.end()) {
    // Generation 0 stands for "not uploaded yet"; a texture with any other generation is uploaded
    // below.
    Entry e{texture->id(), 0, frame, 0, false, false};
    glGenTextures(1, &e.name);
    mEntries.push_back(e);
    it = mEntries.end() - 1;
  }
  it->lastUsed = frame;
  if (it->generation != texture->generation()) {
    const bool fits = texture->width() <= mMaxSize && texture->height() <= mMaxSize;
    // Warns on the change to bad only: bad at generation 3 logs, still bad at 4 is silent, good at
    // 5 and bad at 6 logs again.
    const bool wasValid = it->generation == 0 || it->valid;
    it->valid = fits && Upload(*texture, it->name);
    // Stored after a failure too, so a bad texture is not tried again until its generation
    // changes.
    it->generation = texture->generation();
    if (!it->valid && wasValid)
      Log::Warning("Texture {0} ({1} x {2}) cannot be drawn; it shows white", texture->name(), texture->width(),
                   texture->height());
    it->repeats = false;  // an upload sets clamping
  }
  const bool repeat = texture->wrapMode() == Texture2D::WrapMode::Repeat;
  if (it->valid && it->repeats != repeat) {
    glBindTexture(GL_TEXTURE_2D, it->name);
    SetWrap(repeat);
    it->repeats = repeat;
  }
  return it->valid ? it->name : mWhite;
}

bool TextureCache::Upload(const Texture2D& texture, unsigned name) {
  const int w = texture.width(), h = texture.height();
  if (w <= 0 || h <= 0) return false;
  // Widened before multiplying so that large sizes do not overflow int. glTexImage2D takes no
  // length and would read past a shorter buffer.
  const size_t expected =
      static_cast<size_t>(w) * static_cast<size_t>(h) * static_cast<size_t>(texture.bytesPerPixel());
  if (texture.pixels().size() != expected) return false;
  glBindTexture(GL_TEXTURE_2D, name);
  TextureCacheSetSampling();
  SetWrap(false);
  // Rows are packed tightly; at the default alignment of 4, a 5-pixel Alpha8 row would be read as
  // 8 bytes.
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  if (texture.format() == Texture2D::Format::Alpha8) {
    const GLint swizzle[4] = {GL_ONE, GL_ONE, GL_ONE, GL_RED};
    glTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_RGBA, swizzle);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, w, h, 0, GL_RED, GL_UNSIGNED_BYTE, texture.pixels().data());
  } else {
    // Set back explicitly, because the same GL name may have held Alpha8 pixels at an earlier
    // generation.
    const GLint swizzle[4] = {GL_RED, GL_GREEN, GL_BLUE, GL_ALPHA};
    glTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_RGBA, swizzle);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, texture.pixels().data());
  }
  glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
  return true;
}

void TextureCache::ReleaseUnused(int64_t frame) {
  std::erase_if(mEntries, [&](const Entry& e) {
    // An entry last used in frame 400 is kept in frame 1000 (600 <= 600) and released in frame
    // 1001.
    if (frame - e.lastUsed <= kReleaseAfterFrames) return false;
    glDeleteTextures(1, &e.name);
    return true;
  });
}

}  // namespace render
