// The loading screen from the shipped scene "Loading": one at a time, kept across a
// scene change, its progress bar, its removal, and the content it takes from a loading
// table entry picked by the account's daily-login claim count.

#include "ui/framework/UISystemFade.h"

#include <memory>
#include <string>
#include <vector>

#include "ScreenFixture.h"
#include "net/PlayerMessage.h"
#include "net/ServerProxyManager.h"
#include "platform/Image.h"
#include "platform/Random.h"
#include "platform/Scene.h"
#include "platform/Text.h"
#include "state/LocalPlayer.h"
#include "tables/LoadingTable.h"

namespace {

// The fade's visible content: background sprite, whether portrait and tip show, and
// the tip's text.
struct Content {
  std::string background;
  bool portrait = false;
  bool tip = false;
  std::string tipText;
};

class LoadingFadeTest : public ScreenTest {
 protected:
  ~LoadingFadeTest() override {
    LoadingTable::Clear();
    LocalPlayer::Clear();
    Random::Install(nullptr);
  }

  // Opens the fade and reads its content.
  Content OpenAndRead() {
    UISystemFade::Show();
    Step();
    UISystemFade* fade = UISystem::Get<UISystemFade>();
    if (!fade) {
      ADD_FAILURE() << "no loading screen";
      return {};
    }
    GameObject& self = fade->gameObject();
    GameObject* tips = self.Find("Content/Tips");
    return {self.Find("Background")->GetComponent<Image>()->sprite(), self.Find("Content/Portrait")->activeSelf(),
            tips->activeSelf(), tips->GetComponent<Text>()->text()};
  }
  // The account's daily-login claim count, as the server updates it.
  static void SetClaimCount(int32_t count) {
    const auto id = static_cast<uint16_t>(PlayerMessage::NewComerUpdate);
    std::vector<uint8_t> frame = {12, 0, static_cast<uint8_t>(id & 0xFF), static_cast<uint8_t>(id >> 8)};
    for (int32_t v : {count, int32_t{700}})
      for (int i = 0; i < 4; ++i) frame.push_back(static_cast<uint8_t>(static_cast<uint32_t>(v) >> (8 * i)));
    ServerProxyManager::worldServerProxy().OnReceive(frame);
  }

  static int FadesAlive() {
    int n = 0;
    for (GameObject* root : EventSystem::AllRoots())
      n += static_cast<int>(root->GetComponentsInChildren<UISystemFade>(true).size());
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

// The entry is the first first-days entry the claim count is still below, else a
// normal one drawn at random. Its background number picks a sprite of the scene's
// list, a tip key shows its localised text, and a 0 hides the tip or the portrait; a
// hero kind keeps the portrait up. A number outside the list keeps the scene's picture.
TEST_F(LoadingFadeTest, ContentFollowsTheEntryPickedForTheClaimCount) {
  Localization::Parse("51003=Dawn and Dusk.\n51101=Welcome.\n");
  LoadingTable().Load("1 2 0 51003 0 0\n2 3 104 0 0 0\n3 4 0 0 0 0\n4 -2147483648 0 0 0 0\n101 1 101 51101 1 2\n",
                      false);
  (void)GameObject::Create("Caches")->AddComponent<LocalPlayer>();
  const std::string bg = "UI/Loading/Background";
  const struct {
    int32_t claims;
    double draw;
    Content want;
  } cases[] = {
      {0, 0.0, {bg + "1", true, true, "Welcome."}},
      {1, 0.0, {bg + "1", true, true, "Welcome."}},
      {2, 0.1, {bg + "2", false, true, "Dawn and Dusk."}},
      {9, 0.3, {bg + "3", true, false, ""}},
      {9, 0.6, {bg + "1", false, false, ""}},
      {9, 0.9, {bg + "1", false, false, ""}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.claims << " claims, draw " << c.draw);
    SetClaimCount(c.claims);
    Random::Install(ScriptedRandom::FromFractions({c.draw}));
    const Content got = OpenAndRead();
    EXPECT_EQ(got.background, c.want.background);
    EXPECT_EQ(got.portrait, c.want.portrait);
    EXPECT_EQ(got.tip, c.want.tip);
    EXPECT_EQ(got.tipText, c.want.tipText);
    UISystemFade::RemoveLoading();
    Step(3);
    ASSERT_EQ(FadesAlive(), 0);
  }
}

// Without an entry (an empty table) the scene's content stays.
TEST_F(LoadingFadeTest, WithoutAnEntryTheScenesContentStays) {
  const Content got = OpenAndRead();
  EXPECT_EQ(got.background, "UI/Loading/Background1");
  EXPECT_TRUE(got.portrait);
  EXPECT_TRUE(got.tip);
  EXPECT_EQ(got.tipText, "");
  EXPECT_EQ(UISystem::Get<UISystemFade>()->backgrounds().size(), 3u);
}

}  // namespace
