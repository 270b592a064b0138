// The grid's staggered entrances and fade-out-then-in on unscaled time, and the slider
// run-up with its threshold callbacks: delays, start offsets, alphas and call order.

#include "ui/widgets/UIModuleGridAnimation.h"

#include <string>
#include <vector>

#include "WidgetFixture.h"
#include "platform/Animator.h"
#include "platform/Audio.h"
#include "platform/AudioClip.h"
#include "platform/AudioSource.h"
#include "platform/CanvasGroup.h"
#include "platform/LayoutElement.h"
#include "platform/RectTransform.h"
#include "platform/Slider.h"
#include "platform/Time.h"
#include "platform/Transform.h"
#include "support/MainCanvas.h"
#include "ui/framework/BouncePosition.h"
#include "ui/framework/BounceUIAlpha.h"
#include "ui/framework/UIStatics.h"
#include "ui/widgets/UIModuleSliderAnimation.h"

namespace {

using GridStyle = UIModuleGridAnimation::Style;

// Cells sit 100 units apart, so a test can read a slide's offset straight off a cell's local x:
// cell 2 rests at 200. Step() advances 0.1 s frames; StepBy takes the frame length, for tests
// whose start times must fall on exact frame boundaries.
class GridAnimationTest : public WidgetTest {
 protected:
  // A grid of `count` children at x = 100 k; the listed ones inactive.
  UIModuleGridAnimation* Grid(int count, std::vector<int> inactive = {}) {
    GameObject* grid = GameObject::Create("Grid");
    (void)grid->AddComponent<RectTransform>();
    for (int k = 0; k < count; ++k) {
      GameObject* cell = GameObject::Create("Cell" + std::to_string(k), grid);
      (void)cell->AddComponent<RectTransform>();
      cell->transform().SetLocalPosition({100.0f * k, 0.0f, 0.0f});
    }
    // Cells are switched off before the animation component is added, so the component meets the
    // grid with its final mix of active and inactive children.
    for (int k : inactive) grid->GetChild(k)->SetActive(false);
    return grid->AddComponent<UIModuleGridAnimation>();
  }
  static GameObject* Cell(UIModuleGridAnimation& grid, int k) { return grid.gameObject().GetChild(k); }
  // The -1 lies outside the alpha range of 0 to 1, so a check can tell a cell hidden for its
  // entrance (0) from one the animation never touched.
  static float Alpha(GameObject* cell) {
    const CanvasGroup* group = cell->GetComponent<CanvasGroup>();
    return group ? group->alpha() : -1.0f;  // -1: never given a canvas group
  }
  void StepBy(float delta, int frames = 1) {
    for (int i = 0; i < frames; ++i) engine.Step(delta);
  }
};

TEST_F(GridAnimationTest, FortyChildrenInOrderAnimateTheFirstTwentyFive) {
  UIModuleGridAnimation* grid = Grid(40);
  grid->PlayTransitionIn(GridStyle::Alpha, true);
  // min(25 x 0.03, 0.2) = 0.2 s over n = 25: one child every 0.008 s.
  const std::vector<float> delays = grid->pendingDelays();
  ASSERT_EQ(delays.size(), 25u);
  for (std::size_t i = 0; i < delays.size(); ++i) EXPECT_NEAR(delays[i], 0.008f * i, 1e-6f) << i;
  for (int k = 0; k < 25; ++k) EXPECT_EQ(Alpha(Cell(*grid, k)), 0.0f) << k;
  for (int k = 25; k < 40; ++k) EXPECT_EQ(Alpha(Cell(*grid, k)), -1.0f) << "left exactly as it was: " << k;
  Step();  // 0.1 s: the starts at 0 to 0.096 s
  EXPECT_EQ(grid->playedCount(), 13);
  // The second frame reaches 0.2 s, past the last start at 24 x 0.008 = 0.192 s, so all 25 have
  // begun.
  Step();
  EXPECT_EQ(grid->playedCount(), 25);
  // Three seconds in short frames let the springs settle; the exact comparison with 1 then needs
  // them to end on the target itself, not merely near it.
  StepBy(1.0f / 60.0f, 180);
  for (int k = 0; k < 25; ++k) EXPECT_EQ(Alpha(Cell(*grid, k)), 1.0f) << "sprung to rest at full: " << k;

  // Inactive children count in n: ten children, two inactive, spaced 0.2 / 10.
  UIModuleGridAnimation* sparse = Grid(10, {1, 4});
  sparse->PlayTransitionIn(GridStyle::Alpha, true);
  const std::vector<float> spaced = sparse->pendingDelays();
  ASSERT_EQ(spaced.size(), 8u);
  // The index runs over the active children only, so inactive ones leave no gap in the starts,
  // which run from 0 to 0.14 s. They still count in the divisor: the spacing is 0.2 / 10 = 0.02 s,
  // not 0.2 / 8 = 0.025 s.
  for (std::size_t i = 0; i < spaced.size(); ++i) EXPECT_NEAR(spaced[i], 0.02f * i, 1e-6f) << i;
  EXPECT_EQ(sparse->animatedChildren()[1], Cell(*sparse, 2));
}

TEST_F(GridAnimationTest, EachStyleStartsFromItsOffsetScaleAndAlpha) {
  struct Case {
    GridStyle style;
    glm::vec3 even, odd;  // start offsets at even and odd list positions
    float scale;          // the child's scale as its entrance starts
    float alpha;
  };
  const glm::vec3 none(0.0f);
  for (const Case c :
       {Case{GridStyle::Alpha, none, none, 1.0f, 0.0f},
        Case{GridStyle::AlphaSlideFromFarLeft, {-50, 0, 0}, {-50, 0, 0}, 1.0f, 0.0f},
        Case{GridStyle::AlphaSlideFromFarRight, {180, 0, 0}, {180, 0, 0}, 1.0f, 0.0f},
        Case{GridStyle::AlphaSlideFromBottom, {0, -40, 0}, {0, -40, 0}, 1.0f, 0.0f},
        Case{GridStyle::AlphaSlideFromTopAndBottom, {0, 40, 0}, {0, -40, 0}, 1.0f, 0.0f},
        Case{GridStyle::AlphaSlideFromLeftAndRight, {20, 0, 0}, {-20, 0, 0}, 1.0f, 0.0f},
        Case{GridStyle::AlphaScale, none, none, 1.0f, 0.5f}, Case{GridStyle::Stamp, none, none, 1.8f, 0.0f}}) {
    // Child 1 is inactive: the alternation goes by position among the animated ones.
    UIModuleGridAnimation* grid = Grid(4, {1});
    // A total duration of 0 gives every child the same start, so the single step below begins them
    // all. The values read after it are the untouched start values, as a spring does not move in
    // the frame that starts it.
    grid->PlayTransitionIn(c.style, 0.0f, true);
    Step();
    const int style = static_cast<int>(c.style);
    for (int position = 0; position < 3; ++position) {
      // Maps list position to child index around the inactive child 1: positions 0, 1, 2 are
      // children 0, 2, 3. Child 2 therefore takes the odd offset although its index is even;
      // sliding from top and bottom it starts at (200, -40, 0), and child 3 at (300, 40, 0).
      const int k = position == 0 ? 0 : position + 1;
      GameObject* cell = Cell(*grid, k);
      EXPECT_EQ(cell->transform().localPosition(), glm::vec3(100.0f * k, 0, 0) + (position % 2 == 0 ? c.even : c.odd))
          << style << " child " << k;
      EXPECT_FLOAT_EQ(cell->transform().localScale().x, c.scale) << style;
      EXPECT_FLOAT_EQ(Alpha(cell), c.alpha) << style;
      ASSERT_NE(cell->GetComponent<BounceUIAlpha>(), nullptr) << style;
      // The spring's target, unlike the start alpha, is the same for every style: full opacity.
      EXPECT_FLOAT_EQ(cell->GetComponent<BounceUIAlpha>()->GetTarget().x, 1.0f) << style;
    }
    EXPECT_EQ(Cell(*grid, 1)->GetComponent<CanvasGroup>(), nullptr) << "the inactive child is left alone";
    Object::DestroyImmediate(&grid->gameObject());
  }
}

TEST_F(GridAnimationTest, NewEntranceSnapsRunningSpringsAndSkipsWhatItMustLeave) {
  UIModuleGridAnimation* grid = Grid(3);
  grid->PlayTransitionIn(GridStyle::AlphaSlideFromFarRight, 0.0f, true);
  Step();
  GameObject* cell = Cell(*grid, 2);
  ASSERT_TRUE(cell->GetComponent<BouncePosition>()->playing());
  // The cell's rest position is x = 200 and this style starts it 180 to the right, so it is still
  // off its place when the replay interrupts it.
  EXPECT_NE(cell->transform().localPosition().x, 200.0f);
  // The replay snaps the slide to rest at once and sets the new entrance up.
  Cell(*grid, 0)->AddComponent<LayoutElement>()->ignoreLayout = true;
  const UIModuleGridAnimation::IgnoreList ignore = {&Cell(*grid, 1)->transform()};
  grid->PlayTransitionIn(GridStyle::Alpha, true, &ignore);
  // Checked before any further step, so the snap has to happen inside PlayTransitionIn. Without it
  // the new entrance would take a half-finished slide as the cell's place.
  EXPECT_EQ(cell->transform().localPosition(), glm::vec3(200.0f, 0, 0));
  EXPECT_FALSE(cell->GetComponent<BouncePosition>()->enabled());
  EXPECT_EQ(grid->animatedChildren(), std::vector<GameObject*>{cell}) << "ignored and layout-ignoring left out";
  EXPECT_EQ(Alpha(cell), 0.0f);
  // A child destroyed before its start is skipped.
  Object::DestroyImmediate(cell);
  Step(3);
  // The count starts afresh with each entrance, and a destroyed child is not counted when its turn
  // comes.
  EXPECT_EQ(grid->playedCount(), 0);

  // The animator style: triggered and held at speed 0, released when its turn comes; a
  // child without an animator is left as it is.
  UIModuleGridAnimation* animated = Grid(2);
  auto* animator = Cell(*animated, 0)->AddComponent<Animator>();
  animated->PlayTransitionIn(GridStyle::Animator, 0.0f, true);
  // No frame has run yet: the hold at speed 0 is applied by the call itself, so the animator
  // cannot advance before its turn.
  EXPECT_EQ(animator->speed(), 0.0f);
  EXPECT_EQ(Alpha(Cell(*animated, 1)), -1.0f);
  Step();
  EXPECT_EQ(animator->speed(), 1.0f);
  // The child without an animator still takes its turn and is counted, though nothing on it
  // changes.
  EXPECT_EQ(animated->playedCount(), 2);
}

TEST_F(GridAnimationTest, TransitionOutFadesFromFullThenEntersCountingFromTheFadesEnd) {
  UIModuleGridAnimation* grid = Grid(4);
  grid->transitionOutDuration = 0.1875f;  // three frames of 1/16 s
  // An alpha other than 1 shows that the fade ignores the current value: the first frame gives
  // 2/3, not 0.4 x 2/3.
  Cell(*grid, 2)->AddComponent<CanvasGroup>()->SetAlpha(0.4f);
  std::vector<std::string> calls;
  grid->SetAboutToTransitionInCallback([&] { calls.push_back("in"); });
  grid->TransitionOutThenIn(GridStyle::Alpha, true);
  // min(4 x 0.03, 0.2) = 0.12 s over the 4 children.
  const std::vector<float> delays = grid->pendingDelays();
  ASSERT_EQ(delays.size(), 4u);
  EXPECT_NEAR(delays[3], 0.09f, 1e-6f);
  std::vector<float> alphas;
  // Three frames complete the fade and the fourth still starts no child. Entrance delays are
  // counted from there, so the fifth frame, at 0.0625 s, covers the starts at 0, 0.03 and 0.06 s
  // but not the one at 0.09 s.
  for (int frame = 0; frame < 4; ++frame) {
    StepBy(0.0625f);
    alphas.push_back(Alpha(Cell(*grid, 2)));
    EXPECT_EQ(grid->playedCount(), 0) << "no entrance while fading";
  }
  EXPECT_EQ(alphas, (std::vector<float>{2.0f / 3.0f, 1.0f / 3.0f, 0.0f, 0.0f}));
  EXPECT_EQ(calls, std::vector<std::string>{"in"});
  StepBy(0.0625f);
  EXPECT_EQ(grid->playedCount(), 3) << "starts at 0, 0.03 and 0.06 s after the fade";
  StepBy(0.0625f, 20);
  EXPECT_EQ(grid->playedCount(), 4);
  EXPECT_EQ(calls.size(), 1u) << "the callback runs once";
}

TEST_F(GridAnimationTest, EnablingReplaysTheDefaultAndTransitionOutFadesTheActiveChildren) {
  UIModuleGridAnimation* grid = Grid(3, {2});
  grid->playOnEnable = true;
  grid->defaultStyle = GridStyle::AlphaSlideFromLeft;
  // playOnEnable was set after the component was added, so the grid is switched off and on again
  // to trigger the replay.
  grid->gameObject().SetActive(false);
  grid->gameObject().SetActive(true);
  EXPECT_EQ(grid->lastStyle(), GridStyle::AlphaSlideFromLeft);
  EXPECT_EQ(grid->animatedChildren().size(), 2u);
  Step(40);
  EXPECT_EQ(Alpha(Cell(*grid, 0)), 1.0f);
  grid->PlayTransitionOut();
  // The list holds entrances only; a fade out empties it even while children are still fading.
  EXPECT_TRUE(grid->animatedChildren().empty());
  Step(5);
  EXPECT_EQ(Alpha(Cell(*grid, 0)), 0.0f) << "faded over 0.3 s";
  EXPECT_EQ(Alpha(Cell(*grid, 2)), -1.0f) << "the inactive child is left alone";
}

TEST_F(GridAnimationTest, EachStartingChildPlaysTheEntranceSound) {
  GameObject* canvas = CreateMainCanvas();
  (void)canvas->AddComponent<AudioSource>();
  UIStatics::ResetCanvas();
  auto sounds = std::make_shared<MenuSoundCollection>("Sounds");
  sounds->collections.push_back({MenuSoundCollection::Type::Confirmative, {std::make_shared<AudioClip>("tick", 0.1f)}});
  UIModuleGridAnimation* grid = Grid(5, {3});
  grid->menuSounds = sounds;
  grid->transitionInSound = MenuSoundCollection::Type::Confirmative;
  // The inactive child counts in the divisor here too: 0.3125 / 5 = 0.0625 s, which matches the
  // frame length used below.
  grid->PlayTransitionIn(GridStyle::Alpha, 0.3125f, true);  // starts 1/16 s apart
  Audio::ClearCalls();
  std::vector<int> perFrame;
  for (int frame = 0; frame < 4; ++frame) {
    StepBy(0.0625f);
    int n = 0;
    // Adds 1 for each matching call. The log is not cleared between frames, so each entry of
    // perFrame is a running total: the first frame covers the starts at 0 and 0.0625 s and gives
    // 2, and the fourth adds nothing to the 4 already played.
    for (const AudioCall& c : Audio::Calls()) n += c.call == "PlayOneShot" && c.detail == "tick";
    perFrame.push_back(n);
  }
  EXPECT_EQ(perFrame, (std::vector<int>{2, 3, 4, 4})) << "one a child as it starts, none for the inactive one";
  UIStatics::Clear();
}

TEST_F(GridAnimationTest, SliderRunsUpAndCallsEachThresholdItCrosses) {
  GameObject* bar = GameObject::Create("Bar");
  (void)bar->AddComponent<RectTransform>();
  Slider* slider = bar->AddComponent<Slider>();
  auto* run = bar->AddComponent<UIModuleSliderAnimation>();
  std::vector<std::string> hits;
  for (const float threshold : {0.0f, 0.25f, 0.45f, 0.25f, 0.9f})
    run->AddCallback(threshold, [&hits, threshold, slider] {
      hits.push_back(std::to_string(threshold).substr(0, 4) + "@" + std::to_string(slider->value()).substr(0, 4));
    });
  run->AnimateTo(0.45f);
  // The run needs five frames, 0.1, 0.2, 0.3, 0.4 and then 0.45, where it stops at the target
  // instead of overshooting to 0.5. The other three are slack, and 0.9 is never reached.
  Step(8);  // 0.1 s frames at 1 unit a second
  EXPECT_FALSE(run->animating());
  EXPECT_FLOAT_EQ(slider->value(), 0.45f);
  // Both callbacks of 0.25 fire, in the order added (the slider shows the previous
  // value while they run); the target's own threshold fires on the last step; 0 never.
  EXPECT_EQ(hits, (std::vector<std::string>{"0.25@0.20", "0.25@0.20", "0.45@0.40"}));

  // Only the record is cleared. The callbacks stay registered and fire again in later runs, as the
  // last check shows.
  hits.clear();
  run->AnimateTo(-1.0f);
  // Read before any step: a new run puts the slider back to 0 at once instead of continuing from
  // 0.45.
  EXPECT_FLOAT_EQ(slider->value(), 0.0f);
  Step();
  EXPECT_FALSE(run->animating()) << "a target below 0 is set on the first tick";
  // The run keeps the target as given, below the slider's 0, and crosses no threshold on the way
  // down.
  EXPECT_FLOAT_EQ(run->value(), -1.0f);
  EXPECT_TRUE(hits.empty());
  // Unscaled: the run-up plays in a paused game.
  Time::SetTimeScale(0.0f);
  run->AnimateTo(0.3f);
  Step(4);
  // The time scale is global, so it is restored before the checks; left at 0 it would carry over
  // into later tests.
  Time::SetTimeScale(1.0f);
  EXPECT_FLOAT_EQ(slider->value(), 0.3f);
  EXPECT_EQ(hits, (std::vector<std::string>{"0.25@0.20", "0.25@0.20"}));
}

}  // namespace
