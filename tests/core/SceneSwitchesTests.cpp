// The entrance scene's small components and the safe-area scaling, through a scene
// built from its document as the client builds it.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/AndroidSafeArea.h"
#include "core/CoreComponents.h"
#include "core/Localization.h"
#include "core/SceneSwitches.h"
#include "platform/ComponentRegistry.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/NativeBridge.h"
#include "platform/NativeStandIns.h"
#include "platform/Preferences.h"
#include "platform/Scene.h"
#include "platform/SceneManager.h"
#include "platform/Screen.h"

namespace {

// Insets are given in native pixels and expected in screen pixels, so each inset is scaled by
// screen size over native size before it is rounded.
struct SafeAreaCase {
  const char* name;
  float screenW, screenH, nativeW, nativeH;
  // The order is left, top, right, bottom. In the first case 80 on the left and 40 on the right
  // leave 2400 - 120 = 2280 of width.
  AndroidSafeArea::Insets insets;
  // This is x, y, width and height, with y counted from the bottom edge. That is why only a bottom
  // inset moves y: 5 native pixels at half scale are 2.5, which rounds to 2, and the height drops
  // from 540 to 538.
  glm::vec4 expected;
};

class SafeArea : public ::testing::TestWithParam<SafeAreaCase> {};

TEST_P(SafeArea, InsetsScaleToTheScreenAndRoundHalvesToEven) {
  const SafeAreaCase& c = GetParam();
  EXPECT_EQ(AndroidSafeArea::SafeAreaFromInsets(c.screenW, c.screenH, c.nativeW, c.nativeH, c.insets), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SafeArea,
    ::testing::Values(SafeAreaCase{"NativeResolution", 2400, 1080, 2400, 1080, {80, 0, 40, 0}, {80, 0, 2280, 1080}},
                      // Half the native resolution: 1 native pixel is 0.5 (to 0), 3 are 1.5 (to 2).
                      SafeAreaCase{
                          "HalfResolutionHalvesRoundToEven", 1200, 540, 2400, 1080, {1, 3, 3, 1}, {0, 0, 1198, 538}},
                      SafeAreaCase{"BottomInsetMovesY", 1200, 540, 2400, 1080, {0, 0, 0, 5}, {0, 2, 1200, 538}}),
    [](const auto& info) { return std::string(info.param.name); });

class SceneSwitchesTest : public ::testing::Test {
 protected:
  // The engine member is built before this body runs. The component types must be registered
  // before Load, because the scene text names its components by type.
  SceneSwitchesTest() {
    RegisterCoreComponents();
    Preferences::OpenInMemory();
    Localization::Reset();
  }
  // The language outlives a single test, so it is reset on both sides and no test inherits the
  // choice of the one before.
  ~SceneSwitchesTest() override { Localization::Reset(); }

  Scene& Load(const std::string& text) {
    SceneManager::LoadSceneFromText("Switches", text);
    engine.Step(0.1f);
    engine.Step(0.1f);
    return *SceneManager::GetSceneByName("Switches");
  }

  Engine engine;
};

// Both Extras and its child A start inactive, so the panel has to find objects that are switched
// off. The 7 is not a path and Missing/B leads nowhere, yet the entries before them must still
// take effect.
constexpr const char* kScene = R"({"roots":[
  {"name":"Hidden","components":[{"type":"DisableOnAwake"}]},
  {"name":"Extras","active":false,"children":[{"name":"A","active":false}]},
  {"name":"Panel","components":[{"type":"ControlActivation","properties":{"children":["Extras/A","Extras", 7, "Missing/B"]}}]},
  {"name":"Splash","components":[{"type":"LogoSplash"}],
   "children":[{"name":"DevLogoScreen","children":[{"name":"Words"}]}]}
]})";

