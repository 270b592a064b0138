#pragma once
// The measuring loop of the renderer benchmarks: builds a scene with `build`, steps it
// without a renderer (stepping_fps), then attached to an off-screen renderer of
// width x height, waiting for the GPU each frame (llvmpipe draws on the CPU). Counters:
// fps, the draw calls and triangles of the last frame, its CPU time, the heap
// allocations of a steady frame, stepping_fps and the ratio of the two frame times.
// Needs CountingAllocator.h in the program (AllocationCount.h brings it).

#include <benchmark/benchmark.h>

#include <epoxy/gl.h>

#include <memory>
#include <string>

#include "platform/Engine.h"
#include "platform/Stopwatch.h"
#include "platform/render/Renderer.h"

#include "AllocationCount.h"

namespace bench {

template <class Build>
void MeasureRenderedFrames(benchmark::State& state, int width, int height, Build&& build) {
  Engine engine;
  std::string error;
  render::RendererOptions options;
  options.width = width;
  options.height = height;
  std::unique_ptr<render::Renderer> renderer = render::Renderer::Create(options, &error);
  if (!renderer) {
    state.SkipWithError(("no off-screen renderer: " + error).c_str());
    return;
  }
  build();
  constexpr float kDt = 1.0f / 60.0f;
  // The stepping alone, for the ratio.
  constexpr int kSteppingFrames = 300;
  for (int i = 0; i < 10; ++i) engine.Step(kDt);
  Stopwatch stepping = Stopwatch::StartNew();
  for (int i = 0; i < kSteppingFrames; ++i) engine.Step(kDt);
  const double steppingSeconds = stepping.ElapsedSeconds() / kSteppingFrames;

  renderer->Attach(engine);
  for (int i = 0; i < 10; ++i) engine.Step(kDt);  // textures and meshes uploaded, buffers grown
  glFinish();
  Stopwatch drawing = Stopwatch::StartNew();
  {
    AllocationCount allocations(state, "allocs_per_frame");
    for (auto _ : state) {
      engine.Step(kDt);
      glFinish();
    }
  }
  const double frameSeconds = drawing.ElapsedSeconds() / static_cast<double>(state.iterations());
  const render::RenderStats& stats = renderer->lastFrameStats();
  state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
  state.counters["draw_calls"] = stats.drawCalls;
  state.counters["triangles"] = stats.triangles;
  state.counters["cpu_ms"] = stats.cpuMilliseconds;
  state.counters["stepping_fps"] = steppingSeconds > 0.0 ? 1.0 / steppingSeconds : 0.0;
  state.counters["frame_time_ratio"] = steppingSeconds > 0.0 ? frameSeconds / steppingSeconds : 0.0;
}

}  // namespace bench
