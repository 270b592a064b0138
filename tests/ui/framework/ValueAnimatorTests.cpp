// The value animators on scaled time, stepped frame by frame: the rolling number's
// steps, the sprite sheet's UV rectangles forward and back and forth, delayed
// activation, and all three standing still at a time scale of 0.

#include <string>
#include <vector>

#include <glm/vec4.hpp>

#include "ScreenFixture.h"
#include "platform/Log.h"
#include "platform/RawImage.h"
#include "platform/Text.h"
#include "ui/framework/UIRollingNumber.h"
#include "ui/framework/UISpritesheetAnimationOnRawImage.h"
#include "ui/framework/activateWithDelay.h"

namespace {

// Each test builds widgets on the fixture's canvas, attaches one animator to them and advances
// time itself through Step(frames, delta), so every expected value follows from the frame lengths
// chosen. The helpers set the component's inputs before the first Step and afterwards read what it
// left on the label or the image beside it. Many frame lengths are binary fractions such as 0.125,
// which add up without rounding, so tiles and UV rectangles can be compared exactly. Changing a
// frame length, a duration or a rate therefore means working the expected lists out again.
class ValueAnimatorTest : public ScreenTest {
 protected:
  GameObject* Widget(const char* name) {
    GameObject* o = GameObject::Create(name, canvas);
    (void)o->AddComponent<RectTransform>();
    return o;
  }
  Text* Label(const char* name) {
    Text* label = Widget(name)->AddComponent<Text>();
    // The dash stands for a label nothing has written to yet, so a test can tell "no step so far"
    // from a rolled value.
    label->SetText("-");
    return label;
  }
  // The texts the label showed after each frame, a new entry whenever it changed.
  std::vector<std::string> Shown(Text& label, int frames, float delta) {
    // The first entry is the text after the first frame, not before it, so the starting dash
    // appears only when that frame wrote nothing. Equal neighbours collapse, so the list can be
    // shorter than the number of frames.
    std::vector<std::string> shown;
    for (int i = 0; i < frames; ++i) {
      Step(1, delta);
      if (shown.empty() || shown.back() != label.text()) shown.push_back(label.text());
    }
    return shown;
  }
  UISpritesheetAnimationOnRawImage* Sheet(int tileX, int tileY, int frames, float fps) {
    GameObject* o = Widget("Sheet");
    (void)o->AddComponent<RawImage>();
    // The public fields are filled in after AddComponent but before any Step, so the first frame
    // already sees the complete set-up.
    auto* sheet = o->AddComponent<UISpritesheetAnimationOnRawImage>();
    sheet->tileX = tileX;
    sheet->tileY = tileY;
    sheet->frameCount = frames;
    sheet->framesPerSecond = fps;
    return sheet;
  }
  static glm::vec4 Uv(const UISpritesheetAnimationOnRawImage& sheet) {
    // The sheet draws through the RawImage on its own object, so the rectangle is read there.
    return sheet.gameObject().GetComponent<RawImage>()->uvRect();
  }
};

TEST_F(ValueAnimatorTest, RollingNumberStepsFromTheValueShownAndLandsOnTheTarget) {
  // Frames a little over 0.1 s, so each frame is one step: 0.101 s, 0.202 s, ... rolled.
  Text* label = Label("Attack");
  label->gameObject().AddComponent<UIRollingNumber>()->Roll(0, 100, 1.0f, nullptr);
  // Each step moves from the number shown by the elapsed share of the rest, then truncates: 0 +
  // 100 * 0.101 gives 10, and later 97 + 3 * 0.808 gives 99. The ninth step gives 99 + 1 * 0.909,
  // again 99, which Shown folds away. The tenth passes 1 s and lands on 100, and the last two
  // frames change nothing.
  EXPECT_EQ(Shown(*label, 12, 0.101f),
            (std::vector<std::string>{"10", "28", "49", "69", "84", "93", "97", "99", "100"}))
      << "10 + 90 * 0.202 truncates to 28, 28 + 72 * 0.303 to 49";

  // A duration under the step rolls over one step; the setter writes instead of the text.
  Text* hp = Label("HitPoints");
  std::vector<std::string> calls;
  hp->gameObject().AddComponent<UIRollingNumber>()->Roll(40, -7, 0.05f, [&calls](Text& text, int from, int value) {
    calls.push_back(std::to_string(from) + ">" + std::to_string(value));
    text.SetText("HP " + std::to_string(value));
  });
  // One frame of 0.06 s is short of the 0.1 s step and leaves the dash; the second reaches 0.12 s,
  // already past the 0.05 s duration, so that single step goes straight to -7.
  EXPECT_EQ(Shown(*hp, 4, 0.06f), (std::vector<std::string>{"-", "HP -7"})) << "nothing before the first step";
  // A single call shows that the setter is not run again once the target is reached.
  EXPECT_EQ(calls, (std::vector<std::string>{"40>-7"}));
}

TEST_F(ValueAnimatorTest, RefusedSetUpsLogAndLeaveTheirObjectAlone) {
  LogCapture log;
  GameObject* bare = Widget("Bare");
  auto* roll = bare->AddComponent<UIRollingNumber>();
  // The object has no Text, so the roll is refused and its value stays at 0 although ten frames
  // pass.
  roll->Roll(0, 50, 0.2f, nullptr);
  // Two ways to be refused: no frames at all, and a tile count of 0 across, which would leave no
  // tile width to compute.
  UISpritesheetAnimationOnRawImage* empty = Sheet(4, 2, 0, 30.0f);
  UISpritesheetAnimationOnRawImage* flat = Sheet(0, 2, 8, 30.0f);
  Step(10);
  EXPECT_TRUE(log.Contains("UIRollingNumber on Canvas/Bare has no label"));
  EXPECT_EQ(roll->value(), 0);
  EXPECT_TRUE(empty->refused());
  EXPECT_TRUE(flat->refused());
  // The full rectangle (0, 0, 1, 1) shows that a refused sheet never touched its image.
  EXPECT_EQ(Uv(*empty), glm::vec4(0, 0, 1, 1));
  EXPECT_TRUE(log.Contains("a sheet of 4 x 2 tiles and 0 frames plays nothing"));
}

TEST_F(ValueAnimatorTest, SpriteSheetTilesCountRowByRowFromTheTop) {
  struct Case {
    int tile;
    bool invertY;
    glm::vec4 uv;
  };
  // Four columns and two rows make tiles 0.25 wide and 0.5 high. UV y grows upwards, so tile 0 in
  // the top row has y 0.5 and tile 4, the first of the second row, has y 0. With invertY the rows
  // count from the bottom, which swaps those two values.
  for (const Case c : {Case{0, false, {0, 0.5f, 0.25f, 0.5f}}, Case{3, false, {0.75f, 0.5f, 0.25f, 0.5f}},
                       Case{4, false, {0, 0, 0.25f, 0.5f}}, Case{7, false, {0.75f, 0, 0.25f, 0.5f}},
                       Case{0, true, {0, 0, 0.25f, 0.5f}}, Case{7, true, {0.75f, 0.5f, 0.25f, 0.5f}}})
    EXPECT_EQ(UISpritesheetAnimationOnRawImage::TileRect(c.tile, 4, 2, c.invertY), c.uv) << c.tile << c.invertY;

  // Played at 8 frames a second in 1/8 s frames: one tile a frame, wrapping after 8.
  UISpritesheetAnimationOnRawImage* sheet = Sheet(4, 2, 8, 8.0f);
  std::vector<glm::vec4> uvs;
  for (int i = 0; i < 9; ++i) {
    Step(1, 0.125f);
    uvs.push_back(Uv(*sheet));
  }
  // The first frame already moves on to tile 1, so uvs[i] holds tile (i + 1) mod 8: index 6 is
  // tile 7 and index 7 is tile 0.
  EXPECT_EQ(uvs[6], glm::vec4(0.75f, 0, 0.25f, 0.5f)) << "frame 7, bottom right";
  EXPECT_EQ(uvs[7], glm::vec4(0, 0.5f, 0.25f, 0.5f)) << "wrapped to frame 0, top left";
}

TEST_F(ValueAnimatorTest, ReversingSheetPausesOnItsLastFrameAndPlaysBack) {
  // Three tiles in a row, 8 frames a second in 1/8 s frames, a 0.25 s pause.
  UISpritesheetAnimationOnRawImage* sheet = Sheet(3, 1, 3, 8.0f);
  sheet->Reverse = true;
  sheet->mReverseWait = 0.25f;
  std::vector<int> tiles;
  for (int i = 0; i < 12; ++i) {
    Step(1, 0.125f);
    // Turns the rectangle's left edge back into a tile number. Thirds are not exact in binary, so
    // 0.5 is added before the cast to round to the nearest: 2/3 * 3 + 0.5 is about 2.5 and gives
    // 2.
    tiles.push_back(static_cast<int>(Uv(*sheet).x * 3.0f + 0.5f));
  }
  // The first pass wraps from tile 2 to 0 without a pause. The second time tile 2 is reached it
  // stays for four frames, then the sheet plays back through 1 to 0, shows 0 twice and goes
  // forward again.
  EXPECT_EQ(tiles, (std::vector<int>{1, 2, 0, 1, 2, 2, 2, 2, 1, 0, 0, 1}));
}

TEST_F(ValueAnimatorTest, DelayedActivationWakesTheWholeSubtreeOnScaledTime) {
  GameObject* reward = Widget("Reward");
  GameObject* glow = GameObject::Create("Glow", reward);
  GameObject* spark = GameObject::Create("Spark", glow);
  // Each level is switched off by its own flag. Waking only the root would leave glow and spark
  // with activeSelf false, so the check below needs the whole subtree to be set.
  spark->SetActive(false);
  glow->SetActive(false);
  reward->SetActive(false);
  auto* delayed = Widget("Timer")->AddComponent<activateWithDelay>();
  delayed->activateThis = Ref<GameObject>(reward);
  delayed->delay = 0.5f;
  // Five frames of 0.1 s add up to the delay exactly, and the comparison is strict, so it takes
  // the sixth frame to activate.
  Step(5, 0.1f);
  EXPECT_FALSE(reward->activeSelf()) << "0.5 s is not past the delay";
  Step(1, 0.1f);
  EXPECT_TRUE(reward->activeSelf() && glow->activeSelf() && spark->activeSelf());
  spark->SetActive(false);
  Step(1, 0.1f);
  EXPECT_TRUE(spark->activeSelf()) << "kept active every frame from then on";
}

TEST_F(ValueAnimatorTest, TimeScaleZeroHoldsEveryAnimator) {
  Text* label = Label("Gold");
  label->gameObject().AddComponent<UIRollingNumber>()->Roll(0, 100, 1.0f, nullptr);
  UISpritesheetAnimationOnRawImage* sheet = Sheet(4, 2, 8, 8.0f);
  GameObject* target = Widget("Target");
  target->SetActive(false);
  auto* delayed = Widget("Delayed")->AddComponent<activateWithDelay>();
  delayed->activateThis = Ref<GameObject>(target);
  delayed->delay = 0.2f;
  // One running frame gives each animator some progress to hold: the roll truncates 100 * 0.125 to
  // 12, the sheet moves one tile, and 0.125 s of the 0.2 s delay has passed.
  Step(1, 0.125f);
  const glm::vec4 uv = Uv(*sheet);
  Time::SetTimeScale(0.0f);
  // Thirty frames would be 3.75 s on unscaled time, enough to finish the roll and the delay, so a
  // component reading the wrong clock would show here.
  Step(30, 0.125f);
  EXPECT_EQ(label->text(), "12") << "one step before the pause, none during it";
  EXPECT_EQ(Uv(*sheet), uv);
  EXPECT_FALSE(target->activeSelf());
  Time::SetTimeScale(1.0f);
  // The delay resumes from the 0.125 s it had: two more frames bring it to 0.375 s, past 0.2 s.
  Step(2, 0.125f);
  EXPECT_TRUE(target->activeSelf());
}

}  // namespace
