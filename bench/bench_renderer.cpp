// A busy screen drawn off-screen at 1280 x 720: 200 widgets (images of one atlas, simple
// and sliced, five masks holding some of them) and 2,000 characters of text in 100
// labels. BM_RendererFrame steps the engine with the renderer attached and waits for
// the GPU each frame (llvmpipe draws on the CPU); its counters are the frames per
// second, the draw calls and triangles of a frame, the heap allocations of a steady
// frame, and the same stepping without the renderer (stepping_fps) with the ratio of
// the two frame times. The goal on llvmpipe is 60 frames per second or more.
//
// BM_BattleFramePostProcess draws a battle-sized stage (a lit ground, 48 lit boxes, a
// perspective camera) with the camera's post-process pass (bloom on) and the same frames
// with the pass switched off, in one run: fps with it, fps_without and the ratio of the
// two frame times (post_process_cost).

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include <epoxy/gl.h>

#include <glm/gtc/quaternion.hpp>

#include "platform/Camera.h"
#include "platform/Canvas.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/Light.h"
#include "platform/Mask.h"
#include "platform/Material.h"
#include "platform/Mesh.h"
#include "platform/MeshFilter.h"
#include "platform/MeshRenderer.h"
#include "platform/RectTransform.h"
#include "platform/Sprite.h"
#include "platform/Stopwatch.h"
#include "platform/Text.h"
#include "platform/Texture2D.h"
#include "platform/render/Renderer.h"
#include "render/GlintpassPostProcess.h"

#include "RenderedFrames.h"

namespace {

constexpr int kWidth = 1280;
constexpr int kHeight = 720;

constexpr const char* kBenchAtlas = R"({"name": "Bench", "sprites": {
  "Panel": {"rect": [0, 0, 64, 64], "border": [16, 16, 16, 16]},
  "Icon": {"rect": [64, 0, 64, 64]},
  "Round": {"rect": [128, 0, 64, 64]} }})";

std::shared_ptr<Texture2D> BenchAtlasTexture() {
  auto t = std::make_shared<Texture2D>("Bench.png", 256, 64, Texture2D::Format::RGBA32);
  auto& px = t->mutablePixels();
  px.resize(256 * 64 * 4);
  for (int y = 0; y < 64; ++y)
    for (int x = 0; x < 256; ++x) {
      uint8_t* p = &px[(static_cast<size_t>(y) * 256 + x) * 4];
      const float dx = static_cast<float>(x % 64) - 31.5f, dy = static_cast<float>(y) - 31.5f;
      p[0] = static_cast<uint8_t>(x);
      p[1] = static_cast<uint8_t>(y * 4);
      p[2] = static_cast<uint8_t>(255 - x);
      p[3] = x >= 128 && dx * dx + dy * dy > 31.0f * 31.0f ? 0 : 255;
    }
  t->MarkChanged();
  return t;
}

GameObject* Widget(const char* name, GameObject* parent, glm::vec2 pos, glm::vec2 size) {
  GameObject* o = GameObject::Create(name, parent);
  auto* rt = o->AddComponent<RectTransform>();
  rt->SetAnchoredPosition(pos);
  rt->SetSizeDelta(size);
  return o;
}

// 200 widgets and 100 labels of 20 characters.
void BuildBusyScreen() {
  SpriteAtlas::Clear();
  SpriteAtlas::Load(kBenchAtlas, BenchAtlasTexture(), "Bench.json");
  GameObject* canvas = GameObject::Create("Canvas");
  (void)canvas->AddComponent<RectTransform>();
  (void)canvas->AddComponent<Canvas>();
  int widgets = 0;
  // Five masked lists of 8 icons each: 45 widgets.
  for (int m = 0; m < 5; ++m) {
    GameObject* mask = Widget("List", canvas, {-500.0f + m * 250.0f, 200.0f}, {200, 240});
    auto* shape = mask->AddComponent<Image>();
    shape->SetSprite("Round");
    (void)mask->AddComponent<Mask>();
    ++widgets;
    for (int i = 0; i < 8; ++i, ++widgets)
      Widget("Icon", mask, {0.0f, -105.0f + i * 30.0f}, {180, 28})->AddComponent<Image>()->SetSprite("Icon");
  }
  // The rest: panels (sliced) and icons (simple) in a grid.
  for (int i = 0; widgets < 200; ++i, ++widgets) {
    const glm::vec2 pos{-600.0f + (i % 16) * 80.0f, -330.0f + (i / 16) * 50.0f};
    Image* image = Widget("Cell", canvas, pos, {72, 44})->AddComponent<Image>();
    image->SetSprite(i % 2 ? "Icon" : "Panel");
    image->SetType(i % 2 ? Image::Type::Simple : Image::Type::Sliced);
  }
  for (int i = 0; i < 100; ++i) {
    Text* label = Widget("Label", canvas, {-560.0f + (i % 10) * 125.0f, -20.0f - (i / 10) * 18.0f}, {120, 16})
                      ->AddComponent<Text>();
    label->SetText("Attack power 123,456");  // 20 characters
  }
}

