// Overlay scenes rendered into a picture: the render target's size within the screen,
// the scene's relayering and camera hook-up, readiness a frame later, and disposal
// before and after the scene woke.

#include "core/SceneOverlay.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "core/CoreComponents.h"
#include "platform/Camera.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Light.h"
#include "platform/RawImage.h"
#include "platform/RectTransform.h"
#include "platform/RenderTexture.h"
#include "platform/Scene.h"
#include "platform/SceneManager.h"
#include "platform/Screen.h"
#include "support/TempFolder.h"

namespace {

// Checks how an overlay scene is tied to a picture, from registration by scene name to unloading.
// Add or AddWithBundle returns an instance at once, and the scene itself arrives in a later engine
// step, so the tests advance frames between their checks. The registry, screen size and scene root
// outlive a single test, which is why the fixture sets them up and clears them each time.
struct SizeCase {
  float bx, by;
  std::pair<int, int> expected;
};

// The scale is the smaller of the two screen ratios and does not exceed 1. For 1000 x 500 it is
// 0.8, giving 800 x 400; for 500 x 2000 it is 0.64, giving 320 x 1280. The last case already fits,
// so it is only cut to whole pixels.
TEST(SceneOverlaySize, RenderTargetKeepsThePicturesAspectWithinTheScreen) {
  for (const SizeCase& c :
       {SizeCase{1000, 500, {800, 400}}, SizeCase{500, 2000, {320, 1280}}, SizeCase{640.7f, 480.9f, {640, 480}}})
    EXPECT_EQ(SceneOverlay::RenderTargetSize(c.bx, c.by, 800, 1280), c.expected) << c.bx << "x" << c.by;
}

class SceneOverlayTest : public ::testing::Test {
 protected:
  SceneOverlayTest() {
    RegisterCoreComponents();
    // The stream is a temporary that closes at the end of this statement, so the file is complete
    // before a scene is loaded from it. The light and the leaf sit below their roots to show that
    // children are reached too.
    std::ofstream(scenes / "Hall.json") << R"({"roots":[
      {"name":"Stage","components":[{"type":"Camera"},{"type":"SceneOverlay"}]},
      {"name":"Lamp","children":[{"name":"Bulb","components":[{"type":"Light"}]}]},
      {"name":"Prop","children":[{"name":"Leaf"}]}]})";
    SceneManager::SetSceneRoot(scenes.path());
    Screen::SetSize({800, 1280});
    GameObject* picture = GameObject::Create("Picture");
    picture->AddComponent<RectTransform>()->SetSizeDelta({1000, 500});
    target = picture->AddComponent<RawImage>();
  }
  // The body runs while the engine still exists; the members then go in reverse order, with the
  // scene folder last. A name left in the registry would make the next test's Add return null.
  ~SceneOverlayTest() override {
    SceneOverlay::ClearRegistry();
    Screen::ResetSize();
    SceneManager::SetSceneRoot({});
  }
  // Returns null until a step has loaded the scene, so call it after engine.Step when the result
  // is used directly.
  GameObject* Root(const char* name) {
    Scene* hall = SceneManager::GetSceneByName("Hall");
    if (!hall) return nullptr;
    for (GameObject* root : hall->GetRootGameObjects())
      if (root->name() == name) return root;
    return nullptr;
  }

  TempFolder scenes{"overlay"};
  Engine engine;
  RawImage* target = nullptr;
};

TEST_F(SceneOverlayTest, OverlaySceneRendersIntoThePictureAndIsReadyAFrameLater) {
  auto instance = SceneOverlay::Add("Hall", target);
  ASSERT_NE(instance, nullptr);
  EXPECT_EQ(SceneOverlay::Add("Hall", target), nullptr) << "already registered";
  // Add refuses a name in use, while AddWithBundle hands back the instance that already holds it.
  EXPECT_EQ(SceneOverlay::AddWithBundle("any", "Hall", target), instance) << "shared";
  engine.Step(0.1f);  // the scene loads, wakes and runs its first frame
  SceneOverlay* overlay = instance->mLoadedSceneHandle.Get();
  ASSERT_NE(overlay, nullptr);
  EXPECT_FALSE(overlay->ready());
  Camera* camera = Root("Stage")->GetComponent<Camera>();
  ASSERT_NE(overlay->GetRenderTarget(), nullptr);
  EXPECT_EQ(overlay->GetRenderTarget()->width(), 800);
  EXPECT_EQ(overlay->GetRenderTarget()->height(), 400);
  EXPECT_EQ(overlay->GetRenderTarget()->depth(), 16);
  EXPECT_EQ(camera->targetTexture(), overlay->GetRenderTarget());
  EXPECT_EQ(target->renderTexture(), overlay->GetRenderTarget());
  // Camera and light are limited to layer 13 and the objects are moved there, so the overlay draws
  // only its own content.
  EXPECT_EQ(camera->cullingMask(), 1 << 13);
  EXPECT_EQ(Root("Lamp")->Find("Bulb")->GetComponent<Light>()->cullingMask(), 1 << 13);
  EXPECT_EQ(Root("Prop")->Find("Leaf")->layer(), 13);
  engine.Step(0.1f);
  EXPECT_TRUE(overlay->ready());
  EXPECT_EQ(SceneManager::GetActiveScene().name(), "Hall");

  // Holding a reference keeps the texture object available for the check after Dispose.
  const std::shared_ptr<RenderTexture> texture = overlay->GetRenderTarget();
  instance->Dispose();
  EXPECT_EQ(SceneOverlay::GetInstance("Hall"), nullptr);
  // Must come before the next step, which unloads the scene and the camera with it.
  EXPECT_EQ(camera->targetTexture(), nullptr);
  EXPECT_TRUE(texture->created()) << "kept when disposed through the instance";
  engine.Step(0.1f);
  EXPECT_EQ(SceneManager::GetSceneByName("Hall"), nullptr);
}

// With no scene to unload yet, Dispose leaves the name taken. The first step wakes the overlay and
// frees the name, and the scene is gone after the second.
TEST_F(SceneOverlayTest, DisposedBeforeWakingUnloadsOnWakeAndHoldsTheNameUntilThen) {
  auto instance = SceneOverlay::Add("Hall", target);
  instance->Dispose();
  EXPECT_EQ(SceneOverlay::AddWithBundle("any", "Hall", target), instance) << "the disposed handle";
  engine.Step(0.1f);  // wakes, unregisters, disposes itself
  EXPECT_EQ(SceneOverlay::GetInstance("Hall"), nullptr);
  EXPECT_EQ(target->renderTexture(), nullptr);
  engine.Step(0.1f);
  EXPECT_EQ(SceneManager::GetSceneByName("Hall"), nullptr);
  EXPECT_NE(SceneOverlay::Add("Hall", target), nullptr) << "asked for once more";
}

// Loading without Add leaves no registered instance, so the camera and layers stay untouched
// through the two frames a registered overlay needs to become ready.
TEST_F(SceneOverlayTest, SceneLoadedOnItsOwnStaysInert) {
  SceneManager::LoadScene("Hall", LoadSceneMode::Additive);
  engine.Step(0.1f);
  engine.Step(0.1f);
  EXPECT_EQ(Root("Stage")->GetComponent<Camera>()->targetTexture(), nullptr);
  EXPECT_NE(Root("Prop")->layer(), 13);
}

}  // namespace
