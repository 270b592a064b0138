/*
 * Opens the window in stages and records each one in the object, so that when a stage fails the
 * destructor undoes just the stages that were reached. After that, PumpEvents turns queued events
 * into input and keeps the stored size current, and Present copies a finished framebuffer to the
 * window using that size.
 */
#include "platform/render/SdlWindow.h"

#include <string>

#include <SDL2/SDL.h>
#include <epoxy/gl.h>

#include "platform/render/Renderer.h"

namespace render {

std::unique_ptr<SdlWindow> SdlWindow::Create(const RendererOptions& options, std::string* error) {
  // The message is read before the return destroys `out`, whose own SDL calls could replace it.
  auto fail = [&](const char* what) {
    if (error) *error = std::string(what) + ": " + SDL_GetError();
    return nullptr;
  };
  std::unique_ptr<SdlWindow> out(new SdlWindow());
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return fail("SDL video");
  out->mVideoStarted = true;
  // Without a display SDL falls back to drivers that show nothing; a window run asked
  // for a window, so that is no display unless those drivers were asked for by name.
  const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
  const char* asked = SDL_GetHint(SDL_HINT_VIDEODRIVER);
  // With no hint, "offscreen" is refused; with the hint "dummy" and the driver "dummy" the run
  // goes on.
  if ((driver == "offscreen" || driver == "dummy") && !(asked && driver == asked)) {
    if (error) *error = "no display for a window (SDL found only its " + driver + " video driver)";
    return nullptr;
  }
  // SDL reads these attributes when it creates the window and context, so they must be set first.
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  // Frames are drawn into the renderer's framebuffer: the window needs colour only.
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
  SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 0);
  out->mWindow = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED,
                                  options.width, options.height, SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE);
  if (!out->mWindow) return fail("SDL window");
  out->mContext = SDL_GL_CreateContext(out->mWindow);
  if (!out->mContext) return fail("OpenGL 3.3 core context");
  SDL_GL_MakeCurrent(out->mWindow, out->mContext);
  SDL_GL_SetSwapInterval(0);
  out->ReadSize();
  return out;
}

SdlWindow::~SdlWindow() {
  // Reverse order of creation; the guards cover an object that Create gave up on halfway.
  if (mContext) SDL_GL_DeleteContext(mContext);
  if (mWindow) SDL_DestroyWindow(mWindow);
  if (mVideoStarted) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void SdlWindow::MakeCurrent() { SDL_GL_MakeCurrent(mWindow, mContext); }

void SdlWindow::ReadSize() { SDL_GL_GetDrawableSize(mWindow, &mWidth, &mHeight); }

bool SdlWindow::PumpEvents() {
  SDL_Event event;
  while (SDL_PollEvent(&event)) {
    // Stays set: the rest of the queue is still handled, and later calls return false too.
    if (event.type == SDL_QUIT) mClosed = true;
    if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) ReadSize();
    int windowWidth = 0, windowHeight = 0;
    // Asked again for each event, because a resize earlier in the same batch changes it.
    SDL_GetWindowSize(mWindow, &windowWidth, &windowHeight);
    mInput.Handle(event, windowWidth, windowHeight);
  }
  mInput.Flush();
  return !mClosed;
}

void SdlWindow::Resize(int width, int height) {
  SDL_SetWindowSize(mWindow, width, height);
  ReadSize();
}

void SdlWindow::Present(unsigned fbo) {
  glBindFramebuffer(GL_READ_FRAMEBUFFER, fbo);
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
  glBlitFramebuffer(0, 0, mWidth, mHeight, 0, 0, mWidth, mHeight, GL_COLOR_BUFFER_BIT, GL_NEAREST);
  // Leaves fbo bound for drawing again, so later GL calls do not land in the window's back buffer.
  glBindFramebuffer(GL_FRAMEBUFFER, fbo);
  SDL_GL_SwapWindow(mWindow);
}

}  // namespace render