void BM_RendererFrame(benchmark::State& state) {
  bench::MeasureRenderedFrames(state, kWidth, kHeight, BuildBusyScreen);
  SpriteAtlas::Clear();
}
BENCHMARK(BM_RendererFrame)->Unit(benchmark::kMillisecond)->UseRealTime();

void BuildPostProcessedStage() {
  auto material = [](glm::vec4 color) {
    auto m = std::make_shared<Material>("Lit", "Lit");
    m->SetColor("_Color", color);
    return m;
  };
  GameObject* sun = GameObject::Create("Sun");
  sun->transform().SetRotation(glm::quat(glm::radians(glm::vec3(50.0f, -30.0f, 0.0f))));
  (void)sun->AddComponent<Light>();
  GameObject* ground = GameObject::Create("Ground");
  ground->AddComponent<MeshFilter>()->SetSharedMesh(Mesh::Plane(40.0f));
  ground->AddComponent<MeshRenderer>()->SetMaterials({material({0.8f, 0.75f, 0.6f, 1.0f})});
  auto cube = Mesh::Cube(1.0f);
  for (int i = 0; i < 48; ++i) {
    GameObject* box = GameObject::Create("Box");
    box->transform().SetPosition({-9.0f + static_cast<float>(i % 8) * 2.5f, 0.5f, static_cast<float>(i / 8) * 2.5f});
    box->AddComponent<MeshFilter>()->SetSharedMesh(cube);
    box->AddComponent<MeshRenderer>()->SetMaterials({material({1.0f, 0.9f - 0.015f * i, 0.3f, 1.0f})});
  }
  GameObject* eye = GameObject::Create("BattleCamera");
  eye->SetTag("MainCamera");
  eye->transform().SetPosition({0.0f, 12.0f, -14.0f});
  eye->transform().SetRotation(glm::quat(glm::radians(glm::vec3(40.0f, 0.0f, 0.0f))));
  eye->SetActive(false);
  (void)eye->AddComponent<Camera>();
  auto* pass = eye->AddComponent<Glintpass::GlintpassPostProcess>();
  pass->settings = std::make_shared<Glintpass::GlintpassSettings>("Bench");
  pass->settings->bloomThreshold = 0.6f;
  pass->settings->bloomIntensity = 0.8f;
  eye->SetActive(true);
}

void BM_BattleFramePostProcess(benchmark::State& state) {
  Engine engine;
  std::string error;
  render::RendererOptions options;
  options.width = kWidth;
  options.height = kHeight;
  std::unique_ptr<render::Renderer> renderer = render::Renderer::Create(options, &error);
  if (!renderer) {
    state.SkipWithError(("no off-screen renderer: " + error).c_str());
    return;
  }
  Glintpass::GlintpassPostProcess::bloomEnabled = [] { return true; };
  BuildPostProcessedStage();
  renderer->Attach(engine);
  constexpr float kDt = 1.0f / 60.0f;
  auto frames = [&](int count) {
    glFinish();
    Stopwatch watch = Stopwatch::StartNew();
    for (int i = 0; i < count; ++i) {
      engine.Step(kDt);
      glFinish();
    }
    return watch.ElapsedSeconds() / count;
  };
  // Without the pass first, for the ratio.
  Glintpass::GlintpassPostProcess::switchedOff = true;
  (void)frames(10);
  const double without = frames(60);
  Glintpass::GlintpassPostProcess::switchedOff = false;
  (void)frames(10);
  glFinish();
  Stopwatch drawing = Stopwatch::StartNew();
  for (auto _ : state) {
    engine.Step(kDt);
    glFinish();
  }
  const double with = drawing.ElapsedSeconds() / static_cast<double>(state.iterations());
  state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
  state.counters["fps_without"] = without > 0.0 ? 1.0 / without : 0.0;
  state.counters["post_process_cost"] = without > 0.0 ? with / without : 0.0;
  state.counters["draw_calls"] = renderer->lastFrameStats().drawCalls;
  Glintpass::GlintpassPostProcess::bloomEnabled = nullptr;
}
BENCHMARK(BM_BattleFramePostProcess)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
