#pragma once
// The renderer: reads the loaded scenes after each frame's end-of-frame phase and draws
// their cameras' scenes and their canvases, into an SDL2 window or off-screen (EGL), with OpenGL 3.3 core.
// It only reads game state: a run with a renderer attached computes exactly what one
// without computes. A window's events become the input snapshot (pointer, keys, text;
// Escape is the back key) and its size the screen size.
//
// Its names live in the namespace render: the platform's Renderer is the render-state
// component that mesh and particle renderers derive from.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class Engine;

namespace render {

struct RendererOptions {
  bool window = false;  // an SDL2 window; otherwise off-screen through EGL
  int width = 1280;     // the screen size in pixels (a window's first size)
  int height = 720;
  std::string title = "Squad";
};

struct RenderStats {
  int64_t frame = 0;  // the frame count of the last drawn frame
  int drawCalls = 0;
  int triangles = 0;
  double cpuMilliseconds = 0.0;  // time spent building and submitting the frame
};

// Off-screen drawing on a machine without a GPU goes through Mesa's software rasterizer,
// whose worker threads can free a finished fence while one of them still unlocks it: now
// and then that corrupts the heap. This asks it to draw on the calling thread instead (no
// worker threads: LP_NUM_THREADS=0), unless the environment already names a thread
// count. Call it before the process starts any thread (changing the environment races
// with reading it) and before the first renderer; a GPU's driver ignores it.
void DrawOffscreenOnTheCallingThread();

class Renderer {
 public:
  // Opens the context; null, with the reason in *error, when none can be made (no
  // display for a window, no EGL device off-screen). Sets the screen size.
  static std::unique_ptr<Renderer> Create(const RendererOptions& options, std::string* error);
  virtual ~Renderer() = default;

  // Draws after every step of the engine (after end-of-frame routines and layouts,
  // before the frame's due destroys), until Detach or destruction.
  virtual void Attach(Engine& engine) = 0;
  virtual void Detach() = 0;
  // Draws only the steps for which `wanted` answers true when asked at the step's end
  // (every step without one): a recording that keeps every k-th frame draws no others.
  virtual void SetDrawFilter(std::function<bool()> wanted) = 0;

  // Window runs: turns the window's pending events into injected input for the next
  // step and follows its size. False once the window was closed. Off-screen: true.
  virtual bool PumpEvents() = 0;

  // Writes the last drawn frame as a PNG; false (logged) when it cannot be written or
  // nothing was drawn yet.
  virtual bool SaveScreenshot(const std::string& path) = 0;
  // Reads the last drawn frame back: RGBA rows bottom-up, width() * height() * 4 bytes.
  // False when nothing was drawn yet.
  virtual bool ReadPixels(std::vector<uint8_t>& rgbaBottomUp) = 0;
  virtual int width() const = 0;
  virtual int height() const = 0;

  virtual const RenderStats& lastFrameStats() const = 0;
};

}  // namespace render
