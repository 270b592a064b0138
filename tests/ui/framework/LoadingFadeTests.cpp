// The loading screen from the shipped scene "Loading": one at a time, kept across a
// scene change, its progress bar, and its removal.

#include "ui/framework/UISystemFade.h"

#include "platform/Image.h"
#include "platform/Scene.h"
#include "ScreenFixture.h"

namespace {

class LoadingFadeTest : public ScreenTest {
 protected:
  static int FadesAlive() {
    int n = 0;
    for (GameObject* root : EventSystem::AllRoots()) n += static_cast<int>(root->GetComponentsInChildren<UISystemFade>(true).size());
    return n;
  }
};

// Show loads the scene on the next frame; Show again, in the same frame or once the
// screen is open, loads nothing more.
TEST_F(LoadingFadeTest, OnlyOneLoadingScreenAtATime) {
  UISystemFade::Show();
  UISystemFade::Show();
  EXPECT_TRUE(UISystemFade::loading());
  Step();
  ASSERT_NE(UISystem::Get<UISystemFade>(), nullptr);
  UISystemFade::Show();
  Step(2);
  EXPECT_EQ(FadesAlive(), 1);
  EXPECT_EQ(UISystem::count(), 1);
  // It stays where its scene placed it, not under the main canvas.
  EXPECT_EQ(UISystem::Get<UISystemFade>()->gameObject().parent()->name(), "Loading");
}

// The screen survives a scene change; RemoveLoading closes it and its whole hierarchy
// goes 0.2 s of game time later.
TEST_F(LoadingFadeTest, SurvivesASceneChangeAndGoesSoonAfterRemoveLoading) {
  UISystemFade::Show();
  Step();
  UISystemFade* fade = UISystem::Get<UISystemFade>();
  ASSERT_NE(fade, nullptr);
  Ref<GameObject> root(fade->gameObject().parent());
  Step();
  EXPECT_EQ(SceneManager::GetSceneByName("Loading"), nullptr) << "the emptied scene is unloaded";

  SceneManager::LoadSceneFromText("Next", R"({"roots": [{"name": "Castle"}]})");
  Step(2);
  ASSERT_TRUE(root);
  EXPECT_EQ(UISystem::Get<UISystemFade>(), fade);

  UISystemFade::RemoveLoading();
  EXPECT_TRUE(fade->closing());
  EXPECT_EQ(UISystem::Get<UISystemFade>(), nullptr);
  Step(1);
  EXPECT_TRUE(root);
  Step(2);
  EXPECT_FALSE(root) << "destroyed 0.2 s after RemoveLoading, not after the 2 s linger";
  UISystemFade::RemoveLoading();  // nothing open: nothing happens
}

// The bar starts empty, holds for 0.2 s of game time, then fills to 1 over 1 s.
TEST_F(LoadingFadeTest, ProgressFillsOverOneSecondAfterAShortPause) {
  UISystemFade::Show();
  Step();
  Image* fill = UISystem::Get<UISystemFade>()->progressFill();
  ASSERT_NE(fill, nullptr);
  EXPECT_EQ(fill->fillAmount(), 0.0f);
  Step(2);
  EXPECT_LT(fill->fillAmount(), 0.15f);
  Step(6);
  EXPECT_GT(fill->fillAmount(), 0.3f);
  EXPECT_LT(fill->fillAmount(), 0.9f);
  Step(8);
  EXPECT_FLOAT_EQ(fill->fillAmount(), 1.0f);
}

}  // namespace
