#pragma once
// The GPU copies of the textures the canvases draw, keyed by Texture2D::id(): uploaded
// on first use and again when the texture's generation changes; released once unseen
// for kReleaseAfterFrames frames. RGBA32 textures sample as they are; Alpha8 ones as
// alpha with white colour (a swizzle), so glyph pages tint by the vertex colour. Linear
// filtering, clamped at the edges. A texture whose pixels do not match its size, or
// larger than the GPU takes, draws as plain white (logged once). Needs its GL context
// current.

#include <cstdint>
#include <vector>

class Texture2D;

namespace render {

class TextureCache {
 public:
  static constexpr int64_t kReleaseAfterFrames = 600;

  TextureCache();
  ~TextureCache();
  TextureCache(const TextureCache&) = delete;
  TextureCache& operator=(const TextureCache&) = delete;

  // The GL texture to draw `texture` with in frame `frame` (null: plain white).
  unsigned Resolve(const Texture2D* texture, int64_t frame);
  // Releases the copies unseen since frame - kReleaseAfterFrames.
  void ReleaseUnused(int64_t frame);

  int size() const { return static_cast<int>(mEntries.size()); }

 private:
  struct Entry {
    uint64_t id;
    uint64_t generation;
    int64_t lastUsed;
    unsigned name;
    bool valid;    // false: the texture could not be uploaded and draws white
    bool repeats;  // the wrap mode the GL copy samples with
  };
  static bool Upload(const Texture2D& texture, unsigned name);

  // Points the bound texture's sampler at that wrap mode.
  static void SetWrap(bool repeat);

  unsigned mWhite = 0;
  int mMaxSize = 0;
  std::vector<Entry> mEntries;
};

}  // namespace render
