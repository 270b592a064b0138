#pragma once
// Where the renderer's OpenGL 3.3 core context comes from: an off-screen EGL context or
// an SDL2 window. The renderer draws each frame into its own framebuffer; a window then
// shows that framebuffer, an off-screen context only keeps it for read-back.

namespace render {

class RenderContext {
 public:
  virtual ~RenderContext() = default;

  virtual void MakeCurrent() = 0;
  // Window: takes the pending events (input, size, close); false once closed.
  // Off-screen: true.
  virtual bool PumpEvents() = 0;
  // The size the frames are drawn at: a window's drawable size, else the asked size.
  virtual int width() const = 0;
  virtual int height() const = 0;
  // Asks for another size (the game's windowed resolution): a window resizes (its
  // drawable size may still differ), off-screen frames are drawn at it.
  virtual void Resize(int width, int height) = 0;
  // Shows the framebuffer `fbo` of the current size (a window blits and swaps).
  virtual void Present(unsigned fbo) = 0;
};

}  // namespace render
