#pragma once
// An off-screen OpenGL 3.3 core context through EGL on Mesa: the surfaceless platform
// when the EGL library offers it, else the default display with a one-pixel pbuffer.
// Frames go to the renderer's framebuffer, so the surface itself is never drawn to.
// The display, once initialised, stays so for the process (the driver stays loaded).

#include <memory>
#include <string>

#include "platform/render/RenderContext.h"

namespace render {

class EglContext final : public RenderContext {
 public:
  // Null, with the reason in *error, when no display, configuration or context is had.
  static std::unique_ptr<EglContext> Create(int width, int height, std::string* error);
  ~EglContext() override;

  void MakeCurrent() override;
  bool PumpEvents() override { return true; }
  int width() const override { return mWidth; }
  int height() const override { return mHeight; }
  // Hands the frame's commands to the driver, so frames do not pile up unsubmitted.
  void Present(unsigned) override;
  void Resize(int width, int height) override {
    mWidth = width;
    mHeight = height;
  }

 private:
  EglContext() = default;

  void* mDisplay = nullptr;  // EGLDisplay
  void* mContext = nullptr;  // EGLContext
  void* mSurface = nullptr;  // EGLSurface: the pbuffer, or none when surfaceless
  int mWidth = 0;
  int mHeight = 0;
};

}  // namespace render
