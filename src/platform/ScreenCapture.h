#pragma once
// The end-of-frame capture: CaptureScreenshotAsTexture hands out a texture of the
// screen's size that an attached renderer fills with the finished frame (scenes and
// canvases) at the end of the frame it was asked in, marking it changed. Headless it
// stays transparent black. Main thread.
// Users: mapmode (the battle transition), render.

#include <memory>
#include <vector>

class Texture2D;

class ScreenCapture {
 public:
  static std::shared_ptr<Texture2D> CaptureScreenshotAsTexture();
  // For the renderer: the captures asked for since the last call that someone still
  // holds. At most kPendingLimit wait; older ones are dropped unfilled.
  static std::vector<std::shared_ptr<Texture2D>> TakePending();
  static constexpr size_t kPendingLimit = 8;
};
