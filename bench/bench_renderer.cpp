// A busy screen drawn off-screen at 1280 x 720: 200 widgets (images of one atlas, simple
// and sliced, five masks holding some of them) and 2,000 characters of text in 100
// labels. BM_RendererFrame steps the engine with the renderer attached and waits for
// the GPU each frame (llvmpipe draws on the CPU); its counters are the frames per
// second, the draw calls and triangles of a frame, the heap allocations of a steady
// frame, and the same stepping without the renderer (stepping_fps) with the ratio of
// the two frame times. The goal on llvmpipe is 60 frames per second or more.

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "platform/Canvas.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/Mask.h"
#include "platform/RectTransform.h"
#include "platform/Sprite.h"
#include "platform/Text.h"
#include "platform/Texture2D.h"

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

}  // namespace
