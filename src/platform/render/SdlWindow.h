#pragma once
// A resizable SDL2 window with an OpenGL 3.3 core context, vsync off. Its events become
// injected input (SdlInput) and its drawable size the size frames are drawn at; a frame
// drawn into the renderer's framebuffer is blitted to the back buffer and swapped in.

#include <memory>
#include <string>

#include "platform/render/RenderContext.h"
#include "platform/render/SdlInput.h"

struct SDL_Window;

namespace render {

struct RendererOptions;

class SdlWindow final : public RenderContext {
 public:
  // Null, with the reason in *error, when there is no display or no such context.
  static std::unique_ptr<SdlWindow> Create(const RendererOptions& options, std::string* error);
  ~SdlWindow() override;

  void MakeCurrent() override;
  bool PumpEvents() override;
  int width() const override { return mWidth; }
  int height() const override { return mHeight; }
  void Present(unsigned fbo) override;
  void Resize(int width, int height) override;

 private:
  SdlWindow() = default;
  void ReadSize();

  SDL_Window* mWindow = nullptr;
  void* mContext = nullptr;  // SDL_GLContext
  bool mVideoStarted = false;
  bool mClosed = false;
  int mWidth = 0;
  int mHeight = 0;
  SdlInput mInput;
};

}  // namespace render
