// Cost of one engine step over a scene of many updating components (alone or among
// many without hooks), and of the weak-handle lookup every callback holder pays.
#include <benchmark/benchmark.h>

#include "platform/Engine.h"
#include "platform/GameObject.h"

namespace {

class Spinner : public Component {
 protected:
  void Update() override { transform().SetLocalPosition(transform().localPosition() + glm::vec3(0.01f, 0, 0)); }
};

void BM_StepUpdatingComponents(benchmark::State& state) {
  Engine engine;
  for (int i = 0; i < state.range(0); ++i) (void)GameObject::Create("O")->AddComponent<Spinner>();
  for (auto _ : state) engine.Step(1.0f / 60.0f);
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_StepUpdatingComponents)->Arg(100)->Arg(10000);

// A few updating components among many that have no per-frame hook: the frame should
// cost what the updating ones cost, whatever the number of the others.
class Quiet : public Component {};

void BM_StepAmongQuietComponents(benchmark::State& state) {
  Engine engine;
  for (int i = 0; i < state.range(0); ++i) (void)GameObject::Create("Q")->AddComponent<Quiet>();
  for (int i = 0; i < 100; ++i) (void)GameObject::Create("O")->AddComponent<Spinner>();
  engine.Step(1.0f / 60.0f);  // the frame loop learns which have no hooks
  for (auto _ : state) engine.Step(1.0f / 60.0f);
  state.SetItemsProcessed(state.iterations() * 100);
}
BENCHMARK(BM_StepAmongQuietComponents)->Arg(100)->Arg(10000);

void BM_RefResolve(benchmark::State& state) {
  Engine engine;
  Ref<GameObject> ref(GameObject::Create("O"));
  for (auto _ : state) benchmark::DoNotOptimize(ref.Get());
}
BENCHMARK(BM_RefResolve);

}  // namespace
