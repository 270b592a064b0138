#pragma once
// The framebuffers of the render textures cameras draw into, keyed by
// RenderTexture::id(): an RGBA8 colour texture (linear, clamped) and, for depth 16 a
// 16-bit depth buffer, for depth 24 a 24-bit depth buffer with 8 bits of stencil.
// Remade when the texture's size or depth changes, freed once unseen for
// kReleaseAfterFrames frames. A size outside 1..RenderTexture::kMaxSize or another
// depth is refused (logged once per texture). Needs its GL context current.

#include <cstdint>
#include <map>
#include <set>

class RenderTexture;

namespace render {

class RenderTargetCache {
 public:
  static constexpr int64_t kReleaseAfterFrames = 600;

  struct Target {
    int width = 0, height = 0, depth = 0;
    int64_t lastUsed = 0;
    unsigned framebuffer = 0, color = 0, depthBuffer = 0;
    bool hasPicture = false;  // a camera has drawn into it
  };

  RenderTargetCache() = default;
  ~RenderTargetCache();
  RenderTargetCache(const RenderTargetCache&) = delete;
  RenderTargetCache& operator=(const RenderTargetCache&) = delete;

  // The texture's framebuffer for drawing in `frame`; null when refused.
  Target* Resolve(const RenderTexture& texture, int64_t frame);
  // The colour texture of its last picture; 0 when no camera has drawn into it.
  unsigned PictureOf(const RenderTexture& texture) const;
  void ReleaseUnused(int64_t frame);

 private:
  static void Free(Target& t);

  std::map<uint64_t, Target> mTargets;
  std::set<uint64_t> mRefused;
};

}  // namespace render
