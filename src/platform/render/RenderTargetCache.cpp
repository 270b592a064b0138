/*
 * Keeps one framebuffer for each render texture that is drawn into. Resolve builds or rebuilds a
 * texture's target and stamps it with the frame, PictureOf hands out its colour texture once a
 * caller has set hasPicture, and ReleaseUnused drops targets whose stamp has grown too old.
 */
#include "platform/render/RenderTargetCache.h"

#include <epoxy/gl.h>

#include "platform/Log.h"
#include "platform/RenderTexture.h"

namespace render {

RenderTargetCache::~RenderTargetCache() {
  for (auto& [id, t] : mTargets) Free(t);
}

void RenderTargetCache::Free(Target& t) {
  glDeleteFramebuffers(1, &t.framebuffer);
  glDeleteTextures(1, &t.color);
  glDeleteRenderbuffers(1, &t.depthBuffer);
}

RenderTargetCache::Target* RenderTargetCache::Resolve(const RenderTexture& texture, int64_t frame) {
  const int w = texture.width(), h = texture.height(), depth = texture.depth();
  if (w < 1 || h < 1 || w > RenderTexture::kMaxSize || h > RenderTexture::kMaxSize ||
      (depth != 0 && depth != 16 && depth != 24)) {
    // insert reports true for a new id alone, so a texture asked for in each frame gives one
    // warning.
    if (mRefused.insert(texture.id()).second)
      Log::Warning("Render texture {0} x {1} with depth {2} is not drawn into", w, h, depth);
    return nullptr;
  }
  Target& t = mTargets[texture.id()];
  t.lastUsed = frame;
  if (t.framebuffer && t.width == w && t.height == h && t.depth == depth) return &t;
  if (!t.framebuffer) {
    glGenFramebuffers(1, &t.framebuffer);
    glGenTextures(1, &t.color);
  }
  // The framebuffer and the colour texture keep their names when the size changes; the depth
  // buffer is made anew, as its format may change or go away.
  if (t.depthBuffer) glDeleteRenderbuffers(1, &t.depthBuffer);
  t.depthBuffer = 0;
  t.width = w;
  t.height = h;
  t.depth = depth;
  // The new storage has undefined contents, so PictureOf answers 0 until something is drawn again.
  t.hasPicture = false;
  glBindTexture(GL_TEXTURE_2D, t.color);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  glBindFramebuffer(GL_FRAMEBUFFER, t.framebuffer);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, t.color, 0);
  if (depth > 0) {
    glGenRenderbuffers(1, &t.depthBuffer);
    glBindRenderbuffer(GL_RENDERBUFFER, t.depthBuffer);
    // 24 bits come with a stencil, which projected shadows use.
    glRenderbufferStorage(GL_RENDERBUFFER, depth == 24 ? GL_DEPTH24_STENCIL8 : GL_DEPTH_COMPONENT16, w, h);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, depth == 24 ? GL_DEPTH_STENCIL_ATTACHMENT : GL_DEPTH_ATTACHMENT,
                              GL_RENDERBUFFER, t.depthBuffer);
  } else {
    // Deleting a renderbuffer does not detach it from a framebuffer that is not bound, so a switch
    // to depth 0 detaches it here.
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, 0);
  }
  return &t;
}

unsigned RenderTargetCache::PictureOf(const RenderTexture& texture) const {
  auto it = mTargets.find(texture.id());
  return it != mTargets.end() && it->second.hasPicture ? it->second.color : 0;
}

void RenderTargetCache::ReleaseUnused(int64_t frame) {
  for (auto it = mTargets.begin(); it != mTargets.end();) {
    // A target last used in frame 100 survives frame 700 and goes in frame 701.
    if (frame - it->second.lastUsed > kReleaseAfterFrames) {
      Free(it->second);
      it = mTargets.erase(it);
    } else {
      ++it;
    }
  }
}

}  // namespace render
