// Navigation and physics queries on the sample stage (a flat 40 x 40 arena, a wall and
// four pillars), as the battle AI asks them: nearest navigation-mesh points within 1.2
// of ground points, ray casts straight down from 10 above, 14.5 long, on the ground
// layers, and crowd steps of 8, 40 and 256 (a full crowd) walking agents.
//
// The accelerated queries measure the plain ones (Detour's nearest-polygon query, the
// loop over every collider) in the same run: vs_detour and vs_full_loop are the
// accelerated rate over the plain one.

#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "platform/BoxCollider.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/LayerMask.h"
#include "platform/NavMesh.h"
#include "platform/NavMeshAgent.h"
#include "platform/NavMeshBuilder.h"
#include "platform/NavMeshData.h"
#include "platform/Physics.h"
#include "platform/Rigidbody.h"
#include "platform/SphereCollider.h"
#include "support/SampleArena.h"

namespace {

constexpr float kCushion = 1.2f;
constexpr size_t kProbes = 4096;

// Ground points the AI would sample: anywhere over the arena, at floor height.
std::vector<glm::vec3> GroundPoints() {
  std::mt19937 rng(7);
  std::uniform_real_distribution<float> xz(-19.5f, 19.5f);
  std::vector<glm::vec3> points(kProbes);
  for (glm::vec3& p : points) p = glm::vec3(xz(rng), 0.0f, xz(rng));
  return points;
}

// Probes per second of one way of asking, over the probe set, timed outside the
// benchmark loop (the reference of the same run).
template <class Query>
double RateOf(const std::vector<glm::vec3>& probes, Query&& query) {
  int found = 0;
  const auto start = std::chrono::steady_clock::now();
  constexpr int kRounds = 20;
  for (int round = 0; round < kRounds; ++round)
    for (const glm::vec3& p : probes) found += query(p) ? 1 : 0;
  benchmark::DoNotOptimize(found);
  const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
  return static_cast<double>(kRounds * probes.size()) / elapsed.count();
}

struct Stage {
  Engine engine;
  std::shared_ptr<NavMeshData> data;
  // props: extra small boxes scattered over the arena (a busier stage).
  explicit Stage(int props = 0) {
    data = NavMeshBuilder::BuildNavMeshData(NavMesh::GetSettingsByIndex(0), sample_arena::Sources());
    NavMesh::AddNavMeshData(data);
    sample_arena::BuildColliders();
    // The pawns of a 4v4 stand on the arena as moving spheres, inside two skirmish
    // zones.
    for (int i = 0; i < 8; ++i) {
      GameObject* o = GameObject::Create("Pawn");
      o->SetLayer(LayerMask::NameToLayer("Pawn"));
      o->transform().SetPosition({-14.0f + 4.0f * static_cast<float>(i), 1.0f, 3.0f * static_cast<float>(i % 3)});
      (void)o->AddComponent<SphereCollider>();
      (void)o->AddComponent<Rigidbody>();
    }
    for (float x : {-10.0f, 10.0f}) {
      GameObject* o = GameObject::Create("SkirmishZone");
      o->SetLayer(LayerMask::NameToLayer("Ignore Raycast"));
      o->transform().SetPosition({x, 1.0f, 0.0f});
      BoxCollider* zone = o->AddComponent<BoxCollider>();
      zone->SetSize({16.0f, 4.0f, 30.0f});
      zone->SetIsTrigger(true);
    }
    std::mt19937 rng(3);
    std::uniform_real_distribution<float> xz(-19.0f, 19.0f);
    for (int i = 0; i < props; ++i) {
      GameObject* o = GameObject::Create("Prop");
      o->SetLayer(LayerMask::NameToLayer(i % 2 ? "Obstacle" : "Default"));
      o->transform().SetPosition({xz(rng), 0.25f, xz(rng)});
      o->AddComponent<BoxCollider>()->SetSize({0.5f, 0.5f, 0.5f});
    }
    Physics::SyncTransforms();
  }
};

bool DetourSample(const glm::vec3& p) {
  NavMeshHit hit;
  return NavMesh::SamplePositionUnaccelerated(p, hit, kCushion, NavMeshQueryFilter{});
}

bool GridSample(const glm::vec3& p) {
  NavMeshHit hit;
  return NavMesh::SamplePosition(p, hit, kCushion, NavMesh::AllAreas);
}

template <bool (*Query)(const glm::vec3&)>
void SampleLoop(benchmark::State& state, const std::vector<glm::vec3>& probes) {
  size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(Query(probes[i]));
    i = (i + 1) & (kProbes - 1);
  }
  state.SetItemsProcessed(state.iterations());
}

