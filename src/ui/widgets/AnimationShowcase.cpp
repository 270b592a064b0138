/*
 * Plays a timed demonstration of the animated widgets: carousel, reward grid, rolling number and
 * progress bar. PostInit sets the captions and starts Sequence, which calls Fill to populate the
 * widgets, then injects a drag and a tap on the carousel and finally replays the grid's
 * transition. Fill must come before the injected input, since the carousel has no entries from
 * this code until then. Parts are looked up by path, and those not found are skipped.
 */
#include "ui/widgets/AnimationShowcase.h"

#include <string>

#include "core/Localization.h"
#include "platform/ComponentRegistry.h"
#include "platform/EventSystem.h"
#include "platform/GameObject.h"
#include "platform/RawImage.h"
#include "platform/Template.h"
#include "platform/Text.h"
#include "platform/UITestDriver.h"
#include "ui/framework/BounceScale.h"
#include "ui/framework/UIRollingNumber.h"
#include "ui/widgets/ShowcaseSetup.h"
#include "ui/widgets/UIModuleBanner.h"
#include "ui/widgets/UIModuleGridAnimation.h"
#include "ui/widgets/UIModuleSliderAnimation.h"

namespace {

constexpr int kShowcaseBanners = 5;
// Compared with the tab number, which counts from 1, whereas the entry lookup in Sequence counts
// from 0.
constexpr int kShowcaseLockedTab = 3;
constexpr int kShowcaseCells = 16;
const char* const kShowcaseCellIcons[] = {"icon/res/Money_0",  "icon/res/Money_1",     "icon/res/Summon_0",
                                          "icon/res/Summon_1", "icon/res/FriendPoint", "icon/res/AccountExp"};
// Fractions of the bar at which Mark1, Mark2 and Mark3 bounce, in that order.
constexpr float kShowcaseMarks[] = {0.3f, 0.6f, 0.9f};

}  // namespace

void AnimationShowcase::Register() {
  auto r = ComponentRegistry::Register<AnimationShowcase>("AnimationShowcase");
  UISystem::AddProperties(r);
}

void AnimationShowcase::PostInit() {
  // The scene is loaded in place of the entrance (its managers beside it): the screen
  // opens the bundles and the art as the entrance does.
  ShowcaseSetup::OpenBundles(false);
  if (Text* title = gameObject().GetComponentAt<Text>("Title")) title->SetText(Localization::Get("dev_anim_title"));
  if (Text* power = gameObject().GetComponentAt<Text>("Power/Caption"))
    power->SetText(Localization::Get("dev_anim_power"));
  if (Text* progress = gameObject().GetComponentAt<Text>("Progress/Caption"))
    progress->SetText(Localization::Get("dev_anim_progress"));
  StartRoutine(Sequence());
}

void AnimationShowcase::Fill() {
  if (auto* banner = gameObject().GetComponentAt<UIModuleBanner>("Carousel/ScrollView/Content")) {
    for (int tab = 1; tab <= kShowcaseBanners; ++tab) {
      UIModuleBanner::Entry* entry = banner->AddChild(tab, "UI/Banner/Banner" + std::to_string(tab));
      if (!entry) break;
      entry->SetText(Localization::Get("dev_anim_banner_" + std::to_string(tab)));
      entry->SetLocked(tab == kShowcaseLockedTab);
    }
    banner->SelectIndex(1);
  }
  GameObject* cell = gameObject().Find("CellTemplate");
  if (auto* grid = gameObject().GetComponentAt<UIModuleGridAnimation>("RewardGrid"); grid && cell) {
    for (int i = 0; i < kShowcaseCells; ++i) {
      GameObject* entry = Instantiate(*cell, &grid->gameObject(), false);
      // A copy takes over the template's active state, so it is switched on explicitly in case the
      // template is kept hidden.
      entry->SetActive(true);
      if (auto* icon = entry->GetComponentAt<RawImage>("Icon"))
        icon->SetTexture(kShowcaseCellIcons[i % std::size(kShowcaseCellIcons)]);
    }
    // Started after the loop, so that all sixteen cells exist when the transition begins.
    grid->PlayTransitionIn(UIModuleGridAnimation::Style::AlphaSlideFromBottom, true);
  }
  if (GameObject* number = gameObject().Find("Power/Value"))
    number->GetOrAddComponent<UIRollingNumber>()->Roll(0, 12840, 1.5f, nullptr);
  if (auto* run = gameObject().GetComponentAt<UIModuleSliderAnimation>("Progress/Bar")) {
    for (int i = 0; i < static_cast<int>(std::size(kShowcaseMarks)); ++i) {
      // Held as a Ref because the callback runs later, when the mark may already be destroyed; Get
      // then gives null and the bounce is skipped.
      const Ref<GameObject> mark(gameObject().Find("Progress/Mark" + std::to_string(i + 1)));
      run->AddCallback(kShowcaseMarks[i], [mark] {
        if (GameObject* m = mark.Get()) BounceScale::Begin(*m, glm::vec3(1.0f), glm::vec3(12.0f, 12.0f, 0.0f));
      });
    }
    // Starts once the callbacks are in place. The end value lies beyond the last mark at 0.9, so
    // the run passes all three.
    run->AnimateTo(0.95f);
  }
}

