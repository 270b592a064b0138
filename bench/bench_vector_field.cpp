// Cost of the ambient particle field: one simulation step of a full system, the noise
// grid's set-up, and the main thread's share of a frame (quads, copies, draws) while
// the particle worker runs on its own thread, which the main thread must not wait for.
#include <benchmark/benchmark.h>

#include <memory>

#include "platform/Camera.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/RenderWorker.h"
#include "platform/Transform.h"
#include "render/VectorField.h"
#include "render/VectorFieldModifier.h"
#include "render/VectorFieldParticleEmitterInfo.h"

namespace {

std::shared_ptr<VectorFieldParticleEmitterInfo> Motes(int32_t count) {
  auto e = std::make_shared<VectorFieldParticleEmitterInfo>("motes");
  e->maxParticles = count;
  e->emitRate = 1.0e6f;  // the pool fills in the first step
  e->frustumMinDepth = 1;
  e->frustumMaxDepth = 20;
  e->lifetime = {1.0e6f, 1.0e6f};
  e->startSize = {0.1f, 0.3f};
  e->startSpeed = {0, 1};
  e->acceleration = {0.5f, 1.5f};
  e->drag = 0.5f;
  return e;
}

// A camera, a field of three octaves with a magnet and a zone, and one system.
VectorField* MakeScene(int32_t count, const glm::vec3& extents = {20, 10, 20}) {
  GameObject* camera = GameObject::Create("Camera");
  camera->SetTag("MainCamera");
  (void)camera->AddComponent<Camera>();
  camera->transform().SetPosition({0, 2, -10});
  GameObject* o = GameObject::Create("Field");
  o->SetTag("VectorField");
  VectorField* field = o->AddComponent<VectorField>();
  field->extents = extents;
  field->octaves = {{2, 3.0f}, {4, 1.0f}, {8, 0.5f}};
  if (count > 0) field->emitters = {Motes(count)};
  for (const auto style : {VectorFieldModifier::Style::Magnet, VectorFieldModifier::Style::ZoneOut}) {
    VectorFieldModifier* m = GameObject::Create("Modifier")->AddComponent<VectorFieldModifier>();
    m->info->style = style;
    m->info->range = 4;
    m->info->value = 3;
  }
  return field;
}

void BM_FieldParticleStep(benchmark::State& state) {
  Engine engine;
  VectorField* field = MakeScene(static_cast<int32_t>(state.range(0)));
  for (int i = 0; i < 3; ++i) engine.Step(0.001f);  // set up, no step yet
  field->StepParticlesNow();                        // the pool fills
  for (auto _ : state) field->StepParticlesNow();
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_FieldParticleStep)->Arg(2000)->Arg(10000)->Unit(benchmark::kMicrosecond);

// The grid of 16 x 8 x 16 cells, three octaves, three noises a cell, built inline.
void BM_FieldGridSetup(benchmark::State& state) {
  Engine engine;
  for (auto _ : state) {
    VectorField* field = MakeScene(0);
    engine.Step(0.001f);  // Start, then the set-up at the step's end
    benchmark::DoNotOptimize(field->vectorFieldSetupComplete());
    state.PauseTiming();
    Object::DestroyImmediate(&field->gameObject());
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * 16 * 8 * 16);
}
BENCHMARK(BM_FieldGridSetup)->Unit(benchmark::kMicrosecond);

// One main-thread frame with 10,000 particles while the worker steps on its thread.
void BM_FieldMainThreadFrame(benchmark::State& state) {
  RenderWorker::SetMode(RenderWorker::Mode::Threaded);
  {
    Engine engine;
    VectorField* field = MakeScene(static_cast<int32_t>(state.range(0)));
    engine.Step(1.0f / 60.0f);
    while (!field->particleSetupComplete()) engine.Step(1.0f / 60.0f);  // the grid, on its thread
    for (auto _ : state) engine.Step(1.0f / 60.0f);
    state.counters["steps"] = static_cast<double>(field->stepCount());
    state.SetItemsProcessed(state.iterations() * state.range(0));
  }
  RenderWorker::SetMode(RenderWorker::Mode::Inline);
}
BENCHMARK(BM_FieldMainThreadFrame)->Arg(10000)->Unit(benchmark::kMicrosecond);

}  // namespace
