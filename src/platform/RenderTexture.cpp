/*
 * Recycles temporary textures through one process-wide pool without a lock, ordered from the
 * oldest given back to the newest. A pooled texture stays created until it is evicted, the pool is
 * cleared or a holder releases it.
 */
#include "platform/RenderTexture.h"

#include <algorithm>
#include <vector>

namespace {

std::vector<std::shared_ptr<RenderTexture>>& Pool() {
  static std::vector<std::shared_ptr<RenderTexture>> pool;
  return pool;
}

}  // namespace

std::shared_ptr<RenderTexture> RenderTexture::GetTemporary(int width, int height, int depth, Format format) {
  auto& pool = Pool();
  // The most recently given back first: its framebuffer is the likeliest still alive.
  for (auto it = pool.rbegin(); it != pool.rend(); ++it) {
    const RenderTexture& t = **it;
    if (t.mWidth == width && t.mHeight == height && t.mDepth == depth && t.mFormat == format) {
      std::shared_ptr<RenderTexture> found = std::move(*it);
      // base() of a reverse iterator points one past its element, hence the step before erasing.
      pool.erase(std::next(it).base());
      // A texture released by its holder counts as created again, which keeps the two counters'
      // difference right.
      if (!found->mCreated) Counter(0).fetch_add(1);
      found->mCreated = true;
      return found;
    }
  }
  return std::make_shared<RenderTexture>(width, height, depth, format);
}

void RenderTexture::ReleaseTemporary(std::shared_ptr<RenderTexture> texture) {
  if (!texture) return;
  auto& pool = Pool();
  // A duplicate entry would let two callers be handed the same texture.
  if (std::find(pool.begin(), pool.end(), texture) != pool.end()) return;
  pool.push_back(std::move(texture));
  while (pool.size() > kTemporaryPoolSize) {
    pool.front()->Release();
    pool.erase(pool.begin());
  }
}

std::size_t RenderTexture::temporaryPoolCount() { return Pool().size(); }

void RenderTexture::ClearTemporaryPool() {
  for (const auto& texture : Pool()) texture->Release();
  Pool().clear();
}