Routine AnimationShowcase::Sequence() {
  co_await WaitSeconds(kFillAt);
  Fill();
  // The k...At constants are points on one timeline, so each wait is the difference between two of
  // them.
  co_await WaitSeconds(kDragAt - kFillAt);
  // A drag leftwards across the carousel, one move a frame, from the first entry past
  // the locked third one to the fourth; released there, the view glides onto it.
  GameObject* view = gameObject().Find("Carousel/ScrollView");
  glm::vec2 middle;
  if (view && UITestDriver::ScreenCenter(*view, middle)) {
    constexpr int kMoves = 24;
    // On a screen 1920 pixels wide the middle is 960 and a unit is 1 pixel. At 1280 wide it is 640
    // / 960, about 0.67, so the drag starts 300 pixels right of the centre and runs about 933
    // pixels left.
    const float unit = middle.x / 960.0f;  // screen pixels a canvas unit: the view is centred
    const glm::vec2 from = middle + glm::vec2(450.0f * unit, 0.0f);
    const glm::vec2 to = from - glm::vec2(1400.0f * unit, 0.0f);  // 0.7 of the 2000-unit range
    EventSystem::InjectPointer(EventSystem::PointerAction::Down, from);
    co_await NextFrame();
    for (int i = 1; i <= kMoves; ++i) {
      // The float cast keeps the fraction from being cut to 0 by integer division. Step 24 gives
      // exactly 1, so the last move lands on the release point.
      EventSystem::InjectPointer(EventSystem::PointerAction::Move, from + (to - from) * (float(i) / kMoves));
      co_await NextFrame();
    }
    EventSystem::InjectPointer(EventSystem::PointerAction::Up, to);
    // The drag itself took 25 frames, about 0.42 s at 60 frames a second; the 0.5 s taken off
    // allows for that and keeps the tap near its planned time.
    co_await WaitSeconds(kTapAt - kDragAt - 0.5f);
    // A tap on the last entry's picture, where it shows beside the current one.
    if (auto* banner = gameObject().GetComponentAt<UIModuleBanner>("Carousel/ScrollView/Content"))
      if (UIModuleBanner::Entry* last = banner->entry(kShowcaseBanners - 1); last && last->gameObject())
        if (GameObject* icon = last->gameObject()->Find("Icon")) {
          glm::vec2 at;
          // Taps 150 canvas units left of the picture's centre, scaled to pixels with the same
          // unit as the drag.
          if (UITestDriver::ScreenCenter(*icon, at)) UITestDriver::TapPoint({at.x - 150.0f * unit, at.y});
        }
  }
  // Reached without the drag and tap waits when the carousel view is not found, so the refill then
  // comes earlier.
  co_await WaitSeconds(kRefillAt - kTapAt);
  if (auto* grid = gameObject().GetComponentAt<UIModuleGridAnimation>("RewardGrid"))
    grid->TransitionOutThenIn(UIModuleGridAnimation::Style::Stamp, true);
}
