// The battle's resolution by graphics level: the fitting arithmetic, the dynamic
// resolution factors, the keep-awake flag and what comes back when the battle goes.

#include <gtest/gtest.h>

#include "PresentationFixture.h"
#include "battle/presentation/BattleResolution.h"
#include "platform/GameObject.h"
#include "platform/Screen.h"
#include "state/LocalSettings.h"

// Screen and LocalSettings hold static state that outlives a test, so a level or size set in one
// would carry into the next. The dynamic resolution test depends on the reset: it expects 1920 x
// 1080 without setting a size first.
class BattleResolutionTest : public PresentationFixture {
 protected:
  void TearDown() override {
    Screen::Reset();
    Screen::ResetSize();
    LocalSettings::Reset();
    PresentationFixture::TearDown();
  }
};

TEST_F(BattleResolutionTest, AResolutionFitsInsideTheLevelsLimitsKeepingItsShape) {
  BattleResolution resolution;
  struct Case {
    int32_t level, w, h;
    BattleResolution::Size expected;
  };
  // One factor scales both sides. At level 0, 1080 x 2340 is too high: 1280 / 2340 gives a width
  // of 590.8, cut to 590. 1920 x 1080 is too wide: 720 / 1920 gives a height of 405. 640 x 960
  // already fits and is not enlarged.
  for (const Case& c :
       {Case{0, 1080, 2340, {590, 1280}}, Case{1, 1080, 2340, {738, 1600}}, Case{2, 1080, 2340, {1080, 2340}},
        Case{0, 640, 960, {640, 960}}, Case{0, 1920, 1080, {720, 405}}, Case{7, 1920, 1080, {1920, 1080}}})
    EXPECT_EQ(resolution.FitToLevel(c.level, c.w, c.h), c.expected) << c.level << " " << c.w << "x" << c.h;
}

TEST_F(BattleResolutionTest, AppliedOnceThenTheScreenComesBackWhenTheBattleGoes) {
  LocalSettings::graphicsLevel(0);
  Screen::SetResolution(1080, 2340, true);
  GameObject* battle = GameObject::Create("Resolution");
  auto* resolution = battle->AddComponent<BattleResolution>();
  Steps(3);
  EXPECT_FALSE(resolution->screenSettingsApplied()) << "no stage layout is ready";
  // Three frames applied nothing, so the direct call is what changes the screen here.
  resolution->ApplyScreenSettings();
  EXPECT_EQ(Screen::currentResolution(), (Screen::Resolution{590, 1280}));
  EXPECT_EQ(Screen::sleepTimeout(), SleepTimeout::kNeverSleep);
  GameObject::DestroyImmediate(battle);
  EXPECT_EQ(Screen::currentResolution(), (Screen::Resolution{1080, 2340}));
  EXPECT_EQ(Screen::sleepTimeout(), SleepTimeout::kSystemSetting);
}

TEST_F(BattleResolutionTest, DynamicResolutionScalesTheBuffersAndLeavesTheResolution) {
  Screen::SetDynamicResolutionSupported(true);
  LocalSettings::graphicsLevel(1);
  GameObject* battle = GameObject::Create("Resolution");
  auto* resolution = battle->AddComponent<BattleResolution>();
  resolution->ApplyScreenSettings();
  EXPECT_FLOAT_EQ(Screen::widthScaleFactor(), 0.65f);
  EXPECT_FLOAT_EQ(Screen::heightScaleFactor(), 0.85f);
  // The two factors alone carry the level: 1920 x 0.65 is 1248 and 1080 x 0.85 is 918.
  EXPECT_EQ(Screen::currentResolution(), (Screen::Resolution{1920, 1080}));
  Screen::SetResolution(800, 600, true);  // changed by someone else meanwhile: not put back
  GameObject::DestroyImmediate(battle);
  EXPECT_EQ(Screen::currentResolution(), (Screen::Resolution{800, 600}));
  // The sleep timeout is put back even when the resolution is left as found.
  EXPECT_EQ(Screen::sleepTimeout(), SleepTimeout::kSystemSetting);
}
