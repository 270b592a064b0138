// The legacy hexagon zone generator: BM_RealmZoneOldBuild is one Build of a radius-30 zone
// (three terrain layers of 64 meshes each, the ground square and the planted objects from
// the sample collectors of the packed bundle "realm"), each iteration on a fresh zone of
// the same seed, so every iteration makes the same zone. Headless: the planted models are
// not built. Items are the planted objects; vertices counts the terrain's vertices.

#include <benchmark/benchmark.h>

#include <filesystem>

#include "battle/presentation/BattlePresentationComponents.h"
#include "core/ABM.h"
#include "core/PerlinNoise.h"
#include "mapmode/realm/RealmZoneOld.h"
#include "platform/AppFolders.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Mesh.h"
#include "platform/Object.h"
#include "platform/PlatformComponents.h"
#include "platform/Resources.h"
#include "support/TempFolder.h"

namespace {

void BM_RealmZoneOldBuild(benchmark::State& state) {
  const LogLevel level = Log::MinimumLevel();
  Log::SetMinimumLevel(LogLevel::Warning);
  Engine engine;
  TempFolder persistent("bench-realm-zone-old");
  RegisterPlatformComponents();
  RegisterBattlePresentationComponents();  // the planted templates' model bodies
  Resources::SetRoot(std::filesystem::path(GAME_SOURCE_DIR) / "data" / "Resources");
  AppFolders::SetStreamingAssetsPath((std::filesystem::path(GAME_SOURCE_DIR) / "data" / "StreamingAssets").string());
  AppFolders::SetPersistentDataPath(persistent.path());
  (void)GameObject::Create("Managers")->AddComponent<ABM>();
  ABM::StartUp();
  int64_t planted = 0;
  int64_t vertices = 0;
  for (auto _ : state) {
    state.PauseTiming();
    GameObject* object = GameObject::Create("Zone");
    RealmZoneOld* zone = object->AddComponent<RealmZoneOld>();
    zone->Setup({0.0f, 0.0f, 0.0f}, 30.0f, 7);
    const int before = object->childCount();
    state.ResumeTiming();
    zone->Build();
    state.PauseTiming();
    planted += object->childCount() - before - 4;  // less the three layers and the ground
    for (const auto& layer : zone->layers())
      for (const auto& mesh : layer->meshes()) vertices += static_cast<int64_t>(mesh->vertices().size());
    Object::DestroyImmediate(object);
    state.ResumeTiming();
  }
  state.SetItemsProcessed(planted);
  state.counters["vertices"] =
      benchmark::Counter(static_cast<double>(vertices) / static_cast<double>(state.iterations()));
  ABM::Clear();
  AppFolders::Reset();
  Resources::SetRoot({});
  PerlinNoise::Clear();
  Log::SetMinimumLevel(level);
}
BENCHMARK(BM_RealmZoneOldBuild)->Unit(benchmark::kMillisecond);

}  // namespace
