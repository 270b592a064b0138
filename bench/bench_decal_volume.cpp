// Cost of a decal ring's frame: unchanged (the approximate comparisons alone), with a
// radius that moves every frame (vertices rewritten in the same mesh), and with a new
// resolution every frame (the mesh, its triangles and directions made again).
#include <benchmark/benchmark.h>

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/MeshRenderer.h"
#include "render/DecalVolumeCylinderShell.h"

namespace {

DecalVolumeCylinderShell* MakeRing(int resolution) {
  GameObject* o = GameObject::Create("Ring");
  (void)o->AddComponent<MeshRenderer>();
  DecalVolumeCylinderShell* ring = o->AddComponent<DecalVolumeCylinderShell>();
  ring->resolution = resolution;
  ring->innerRadius = 5.5f;
  ring->outerRadius = 5.75f;
  return ring;
}

void BM_DecalRingSteadyFrame(benchmark::State& state) {
  Engine engine;
  (void)MakeRing(static_cast<int>(state.range(0)));
  engine.Step(0.0f);
  for (auto _ : state) engine.Step(1.0f / 60.0f);
}
BENCHMARK(BM_DecalRingSteadyFrame)->Arg(64);

void BM_DecalRingPulsingRadius(benchmark::State& state) {
  Engine engine;
  DecalVolumeCylinderShell* ring = MakeRing(static_cast<int>(state.range(0)));
  engine.Step(0.0f);
  float t = 0.0f;
  for (auto _ : state) {
    t += 0.01f;
    ring->outerRadius = 5.75f + t;
    engine.Step(1.0f / 60.0f);
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_DecalRingPulsingRadius)->Arg(64)->Arg(256);

void BM_DecalRingNewResolution(benchmark::State& state) {
  Engine engine;
  DecalVolumeCylinderShell* ring = MakeRing(static_cast<int>(state.range(0)));
  engine.Step(0.0f);
  int step = 0;
  for (auto _ : state) {
    ring->resolution = static_cast<int>(state.range(0)) + (++step & 1);
    engine.Step(1.0f / 60.0f);
  }
}
BENCHMARK(BM_DecalRingNewResolution)->Arg(64);

}  // namespace
