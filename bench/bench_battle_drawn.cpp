// The sample 4v4 (bench/SampleBattle.h, the battle bench_battle plays) seen and heard:
// each iteration plays the whole battle, frame by frame at 1/30 s, from the two lines
// 10 m apart until one side has fallen.
// - BM_Battle4v4Simulated: no renderer attached (fps: battle frames per wall second);
// - BM_Battle4v4Drawn: an off-screen renderer of 1280 x 720 attached and the battle
//   scene's stage camera framing the fight, every frame drawn and waited for (llvmpipe
//   draws on the CPU); fps beside sim_fps, the frames per second of the same battle
//   without it in this process;
// - BM_Battle4v4Recorded: drawn, its sound mixed and both recorded into an MP4 through
//   the ffmpeg program at 30 frames a second, the video finished (muxed) inside the
//   timing; wall_over_battle is the wall time over the battle's own time (the goal on
//   llvmpipe: 2 or less). Skipped without an off-screen context or the ffmpeg program.
// battle_s is the battle's length, the same in all three (the battle is seeded alike).

#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include <chrono>
#include <memory>
#include <string>

#include "SampleBattle.h"
#include "battle/presentation/BattleCameraDirector.h"
#include "platform/Camera.h"
#include "platform/CameraBrain.h"
#include "platform/CameraTargetGroup.h"
#include "platform/Light.h"
#include "platform/Transform.h"
#include "platform/VirtualCamera.h"
#include "platform/render/AudioOutput.h"
#include "platform/render/Renderer.h"
#include "platform/render/VideoRecorder.h"

