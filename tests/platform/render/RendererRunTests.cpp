// The renderer beside a run: it never changes what the game computes, it reports what a
// frame cost, it writes screenshots, and it stops drawing when detached.

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include <fmt/format.h>

#include "platform/CanvasGroup.h"
#include "platform/Files.h"
#include "platform/Log.h"
#include "platform/Random.h"
#include "platform/Routine.h"
#include "platform/Screen.h"
#include "platform/Time.h"
#include "platform/render/TextureCache.h"
#include "support/TempFolder.h"

#include "RenderTestKit.h"

namespace {

using namespace RenderTestKit;

// Moves and fades its widget on the engine's generator, and spawns children that die
// at the end of the frame, so the renderer meets objects being destroyed.
class Wanderer : public Component {
 protected:
  void Start() override {
    StartRoutine(Fade());
    StartRoutine(SpawnAtEndOfFrame());
  }
  void Update() override {
    auto* rt = gameObject().GetComponent<RectTransform>();
    rt->SetAnchoredPosition(rt->anchoredPosition() + glm::vec2(Random::Range(-5.0f, 5.0f), Random::Range(-3.0f, 3.0f)));
  }

 private:
  Routine Fade() {
    auto* group = gameObject().GetComponent<CanvasGroup>();
    for (;;) {
      co_await WaitSeconds(0.1f);
      group->SetAlpha(Random::Value());
    }
  }
  Routine SpawnAtEndOfFrame() {
    for (;;) {
      co_await WaitEndOfFrame();
      GameObject* child = GameObject::Create("Spark", &gameObject());
      (void)child->AddComponent<RectTransform>();
      (void)child->AddComponent<Quad>();
      Object::Destroy(child);
      co_await NextFrame();
    }
  }
};

// What the run computed, step by step.
std::vector<std::string> RunWandererScene(bool withRenderer) {
  Random::Install(std::make_shared<XorShiftRandom>(7));
  std::vector<std::string> trace;
  {
    Engine engine;
    std::unique_ptr<render::Renderer> renderer;
    if (withRenderer) renderer = MakeRenderer(engine);
    Screen::SetSize({kWidth, kHeight});  // a run without a renderer sets the same screen
    GameObject* canvas = MakeCanvas("Canvas", 0);
    Quad* q = MakeGraphic("Wanderer", canvas, {0, 0}, {40, 40}, {1, 0.5f, 0, 1});
    (void)q->gameObject().AddComponent<CanvasGroup>();
    (void)q->gameObject().AddComponent<Wanderer>();
    for (int i = 0; i < 120; ++i) {
      engine.Step(1.0f / 60.0f);
      const UIRect r = q->rectTransform()->CanvasRect();
      trace.push_back(fmt::format("{0} {1} {2} {3} {4} {5}", Time::frameCount(), r.x, r.y,
                                  q->gameObject().GetComponent<CanvasGroup>()->alpha(), q->gameObject().childCount(),
                                  Random::Value()));
    }
    if (withRenderer) {
      EXPECT_GT(renderer->lastFrameStats().drawCalls, 0);
    }
  }
  Random::Install(nullptr);
  return trace;
}

TEST(RendererRun, AttachedRendererLeavesTheRunUnchanged) {
  const std::vector<std::string> without = RunWandererScene(false);
  const std::vector<std::string> with = RunWandererScene(true);
  EXPECT_EQ(with, without);
}

class RendererTest : public ::testing::Test {
 protected:
  void SetUp() override { renderer = MakeRenderer(engine); }
  Engine engine;
  std::unique_ptr<render::Renderer> renderer;
};

TEST_F(RendererTest, SetsTheScreenSizeAndReportsEachFrame) {
  ASSERT_TRUE(renderer);
  EXPECT_EQ(Screen::size(), glm::vec2(kWidth, kHeight));
  EXPECT_EQ(renderer->width(), kWidth);
  auto atlas = MakeTexture("Atlas", 2, 2, {});
  GameObject* canvas = MakeCanvas("Canvas", 0);
  MakeGraphic<TexturedQuad>("A", canvas, {-50, 0}, {20, 20})->texture = atlas;
  MakeGraphic<TexturedQuad>("B", canvas, {50, 0}, {20, 20})->texture = atlas;
  engine.Step(1.0f / 60.0f);
  engine.Step(1.0f / 60.0f);
  const render::RenderStats& stats = renderer->lastFrameStats();
  EXPECT_EQ(stats.frame, Time::frameCount());
  EXPECT_EQ(stats.drawCalls, 1) << "two images of one atlas draw together";
  EXPECT_EQ(stats.triangles, 4);
  EXPECT_GE(stats.cpuMilliseconds, 0.0);
}

TEST_F(RendererTest, DetachedRendererDrawsNoMore) {
  ASSERT_TRUE(renderer);
  engine.Step(1.0f / 60.0f);
  const int64_t drawn = renderer->lastFrameStats().frame;
  renderer->Detach();
  renderer->Detach();  // twice is harmless
  engine.Step(1.0f / 60.0f);
  EXPECT_EQ(renderer->lastFrameStats().frame, drawn);
}

TEST_F(RendererTest, ScreenshotsHoldTheLastFrameAndFailWithoutOne) {
  ASSERT_TRUE(renderer);
  TempFolder folder("render");
  LogCapture capture;
  EXPECT_FALSE(renderer->SaveScreenshot(folder / "early.png"));
  EXPECT_TRUE(capture.Contains("nothing was drawn"));
  std::vector<uint8_t> frame;
  EXPECT_FALSE(renderer->ReadPixels(frame));

  MakeGraphic("Q", MakeCanvas("Canvas", 0), {0, 0}, {100, 50}, {0.2f, 0.6f, 1.0f, 1.0f});
  engine.Step(1.0f / 60.0f);
  ASSERT_TRUE(renderer->ReadPixels(frame));
  ASSERT_EQ(frame.size(), size_t{kWidth} * kHeight * 4);
  ASSERT_TRUE(renderer->SaveScreenshot(folder / "shot.png"));
  std::vector<uint8_t> png;
  ASSERT_TRUE(Files::ReadBytes(folder / "shot.png", png));
  auto decoded = Texture2D::FromPng("shot", {reinterpret_cast<const char*>(png.data()), png.size()});
  ASSERT_TRUE(decoded);
  EXPECT_EQ(decoded->pixels(), frame);
  EXPECT_EQ(Files::List(folder.path(), "*"), std::vector<std::string>{folder / "shot.png"}) << "no temporary left";
  EXPECT_FALSE(renderer->SaveScreenshot(folder / "missing/folder/shot.png"));
}

// Copies live while drawn; one unseen for long is released, and made again when seen.
TEST_F(RendererTest, TextureCopiesUnseenForLongAreReleased) {
  ASSERT_TRUE(renderer);  // its context is current
  render::TextureCache cache;
  auto a = MakeTexture("A", 1, 1, {{1, 2, 3, 4}});
  auto b = MakeTexture("B", 1, 1, {{1, 2, 3, 4}});
  const unsigned white = cache.Resolve(nullptr, 0);
  const unsigned first = cache.Resolve(a.get(), 0);
  EXPECT_NE(first, white);
  EXPECT_EQ(cache.Resolve(a.get(), 1), first) << "kept while its generation stays";
  cache.Resolve(b.get(), 500);
  cache.ReleaseUnused(render::TextureCache::kReleaseAfterFrames + 1);
  EXPECT_EQ(cache.size(), 2) << "A was seen at frame 1";
  cache.ReleaseUnused(render::TextureCache::kReleaseAfterFrames + 2);
  EXPECT_EQ(cache.size(), 1);
  EXPECT_NE(cache.Resolve(a.get(), 700), white) << "seen again, uploaded again";
  EXPECT_EQ(cache.size(), 2);
}

// Asks for a resolution when it starts, as a developer tool does.
class AsksForResolution : public Component {
 public:
  int width = 0, height = 0;
  bool fullScreen = false;

