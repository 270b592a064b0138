#pragma once
// Builders shared by the renderer's tests: an off-screen renderer of 640 x 360 attached
// to the engine, canvases and plain or textured graphics, and pixel probes.

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "platform/Canvas.h"
#include "platform/Color32.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Graphic.h"
#include "platform/RectTransform.h"
#include "platform/RenderSettings.h"
#include "platform/Texture2D.h"
#include "platform/render/Renderer.h"

namespace RenderTestKit {

constexpr int kWidth = 640;
constexpr int kHeight = 360;

inline std::string GoldenPath(const std::string& name) {
  return std::string(GAME_SOURCE_DIR) + "/tests/platform/render/goldens/" + name + ".png";
}
inline std::string OutputFolder() { return GAME_RENDER_TEST_OUTPUT; }

// An off-screen renderer attached to the engine (null, with a failure, when none).
inline std::unique_ptr<render::Renderer> MakeRenderer(Engine& engine, int width = kWidth, int height = kHeight) {
  std::string error;
  render::RendererOptions options;
  options.width = width;
  options.height = height;
  auto renderer = render::Renderer::Create(options, &error);
  EXPECT_TRUE(renderer) << "no off-screen renderer: " << error;
  if (renderer) renderer->Attach(engine);
  return renderer;
}

// A scene drawn off-screen: the engine with a renderer attached, the scene's lighting
// reset around each test; Draw steps one frame and reads it back.
class SceneFrameTest : public ::testing::Test {
 protected:
  void SetUp() override {
    RenderSettings::Reset();
    renderer = MakeRenderer(engine);
  }
  void TearDown() override { RenderSettings::Reset(); }

  std::vector<uint8_t> Draw() {
    engine.Step(1.0f / 60.0f);
    std::vector<uint8_t> frame;
    EXPECT_TRUE(renderer && renderer->ReadPixels(frame));
    return frame;
  }

  Engine engine;
  std::unique_ptr<render::Renderer> renderer;
};

// The default mesh: the rectangle in the graphic's colour.
class Quad : public Graphic {};

// The rectangle sampling a texture of the test's own.
class TexturedQuad : public Graphic {
 public:
  std::shared_ptr<Texture2D> texture;
  const Texture2D* mainTexture() const override { return texture.get(); }
};

inline GameObject* MakeCanvas(const std::string& name, int sortingOrder, GameObject* parent = nullptr,
                              bool overrideSorting = false) {
  GameObject* o = GameObject::Create(name, parent);
  auto* rt = o->AddComponent<RectTransform>();
  if (parent) {  // a nested canvas fills its parent
    rt->SetAnchorMin({0.0f, 0.0f});
    rt->SetAnchorMax({1.0f, 1.0f});
    rt->SetSizeDelta({0.0f, 0.0f});
  }
  auto* canvas = o->AddComponent<Canvas>();
  canvas->SetSortingOrder(sortingOrder);
  canvas->SetOverrideSorting(overrideSorting);
  return o;
}

// A graphic at a canvas-space position (centre) of a given size and colour.
template <class G = Quad>
G* MakeGraphic(const std::string& name, GameObject* parent, glm::vec2 pos, glm::vec2 size,
               glm::vec4 color = {1, 1, 1, 1}) {
  GameObject* o = GameObject::Create(name, parent);
  auto* rt = o->AddComponent<RectTransform>();
  rt->SetAnchoredPosition(pos);
  rt->SetSizeDelta(size);
  G* g = o->AddComponent<G>();
  g->SetColor(color);
  return g;
}

// A texture of w x h RGBA pixels, bottom row first.
inline std::shared_ptr<Texture2D> MakeTexture(const std::string& name, int w, int h, const std::vector<Color32>& rgba) {
  auto t = std::make_shared<Texture2D>(name, w, h, Texture2D::Format::RGBA32);
  auto& px = t->mutablePixels();
  px.resize(static_cast<size_t>(w) * h * 4);
  for (size_t i = 0; i < rgba.size() && i * 4 < px.size(); ++i) {
    px[i * 4] = rgba[i].r;
    px[i * 4 + 1] = rgba[i].g;
    px[i * 4 + 2] = rgba[i].b;
    px[i * 4 + 3] = rgba[i].a;
  }
  t->MarkChanged();
  return t;
}

// The pixel at (x, y) from the lower-left of a frame of kWidth pixels a row.
inline Color32 PixelAt(const std::vector<uint8_t>& frame, int x, int y, int width = kWidth) {
  const size_t i = (static_cast<size_t>(y) * width + x) * 4;
  return {frame[i], frame[i + 1], frame[i + 2], frame[i + 3]};
}

// Whether two colours agree within `slack` in every channel.
inline bool Near(Color32 a, Color32 b, int slack = 2) {
  auto close = [&](int x, int y) { return x - y <= slack && y - x <= slack; };
  return close(a.r, b.r) && close(a.g, b.g) && close(a.b, b.b) && close(a.a, b.a);
}

inline std::string Describe(Color32 c) {
  return "(" + std::to_string(c.r) + ", " + std::to_string(c.g) + ", " + std::to_string(c.b) + ", " +
         std::to_string(c.a) + ")";
}

}  // namespace RenderTestKit
