// A map-mode zone's ground as the client streams and draws it, over the ordinary zone of
// BenchZones.h with the sample environment "Realm_Environment_01" of the packed bundle.
//
// BM_GroundTick: one BlockLayer::Tick for a 40 x 40 and a 100 x 100 zone, the camera
// being the zone tool's sweep camera (perspective, 60 degrees high, 16:9, 12 above the
// ground, pitched 60 degrees down, looking north) moved one cell further each iteration
// along the diagonal from the south-west corner to the north-east one and back, so that
// the blocks coming into view per tick are the same for both sizes. Items are the blocks in view after the tick (the
// pool's slots taken), so items_per_second is the streaming rate; frustum_tests is the tests a tick makes, and pool_max
// the most slots taken.
//
// BM_ZoneFrame: the 40 x 40 Realm zone built whole by RealmZone::Setup through the bundle
// manager (body, terrain, atmosphere) and drawn off-screen at 1280 x 720 from the same
// camera over the zone's centre, the zone streaming its ground each frame; the counters
// of bench_renderer.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <glm/gtc/quaternion.hpp>

#include "core/ABM.h"
#include "mapmode/BlockLayer.h"
#include "mapmode/MapModeComponents.h"
#include "mapmode/RealmEnvironmentInfo.h"
#include "mapmode/ZoneGeometry.h"
#include "mapmode/ZoneLayout.h"
#include "mapmode/ZoneTerrain.h"
#include "mapmode/realm/RealmZone.h"
#include "platform/AppFolders.h"
#include "platform/AssetBundle.h"
#include "platform/Camera.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Light.h"
#include "platform/Log.h"
#include "platform/Random.h"
#include "platform/Screen.h"
#include "support/TempFolder.h"

#include "BenchZones.h"
#include "RenderedFrames.h"

namespace {

constexpr float kCameraHeight = 12.0f;
constexpr float kCameraPitchDegrees = 60.0f;

// The sweep camera looking at target.
void PlaceCamera(GameObject& camera, const glm::vec3& target) {
  camera.transform().SetRotation(glm::angleAxis(glm::radians(kCameraPitchDegrees), glm::vec3(1.0f, 0.0f, 0.0f)));
  camera.transform().SetPosition(
      target + glm::vec3(0.0f, kCameraHeight, -kCameraHeight / std::tan(glm::radians(kCameraPitchDegrees))));
}

std::filesystem::path StreamingAssets() { return std::filesystem::path(GAME_SOURCE_DIR) / "data" / "StreamingAssets"; }

void BM_GroundTick(benchmark::State& state) {
  const auto side = static_cast<int32_t>(state.range(0));
  const LogLevel level = Log::MinimumLevel();
  Log::SetMinimumLevel(LogLevel::Warning);
  Engine engine;
  RegisterMapModeComponents();  // the environment's atmospheres hold the map modes' components
  Random::Install(std::make_shared<XorShiftRandom>(77));
  Screen::SetSize({1280.0f, 720.0f});
  std::shared_ptr<AssetBundle> bundle =
      AssetBundle::LoadFromFile(StreamingAssets() / std::string(RealmEnvironmentInfo::kBundle));
  std::shared_ptr<const RealmEnvironmentInfo> env =
      bundle ? RealmEnvironmentInfo::Read(*bundle, RealmEnvironmentInfo::AssetName(1)) : nullptr;
  ZoneLayout layout;
  if (!env || !layout.Build(bench::OrdinaryZone(side, 1))) {
    state.SkipWithError("no sample environment or no layout");
  } else {
    GameObject* zone = GameObject::Create("Zone");
    ZoneTerrain terrain;
    terrain.GenerateBlocks(layout, env, {env->blockMaterial, env->propMaterial, env->propShadowMaterial},
                           layout.random(), *zone);
    BlockLayer& ground = *terrain.groundLayer();
    GameObject* cameraObject = GameObject::Create("Camera");
    const Camera* camera = cameraObject->AddComponent<Camera>();
    // The pan there and back, a cell a step.
    std::vector<glm::vec3> targets;
    for (int32_t i = 0; i < side; ++i)
      targets.push_back(ZoneGeometry::CellCenter(layout.size(), env->blockLength, i, side - 1 - i));
    for (int32_t i = side - 1; i >= 0; --i) targets.push_back(targets[static_cast<size_t>(i)]);
    size_t next = 0;
    int64_t inView = 0, tests = 0;
    int32_t poolMax = 0;
    for (auto _ : state) {
      PlaceCamera(*cameraObject, targets[next]);
      next = (next + 1) % targets.size();
      ground.Tick(camera);
      const auto taken =
          static_cast<int32_t>(std::count(ground.poolAvailable().begin(), ground.poolAvailable().end(), false));
      inView += taken;
      poolMax = std::max(poolMax, taken);
      tests += ground.frustumTestsLastTick();
    }
    const double iterations = std::max<double>(1.0, static_cast<double>(state.iterations()));
    state.SetItemsProcessed(inView);
    state.counters["blocks_in_view"] = static_cast<double>(inView) / iterations;
    state.counters["frustum_tests"] = static_cast<double>(tests) / iterations;
    state.counters["pool_max"] = poolMax;
    terrain.Clear();
  }
  if (bundle) bundle->Unload(true);
  Random::Install(nullptr);
  Screen::ResetSize();
  Log::SetMinimumLevel(level);
  state.SetLabel(std::to_string(side) + "x" + std::to_string(side));
}
BENCHMARK(BM_GroundTick)->Arg(40)->Arg(100)->Unit(benchmark::kMicrosecond);

void BM_ZoneFrame(benchmark::State& state) {
  const LogLevel level = Log::MinimumLevel();
  Log::SetMinimumLevel(LogLevel::Warning);
  TempFolder persistent("bench-zone-frame");
  AppFolders::SetStreamingAssetsPath(StreamingAssets().string());
  AppFolders::SetPersistentDataPath(persistent.path());
  Random::Install(std::make_shared<XorShiftRandom>(77));
  bool built = false;
  bench::MeasureRenderedFrames(state, 1280, 720, [&built] {
    RegisterMapModeComponents();
    (void)GameObject::Create("Managers")->AddComponent<ABM>();
    ABM::StartUp();
    GameObject* cameraObject = GameObject::Create("Camera");
    cameraObject->SetTag("MainCamera");
    (void)cameraObject->AddComponent<Camera>();
    PlaceCamera(*cameraObject, glm::vec3(0.0f));
    GameObject* sun = GameObject::Create("Sun");
    sun->transform().SetRotation(Transform::EulerToQuat({50, 120, 0}));
    (void)sun->AddComponent<Light>();
    RealmZone* zone = GameObject::Create("Zone")->AddComponent<RealmZone>();
    built = zone->Setup(nullptr, bench::OrdinaryZone(40, 1)) && zone->terrain().groundLayer();
  });
  if (!built) state.SkipWithError("the zone was not built whole");
  ABM::Clear();
  AppFolders::Reset();
  Random::Install(nullptr);
  Log::SetMinimumLevel(level);
}
BENCHMARK(BM_ZoneFrame)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