TEST_F(SceneSwitchesTest, ComponentsSwitchTheirObjectsAsTheSceneWakesAndChanges) {
  // The language is set before the scene loads, so it is already in place when the splash wakes.
  Localization::SetLanguage(SystemLanguage::English);
  Scene& scene = Load(kScene);
  auto root = [&](const char* name) {
    for (GameObject* object : scene.GetRootGameObjects())
      if (object->name() == name) return object;
    // Null means that no root has the name. The callers use the result directly, so the names they
    // pass must match the roots in kScene.
    return static_cast<GameObject*>(nullptr);
  };
  EXPECT_FALSE(root("Hidden")->activeSelf());
  GameObject* extras = root("Extras");
  EXPECT_TRUE(extras->activeSelf()) << "activated with the panel; a bad entry and a missing path are skipped";
  EXPECT_TRUE(extras->Find("A")->activeSelf());
  // Switching the panel off must switch off each object it listed. A is checked apart from its
  // parent because both have entries of their own.
  root("Panel")->SetActive(false);
  EXPECT_FALSE(extras->activeSelf());
  EXPECT_FALSE(extras->Find("A")->activeSelf());
  EXPECT_FALSE(root("Splash")->Find("DevLogoScreen/Words")->activeSelf()) << "English";
}

TEST_F(SceneSwitchesTest, LogoWordsShowInSimplifiedChineseOnly) {
  Localization::SetLanguage(SystemLanguage::ChineseSimplified);
  Scene& scene = Load(kScene);
  for (GameObject* object : scene.GetRootGameObjects()) {
    if (object->name() == "Splash") {
      EXPECT_TRUE(object->Find("DevLogoScreen/Words")->activeSelf());
    }
  }
}

// On Android 28 and later the first frame installs the insets listener on the decor
// view of the activity's window, once; its reports then set the safe area. Below 28, or
// without the version class (a desktop), nothing is installed and the whole screen is safe.
TEST(SafeAreaListener, InstallsFromLevel28AndScalesItsReports) {
  RegisterCoreComponents();
  // 0 stands for no version class at all, 27 is the last level without the listener and 28 the
  // first with it.
  for (const int level : {0, 27, 28}) {
    AndroidSafeArea::Reset();
    auto standIns = std::make_shared<NativeStandIns>();
    // The last line of the script answers the listener call with a report to the object named
    // SafeArea: left, top, right and bottom insets, then the native width and height.
    if (level > 0)
      (void)standIns->Load("value android.os.Build$VERSION.SDK_INT int " + std::to_string(level) +
                           "\nfield org.squadclient.player.GamePlayer.currentActivity org.Activity\n"
                           "answer org.Activity.getWindow object org.Window\n"
                           "answer org.Window.getDecorView object org.DecorView\n"
                           "raise org.DecorView.setOnApplyWindowInsetsListener 1 SafeArea onApplyWindowInsets "
                           "1 3 3 1 2400 1080\n");
    NativeBridge::SetRuntime(standIns);
    LogCapture log;
    {
      Engine engine;
      // Half of the reported 2400 x 1080, so the report gives the numbers of the half-resolution
      // case above: 1198 x 538 at the origin.
      Screen::SetSize({1200.0f, 540.0f});
      // The name must be the one the scripted report is addressed to.
      GameObject* object = GameObject::Create("SafeArea");
      AndroidSafeArea* area = static_cast<AndroidSafeArea*>(ComponentRegistry::Add(*object, "AndroidSafeArea"));
      engine.Step(0.0f);
      engine.Step(0.0f);
      EXPECT_EQ(AndroidSafeArea::insetsListenerInstalled(), level >= 28) << level;
      if (level < 28) {
        EXPECT_EQ(AndroidSafeArea::safeArea(), glm::vec4(0, 0, 1200, 540));
        EXPECT_FALSE(log.Contains("not found")) << "a desktop is no fault";
      } else {
        EXPECT_NE(standIns->Trace().find("org.DecorView.setOnApplyWindowInsetsListener(\"SafeArea\")"),
                  std::string::npos);
        EXPECT_EQ(AndroidSafeArea::safeArea(), glm::vec4(0, 0, 1198, 538));
        // In turn: a word that is not a number, four numbers instead of six, a native width of
        // zero that could not be divided by, and a negative inset.
        for (const char* bad : {"1 2 x 4 2400 1080", "1 2 3 4", "1 2 3 4 0 1080", "-1 0 0 0 2400 1080"})
          area->OnApplyWindowInsets(bad);
        EXPECT_EQ(AndroidSafeArea::safeArea(), glm::vec4(0, 0, 1198, 538)) << "unreadable reports change nothing";
      }
    }
    NativeBridge::SetRuntime(nullptr);
  }
  Screen::ResetSize();
  AndroidSafeArea::Reset();
}

}  // namespace