void BM_SamplePositionDetour(benchmark::State& state) {
  Stage stage;
  SampleLoop<DetourSample>(state, GroundPoints());
}
BENCHMARK(BM_SamplePositionDetour);

void BM_SamplePositionGrid(benchmark::State& state) {
  Stage stage;
  const auto probes = GroundPoints();
  SampleLoop<GridSample>(state, probes);
  const double detour = RateOf(probes, DetourSample);
  const double grid = RateOf(probes, GridSample);
  size_t byGrid = 0;
  for (const glm::vec3& p : probes) byGrid += stage.data->GridAnswers(p, kCushion) ? 1 : 0;
  state.counters["detour_per_s"] = detour;
  state.counters["vs_detour"] = grid / detour;
  state.counters["grid_share"] = static_cast<double>(byGrid) / static_cast<double>(probes.size());
}
BENCHMARK(BM_SamplePositionGrid);

const int kGroundMask = LayerMask::GetMask({"Walkable", "Default"});

bool LoopRay(const glm::vec3& p) {
  RaycastHit hit;
  return Physics::RaycastUnaccelerated(p + glm::vec3(0, 10, 0), {0, -1, 0}, hit, 14.5f, kGroundMask);
}

bool GridRay(const glm::vec3& p) {
  RaycastHit hit;
  return Physics::Raycast(p + glm::vec3(0, 10, 0), {0, -1, 0}, hit, 14.5f, kGroundMask);
}

// The argument is the number of extra props on the stage (half on the ground mask).
void BM_RaycastFullLoop(benchmark::State& state) {
  Stage stage(static_cast<int>(state.range(0)));
  SampleLoop<LoopRay>(state, GroundPoints());
}
BENCHMARK(BM_RaycastFullLoop)->Arg(0)->Arg(200);

void BM_RaycastGrid(benchmark::State& state) {
  Stage stage(static_cast<int>(state.range(0)));
  const auto probes = GroundPoints();
  SampleLoop<GridRay>(state, probes);
  const double loop = RateOf(probes, LoopRay);
  state.counters["full_loop_per_s"] = loop;
  state.counters["vs_full_loop"] = RateOf(probes, GridRay) / loop;
}
BENCHMARK(BM_RaycastGrid)->Arg(0)->Arg(200);

// The physics phase of one step on the sample stage: the pawns' poses re-read and
// their trigger pairs tested.
void BM_PhysicsSimulate(benchmark::State& state) {
  Stage stage(static_cast<int>(state.range(0)));
  for (auto _ : state) Physics::Simulate();
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_PhysicsSimulate)->Arg(0)->Arg(200);

// Agents walking between the arena's corners round the wall and pillars; an agent
// that arrives is sent on to the next corner. One iteration is one crowd step.
void BM_CrowdStep(benchmark::State& state) {
  Stage stage;
  const int count = static_cast<int>(state.range(0));
  const glm::vec3 corners[] = {{-16, 0, -16}, {16, 0, -16}, {16, 0, 16}, {-16, 0, 16}};
  std::vector<NavMeshAgent*> agents;
  std::vector<int> leg(static_cast<size_t>(count));
  for (int i = 0; i < count; ++i) {
    GameObject* o = GameObject::Create("Agent" + std::to_string(i));
    o->transform().SetPosition({-18.0f + 0.9f * static_cast<float>(i % 40), 0.0f, i % 2 ? -9.0f : 9.0f});
    NavMeshAgent* a = o->AddComponent<NavMeshAgent>();
    a->SetSpeed(5.0f);
    a->SetAngularSpeed(360.0f);
    leg[static_cast<size_t>(i)] = i % 4;
    a->SetDestination(corners[i % 4]);
    agents.push_back(a);
  }
  for (auto _ : state) {
    NavMeshAgent::UpdateAll(1.0f / 60.0f);
    for (int i = 0; i < count; ++i) {
      NavMeshAgent* a = agents[static_cast<size_t>(i)];
      if (glm::length(a->velocity()) < 0.01f && !a->pathPending()) {
        int& l = leg[static_cast<size_t>(i)];
        l = (l + 1) % 4;
        a->SetDestination(corners[l]);
      }
    }
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_CrowdStep)->Arg(8)->Arg(40)->Arg(256);

}  // namespace