 protected:
  void Start() override { Screen::SetResolution(width, height, fullScreen); }
};

TEST_F(RendererTest, AWindowedResolutionRequestDrawsTheFollowingFramesAtThatSize) {
  ASSERT_TRUE(renderer);
  // A red square in the upper-right corner, where an upright picture has it.
  GameObject* canvas = MakeCanvas("Canvas", 0);
  Quad* corner = MakeGraphic("Corner", canvas, {0, 0}, {20, 20}, {1.0f, 0.0f, 0.0f, 1.0f});
  corner->rectTransform()->SetAnchorMin({1.0f, 1.0f});
  corner->rectTransform()->SetAnchorMax({1.0f, 1.0f});
  corner->rectTransform()->SetPivot({1.0f, 1.0f});
  engine.Step(1.0f / 60.0f);
  EXPECT_EQ(renderer->width(), kWidth);

  auto* asks = GameObject::Create("Tool")->AddComponent<AsksForResolution>();
  asks->width = 180;
  asks->height = 320;
  engine.Step(1.0f / 60.0f);
  EXPECT_EQ(renderer->width(), 180);
  EXPECT_EQ(renderer->height(), 320);
  EXPECT_EQ(Screen::size(), glm::vec2(180, 320));
  std::vector<uint8_t> frame;
  ASSERT_TRUE(renderer->ReadPixels(frame));
  ASSERT_EQ(frame.size(), size_t{180} * 320 * 4) << "the frame of the request's step is drawn at the new size";
  EXPECT_TRUE(Near(PixelAt(frame, 175, 315, 180), {255, 0, 0, 255})) << Describe(PixelAt(frame, 175, 315, 180));
  EXPECT_TRUE(Near(PixelAt(frame, 5, 5, 180), {0, 0, 0, 255})) << Describe(PixelAt(frame, 5, 5, 180));

  // A full-screen request (the battle's) keeps the renderer's size, as ever.
  auto* battle = GameObject::Create("Battle")->AddComponent<AsksForResolution>();
  battle->width = 1080;
  battle->height = 2340;
  battle->fullScreen = true;
  engine.Step(1.0f / 60.0f);
  EXPECT_EQ(renderer->width(), 180);
  EXPECT_EQ(renderer->height(), 320);
  // A request beyond what the renderer draws is held to its largest size.
  Screen::SetResolution(100000, 90, false);
  engine.Step(1.0f / 60.0f);
  EXPECT_EQ(renderer->width(), 8192);
  EXPECT_EQ(renderer->height(), 90);
  Screen::Reset();
}

TEST(RendererCreate, RefusesAnUnreasonableSizeWithTheReason) {
  std::string error;
  render::RendererOptions options;
  options.width = 0;
  EXPECT_FALSE(render::Renderer::Create(options, &error));
  EXPECT_NE(error.find("out of range"), std::string::npos) << error;
}

// Without a display a window cannot open: Create says why and returns null.
TEST(RendererCreate, WindowWithoutADisplayIsNullWithTheReason) {
  if (std::getenv("DISPLAY") || std::getenv("WAYLAND_DISPLAY")) GTEST_SKIP() << "a display is present";
  std::string error;
  render::RendererOptions options;
  options.window = true;
  EXPECT_FALSE(render::Renderer::Create(options, &error));
  EXPECT_FALSE(error.empty());
}

// The software rasterizer is asked for no worker threads, and a thread count the
// environment already names stands.
TEST(RendererCreate, OffscreenDrawingKeepsTheRasterizerOnTheCallingThread) {
  const char* before = std::getenv("LP_NUM_THREADS");
  const std::string kept = before ? before : "";
  unsetenv("LP_NUM_THREADS");
  render::DrawOffscreenOnTheCallingThread();
  ASSERT_NE(std::getenv("LP_NUM_THREADS"), nullptr);
  EXPECT_STREQ(std::getenv("LP_NUM_THREADS"), "0");
  setenv("LP_NUM_THREADS", "3", 1);
  render::DrawOffscreenOnTheCallingThread();
  EXPECT_STREQ(std::getenv("LP_NUM_THREADS"), "3");
  if (before) setenv("LP_NUM_THREADS", kept.c_str(), 1);
  else unsetenv("LP_NUM_THREADS");
}

}  // namespace
