/*
 * Keeps weak references to the textures it hands out, so a request alone does not keep a texture
 * alive. CaptureScreenshotAsTexture adds to the list; TakePending turns what still lives into
 * owning pointers and empties it.
 */
#include "platform/ScreenCapture.h"

#include <algorithm>

#include "platform/Screen.h"
#include "platform/Texture2D.h"

namespace {
std::vector<std::weak_ptr<Texture2D>>& PendingCaptures() {
  static std::vector<std::weak_ptr<Texture2D>> pending;
  return pending;
}
}  // namespace

std::shared_ptr<Texture2D> ScreenCapture::CaptureScreenshotAsTexture() {
  auto texture = std::make_shared<Texture2D>("ScreenCapture", static_cast<int>(Screen::width()),
                                             static_cast<int>(Screen::height()), Texture2D::Format::RGBA32);
  auto& pending = PendingCaptures();
  // Expired entries go first, so that dead requests do not push out a live one at the limit.
  std::erase_if(pending, [](const std::weak_ptr<Texture2D>& w) { return w.expired(); });
  if (pending.size() >= kPendingLimit) pending.erase(pending.begin());
  pending.push_back(texture);
  return texture;
}

std::vector<std::shared_ptr<Texture2D>> ScreenCapture::TakePending() {
  std::vector<std::shared_ptr<Texture2D>> out;
  for (auto& w : PendingCaptures())
    if (auto t = w.lock()) out.push_back(std::move(t));
  PendingCaptures().clear();
  return out;
}