namespace {

constexpr float kFrame = bench::SampleBattle::kFrame;
constexpr int kMaxFrames = static_cast<int>(300.0f / kFrame);
constexpr int kWidth = 1280;
constexpr int kHeight = 720;

double gSimFps = 0.0;  // BM_Battle4v4Simulated's figure, for the side-by-side counters

bool SideStands(const std::vector<BattlePawn*>& units, int32_t team) {
  for (const BattlePawn* unit : units)
    if (unit && unit->battleInfo().mTeam == team && unit->alive()) return true;
  return false;
}

// The renderer for the whole process: making an EGL context is not what is measured.
render::Renderer* SharedRenderer(std::string* error) {
  static std::unique_ptr<render::Renderer> renderer = [&] {
    render::RendererOptions options;
    options.width = kWidth;
    options.height = kHeight;
    return render::Renderer::Create(options, error);
  }();
  return renderer.get();
}

struct Played {
  int frames = 0;
  double wallSeconds = 0.0;
};

// The battle scene's camera rig: the main camera with its brain, the director's target
// group turned to look down with its up along +Z, and the virtual camera that frames it.
void MakeCameraRig() {
  GameObject* main = GameObject::Create("BattleCamera");
  main->SetTag("MainCamera");
  if (Camera* camera = main->AddComponent<Camera>()) {
    camera->SetFieldOfView(40.0f);
    camera->SetFarClipPlane(300.0f);
    camera->SetBackgroundColor(glm::vec4(0.55f, 0.70f, 0.85f, 1.0f));
  }
  (void)main->AddComponent<CameraBrain>();
  GameObject* target = GameObject::Create("VirtualCameraTarget");
  target->SetTag("VirtualCameraTarget");
  target->transform().SetRotation(glm::quat(glm::radians(glm::vec3(90.0f, 0.0f, 0.0f))));
  (void)target->AddComponent<CameraTargetGroup>();
  (void)target->AddComponent<BattleCameraDirector>();
  if (VirtualCamera* vcam = GameObject::Create("VCam-Battle")->AddComponent<VirtualCamera>()) {
    vcam->follow = target;
    vcam->lookAt = target;
    vcam->followOffset = glm::vec3(0.0f, -10.5f, -8.5f);
    vcam->fieldOfView = 40.0f;
    vcam->groupFramingSize = 0.8f;
    vcam->minDistance = 13.5f;
    vcam->maxDistance = 17.0f;
    vcam->damping = 0.3f;
  }
  // The sample battle has no stage, so no sun of its own.
  GameObject* sun = GameObject::Create("BattleSun");
  sun->transform().SetLocalRotation(glm::quat(glm::radians(glm::vec3(50.0f, 30.0f, 0.0f))));
  if (Light* light = sun->AddComponent<Light>()) {
    light->SetType(LightType::Directional);
    light->SetColor(glm::vec4(1.0f, 0.96f, 0.88f, 1.0f));
  }
}

// Plays one seeded battle; with a renderer every frame is drawn and finished, with a
// recorder every frame and its sound go into it.
Played Play(render::Renderer* renderer, bool record, std::string* failure) {
  Played played;
  auto battle = bench::SeededFourOnFour(10.0f);
  if (!battle) {
    *failure = "the sample tables could not be loaded";
    return played;
  }
  if (renderer) {
    renderer->Attach(battle->engine());
    MakeCameraRig();
  }
  std::unique_ptr<render::AudioOutput> audio;
  std::unique_ptr<render::VideoRecorder> recorder;
  TempFolder folder("bench-recorded");
  const auto start = std::chrono::steady_clock::now();
  bool ok = true;
  if (record) {
    audio = render::AudioOutput::Create({GAME_SOURCE_DIR "/data/Sounds", false, ""}, failure);
    recorder = audio ? render::VideoRecorder::Open(folder / "battle.mp4", *renderer, 1.0 / kFrame, failure) : nullptr;
    ok = recorder != nullptr;
    if (ok) audio->SetListener([&](const int16_t* samples, size_t frames) { recorder->AddSound(samples, frames); });
  }
  while (ok && played.frames < kMaxFrames && SideStands(battle->units(), 1) && SideStands(battle->units(), 2)) {
    battle->engine().Step(kFrame);
    ++played.frames;
    if (renderer && !record) glFinish();  // the recorder's read-back waits for the frame itself
    if (audio) audio->MixFrame();
    if (recorder) recorder->AddFrame();
  }
  if (recorder && !recorder->Finish(failure)) ok = false;
  played.wallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  recorder.reset();
  audio.reset();
  if (renderer) renderer->Detach();  // before the battle's engine goes
  battle.reset();
  Random::Install(nullptr);
  if (!ok && failure->empty()) *failure = "the recording failed";
  return played;
}

void Run(benchmark::State& state, bool draw, bool record) {
  std::string error;
  render::Renderer* renderer = draw ? SharedRenderer(&error) : nullptr;
  if (draw && !renderer) {
    state.SkipWithError(("no off-screen renderer: " + error).c_str());
    return;
  }
  double frames = 0.0, wall = 0.0;
  for (auto _ : state) {
    std::string failure;
    const Played played = Play(renderer, record, &failure);
    if (!failure.empty()) {
      state.SkipWithError(failure.c_str());
      return;
    }
    frames += played.frames;
    wall += played.wallSeconds;
    state.SetIterationTime(played.wallSeconds);
  }
  const double fps = wall > 0.0 ? frames / wall : 0.0;
  const double battleSeconds = frames * static_cast<double>(kFrame);
  state.counters["fps"] = fps;
  state.counters["battle_s"] = battleSeconds / static_cast<double>(state.iterations());
  if (!draw) gSimFps = fps;
  if (draw) state.counters["sim_fps"] = gSimFps;
  if (record) state.counters["wall_over_battle"] = battleSeconds > 0.0 ? wall / battleSeconds : 0.0;
}

void BM_Battle4v4Simulated(benchmark::State& state) { Run(state, false, false); }
void BM_Battle4v4Drawn(benchmark::State& state) { Run(state, true, false); }
void BM_Battle4v4Recorded(benchmark::State& state) { Run(state, true, true); }

BENCHMARK(BM_Battle4v4Simulated)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(3);
BENCHMARK(BM_Battle4v4Drawn)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(1);
BENCHMARK(BM_Battle4v4Recorded)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(1);

}  // namespace
