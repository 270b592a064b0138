#include <gtest/gtest.h>

#include <string>

#include "platform/AudioSource.h"
#include "platform/Camera.h"
#include "platform/Canvas.h"
#include "platform/CanvasScaler.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/RectTransform.h"
#include "platform/SceneManager.h"
#include "platform/Screen.h"
#include "ui/framework/UIStatics.h"

namespace {

class UIStaticsTest : public ::testing::Test {
 protected:
  void TearDown() override {
    UIStatics::Clear();
    Screen::ResetSize();
  }

  // A main canvas with a scaler of the given reference size and a menu audio source.
  GameObject* MakeMainCanvas(glm::vec2 reference = {1920, 1080}, const std::string& name = "MainCanvas") {
    GameObject* o = GameObject::Create(name);
    o->SetTag("MainCanvas");
    (void)o->AddComponent<RectTransform>();
    (void)o->AddComponent<Canvas>();
    o->AddComponent<CanvasScaler>()->SetReferenceResolution(reference);
    (void)o->AddComponent<AudioSource>();
    return o;
  }
  Camera* MakeCamera(const std::string& tag) {
    GameObject* o = GameObject::Create(tag);
    o->SetTag(tag);
    return o->AddComponent<Camera>();
  }

  Engine engine;
};

TEST_F(UIStaticsTest, ResetCanvasCachesTheTaggedCanvasCameraAudioAndReferenceSize) {
  EXPECT_EQ(UIStatics::mainCanvas(), nullptr);
  GameObject* canvas = MakeMainCanvas({1600, 900});
  Camera* camera = MakeCamera("UICamera");
  UIStatics::ResetCanvas();
  EXPECT_EQ(UIStatics::mainCanvas(), canvas->GetComponent<Canvas>());
  EXPECT_EQ(UIStatics::uiCamera(), camera);
  EXPECT_EQ(UIStatics::menuAudio(), canvas->GetComponent<AudioSource>());
  EXPECT_FLOAT_EQ(UIStatics::canvasWidth(), 1600.0f);
  EXPECT_FLOAT_EQ(UIStatics::canvasHeight(), 900.0f);
}

// Between a scene change and the next reset the cache may name dead objects: they read
// as null, and the next reset finds the new scene's.
TEST_F(UIStaticsTest, DestroyedObjectsReadAsNullUntilTheNextReset) {
  GameObject* first = MakeMainCanvas();
  Camera* camera = MakeCamera("UICamera");
  UIStatics::ResetCanvas();
  Object::DestroyImmediate(first);
  Object::DestroyImmediate(&camera->gameObject());
  EXPECT_EQ(UIStatics::mainCanvas(), nullptr);
  EXPECT_EQ(UIStatics::menuAudio(), nullptr);
  EXPECT_EQ(UIStatics::uiCamera(), nullptr);

  GameObject* second = MakeMainCanvas({1280, 720}, "Next");
  UIStatics::ResetCanvas();
  EXPECT_EQ(UIStatics::mainCanvas(), second->GetComponent<Canvas>());
  EXPECT_FLOAT_EQ(UIStatics::canvasWidth(), 1280.0f);
}

// Without tagged objects nothing is cached, and nothing of an earlier scene lingers.
TEST_F(UIStaticsTest, ResetCanvasWithoutTaggedObjectsLeavesEverythingEmpty) {
  GameObject* canvas = MakeMainCanvas();
  MakeCamera("UICamera");
  UIStatics::ResetCanvas();
  canvas->SetTag("Untagged");
  GameObject* camera = GameObject::FindWithTag("UICamera");
  camera->SetActive(false);  // inactive objects are not found by tag
  UIStatics::ResetCanvas();
  EXPECT_EQ(UIStatics::mainCanvas(), nullptr);
  EXPECT_EQ(UIStatics::uiCamera(), nullptr);
  EXPECT_EQ(UIStatics::menuAudio(), nullptr);
  EXPECT_FLOAT_EQ(UIStatics::canvasWidth(), 0.0f);
  EXPECT_FLOAT_EQ(UIStatics::canvasHeight(), 0.0f);
  // With no canvas area to map onto, conversions give zero rather than dividing by it.
  EXPECT_EQ(UIStatics::UIToScreenVector({10, 10}), glm::vec2(0, 0));
  EXPECT_EQ(UIStatics::ScreenToUIPosition({10, 10}), glm::vec3(0, 0, 0));
  EXPECT_FALSE(UIStatics::PointInViewport({0, 0}));
}

// A tagged object lacking the component, and a main canvas kept across scenes.
TEST_F(UIStaticsTest, TaggedObjectsWithoutComponentsAndKeptCanvases) {
  GameObject* bare = GameObject::Create("Bare");
  bare->SetTag("MainCanvas");
  GameObject* cameraLess = GameObject::Create("NoCamera");
  cameraLess->SetTag("UICamera");
  UIStatics::ResetCanvas();
  EXPECT_EQ(UIStatics::mainCanvas(), nullptr);
  EXPECT_EQ(UIStatics::uiCamera(), nullptr);
  Object::DestroyImmediate(bare);

  GameObject* kept = MakeMainCanvas();
  SceneManager::KeepAcrossScenes(kept);
  UIStatics::ResetCanvas();
  EXPECT_EQ(UIStatics::mainCanvas(), kept->GetComponent<Canvas>());
}

// A 1920 x 1080 screen, a 1600 x 900 reference and a UI camera drawing into the middle
// 960 x 540 pixels: one pixel is 1600/960 canvas units across and 900/540 up.
TEST_F(UIStaticsTest, ScreenConversionsUseTheUICamerasPixelsAndRoundTrip) {
  MakeMainCanvas({1600, 900});
  Camera* camera = MakeCamera("UICamera");
  camera->SetRect({0.25f, 0.25f, 0.5f, 0.5f});
  UIStatics::ResetCanvas();

  struct Case {
    glm::vec2 screen;
    glm::vec3 canvas;
  } positions[] = {
      {{960, 540}, {0, 0, 0}},
      {{1440, 810}, {800, 450, 0}},
      {{480, 270}, {-800, -450, 0}},
      {{0, 0}, {-1600, -900, 0}},
  };
  for (const Case& c : positions) {
    SCOPED_TRACE(testing::Message() << c.screen.x << "," << c.screen.y);
    glm::vec3 p = UIStatics::ScreenToUIPosition(c.screen);
    EXPECT_NEAR(p.x, c.canvas.x, 1e-3f);
    EXPECT_NEAR(p.y, c.canvas.y, 1e-3f);
    EXPECT_EQ(p.z, 0.0f);
  }

  glm::vec2 v = UIStatics::ScreenToUIVector({96, -54});
  EXPECT_NEAR(v.x, 160.0f, 1e-3f);
  EXPECT_NEAR(v.y, -90.0f, 1e-3f);
  for (glm::vec2 canvas : {glm::vec2(160, -90), glm::vec2(-3.5f, 1234.0f), glm::vec2(0, 0)}) {
    glm::vec2 back = UIStatics::ScreenToUIVector(UIStatics::UIToScreenVector(canvas));
    EXPECT_NEAR(back.x, canvas.x, 1e-3f);
    EXPECT_NEAR(back.y, canvas.y, 1e-3f);
  }

  // Without a UI camera the whole screen stands for its pixels.
  Object::DestroyImmediate(&camera->gameObject());
  v = UIStatics::ScreenToUIVector({96, -54});
  EXPECT_NEAR(v.x, 80.0f, 1e-3f);
  EXPECT_NEAR(v.y, -45.0f, 1e-3f);
}

// The main camera's view maps onto the whole canvas; without a main camera the point
// comes back unchanged.
TEST_F(UIStaticsTest, WorldToUIPositionThroughTheMainCamera) {
  MakeMainCanvas({1600, 900});
  UIStatics::ResetCanvas();
  EXPECT_EQ(UIStatics::WorldToUIPosition({1, 2, 3}), glm::vec3(1, 2, 3));

  Camera* main = MakeCamera("MainCamera");
  main->SetOrthographic(true);
  main->SetOrthographicSize(4.5f);  // 16 x 9 world units on a 16:9 screen
  main->transform().SetPosition({10, 0, -5});
  glm::vec3 centre = UIStatics::WorldToUIPosition({10, 0, 20});
  EXPECT_NEAR(centre.x, 0.0f, 1e-3f);
  EXPECT_NEAR(centre.y, 0.0f, 1e-3f);
  EXPECT_EQ(centre.z, 0.0f);
  glm::vec3 corner = UIStatics::WorldToUIPosition({18, 4.5f, 0});
  EXPECT_NEAR(corner.x, 800.0f, 1e-2f);
  EXPECT_NEAR(corner.y, 450.0f, 1e-2f);
  EXPECT_EQ(corner.z, 0.0f);
}

// The canvas's own area, edges excluded.
TEST_F(UIStaticsTest, PointInViewportIsStrictOnAllFourEdges) {
  MakeMainCanvas({1600, 900});
  UIStatics::ResetCanvas();
  struct Case {
    glm::vec2 point;
    bool inside;
  } cases[] = {
      {{0, 0}, true},    {{799.9f, 449.9f}, true}, {{-799.9f, -449.9f}, true}, {{800, 0}, false},  {{-800, 0}, false},
      {{0, 450}, false}, {{0, -450}, false},       {{800, 450}, false},        {{2000, 0}, false},
  };
  for (const Case& c : cases) EXPECT_EQ(UIStatics::PointInViewport(c.point), c.inside) << c.point.x << "," << c.point.y;
}

}  // namespace
