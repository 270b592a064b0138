/*
 * Opens an OpenGL context, in a window or off-screen as the options ask, and builds the renderer
 * on top of it.
 */
#include "platform/render/Renderer.h"

#include <cstdlib>

#include "platform/render/EglContext.h"
#include "platform/render/GlRenderer.h"
#include "platform/render/SdlWindow.h"

namespace render {

void DrawOffscreenOnTheCallingThread() { (void)setenv("LP_NUM_THREADS", "0", /*overwrite=*/0); }

std::unique_ptr<Renderer> Renderer::Create(const RendererOptions& options, std::string* error) {
  std::string reason;
  if (options.width <= 0 || options.height <= 0 || options.width > 16384 || options.height > 16384) {
    if (error)
      *error = "the screen size " + std::to_string(options.width) + " x " + std::to_string(options.height) +
               " is out of range";
    return nullptr;
  }
  std::unique_ptr<RenderContext> context;
  if (options.window) {
    context = SdlWindow::Create(options, &reason);
  } else {
    context = EglContext::Create(options.width, options.height, &reason);
  }
  std::unique_ptr<Renderer> renderer;
  // Skipped when the context failed, so reason holds the message of the step that went wrong. A
  // good context moves into the renderer, which owns it from then on.
  if (context) renderer = GlRenderer::Create(std::move(context), &reason);
  if (!renderer && error) *error = reason;
  return renderer;
}

}  // namespace render
