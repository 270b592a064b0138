/*
 * Staggers the entrance of a grid object's children. A start call sets the run's state, then walks
 * the children, stops their springs, prepares each for the style and records it in mList with its
 * own delay. Tick does the rest: while a fade-out runs it only lowers the recorded canvas groups,
 * and afterwards it counts the delays down and calls Enter on a record when its time is up. Enter
 * hands the child to the bounce springs or to its animator. The records hold references, since a
 * child may be destroyed in the middle of a run.
 */
#include "ui/widgets/UIModuleGridAnimation.h"

#include <algorithm>

#include "platform/Animator.h"
#include "platform/CanvasGroup.h"
#include "platform/ComponentRegistry.h"
#include "platform/GameObject.h"
#include "platform/LayoutElement.h"
#include "platform/Log.h"
#include "platform/Random.h"
#include "platform/Transform.h"
#include "ui/framework/BouncePosition.h"
#include "ui/framework/BounceScale.h"
#include "ui/framework/BounceUIAlpha.h"
#include "ui/framework/Tweeners.h"

namespace {

using GridStyle = UIModuleGridAnimation::Style;

// One style's entrance: the alpha spring, the slide's start offset (even and odd list
// positions) with its position spring, and the scale treatment.
struct GridEntrance {
  float alphaStrength, alphaTightness;
  glm::vec3 offsetEven, offsetOdd;
  float positionStrength, positionTightness;  // 0: no slide
};

// One more than the last Style value. Enter and the defaultStyle setter refuse numbers from here
// up, so a new style must raise it.
constexpr int kGridStyleCount = 12;

// The offset is added to the child's resting position and the position spring brings it back. With
// AlphaSlideFromLeftAndRight, list positions 0 and 2 start at x +20 and position 1 at x -20. The
// scale springs of AlphaScale and Stamp are tuned in Enter, not here.
GridEntrance EntranceOf(GridStyle style) {
  const glm::vec3 none(0.0f);
  switch (style) {
    case GridStyle::Alpha:
      return {60, 10, none, none, 0, 0};
    case GridStyle::AlphaSlideFromLeft:
      return {60, 12, {-20, 0, 0}, {-20, 0, 0}, 100, 20};
    case GridStyle::AlphaSlideFromFarLeft:
      return {100, 20, {-50, 0, 0}, {-50, 0, 0}, 350, 30};
    case GridStyle::AlphaSlideFromRight:
      return {60, 12, {20, 0, 0}, {20, 0, 0}, 100, 20};
    case GridStyle::AlphaSlideFromFarRight:
      return {100, 20, {180, 0, 0}, {180, 0, 0}, 350, 30};
    case GridStyle::AlphaSlideFromTop:
      return {60, 12, {0, 40, 0}, {0, 40, 0}, 300, 28};
    case GridStyle::AlphaSlideFromBottom:
      return {60, 12, {0, -40, 0}, {0, -40, 0}, 300, 28};
    case GridStyle::AlphaSlideFromTopAndBottom:
      return {60, 12, {0, 40, 0}, {0, -40, 0}, 300, 28};
    case GridStyle::AlphaSlideFromLeftAndRight:
      return {60, 12, {20, 0, 0}, {-20, 0, 0}, 200, 25};
    case GridStyle::AlphaScale:
      return {1080, 50, none, none, 0, 0};
    case GridStyle::Stamp:
      return {60, 10, none, none, 0, 0};
    case GridStyle::Animator:
      break;
  }
  // Reached for Animator and for values outside the enum. Enter returns before asking for either,
  // so these zeros are not handed to a spring.
  return {0, 0, none, none, 0, 0};
}

template <class Spring>
void GridSnapSpring(GameObject& child) {
  // Only a spring that is already there is touched; it stays on the child, disabled.
  if (Spring* spring = child.GetComponent<Spring>()) {
    spring->End(true);
    spring->SetEnabled(false);
  }
}

template <class Spring>
void GridTune(Spring* spring, float strength, float tightness) {
  if (!spring) return;
  spring->SetStrength(strength);
  spring->SetTightness(tightness);
}

}  // namespace

void UIModuleGridAnimation::Init() {
  // The start calls come through here as well as OnEnable, so a screen may start a run before the
  // panel is first enabled.
  if (mInitialized) return;
  mInitialized = true;
  mGridRoot = Ref<GameObject>(&gameObject());
}

void UIModuleGridAnimation::OnEnable() {
  Init();
  if (playOnEnable) PlayTransitionIn();
}

int UIModuleGridAnimation::ChildCount() const {
  const GameObject* root = mGridRoot.Get();
  return root ? root->childCount() : 0;
}

// The ignore list is matched by the address of the child's transform. A skipped child gets no
// record, so neither Tick's fade nor Enter reaches it.
bool UIModuleGridAnimation::Skipped(GameObject& child, const IgnoreList* ignore) {
  if (ignore && std::find(ignore->begin(), ignore->end(), &child.transform()) != ignore->end()) return true;
  return !child.activeSelf() || LayoutElement::Ignores(child);
}

// Must run before Prepare, which takes the child's current position as its resting one: a slide
// still under way would go on moving the child after that reading.
void UIModuleGridAnimation::StopSprings(GameObject& child) {
  GridSnapSpring<BounceUIAlpha>(child);
  GridSnapSpring<BouncePosition>(child);
  GridSnapSpring<BounceScale>(child);
}

// In order, 10 children with a total of 0.2 s start 0.02 s apart, so index 3 starts at 0.06 s plus
// delay. A count of 0 is kept out of the division, and a negative total is raised to 0 for the
// random range.
float UIModuleGridAnimation::StartDelay(float total, int count, int index, bool inOrder) const {
  const float start = inOrder ? (count > 0 ? total / static_cast<float>(count) * static_cast<float>(index) : 0.0f)
                              : Random::Range(0.0f, std::max(total, 0.0f));
  return start + delay;
}

UIModuleGridAnimation::AnimInstance UIModuleGridAnimation::Prepare(GameObject& child, float startDelay,
                                                                   bool transitionOut) {
  AnimInstance record;
  record.mObject = Ref<GameObject>(&child);
  record.mTimer = startDelay;
  record.mEffect = Ref<GameObject>(child.Find("Effect"));
  if (mStyle == Style::Animator) {
    if (::Animator* animator = child.GetComponent<::Animator>()) {
      // The trigger is set now, but speed 0 holds the animator until Enter gives it speed 1 at the
      // child's start time.
      animator->SetTrigger(transitionOut ? "TransitionOut" : "TransitionIn");
      animator->SetSpeed(0.0f);
      record.mAnimator = Ref<::Animator>(animator);
    }
  } else {
    CanvasGroup* group = child.GetOrAddComponent<CanvasGroup>();
    record.mCanvasGroup = Ref<CanvasGroup>(group);
    // The entrance aims at full opacity whatever alpha the group has now, as an interrupted run
    // may have left it part way.
    record.mOriginAlpha = 1.0f;
    record.mOriginPosition = child.transform().localPosition();
    // For an entrance the child is hidden while it waits for its turn; for a fade-out its alpha is
    // left for Tick to lower.
    if (transitionOut) {
      if (BounceUIAlpha* spring = child.GetComponent<BounceUIAlpha>()) spring->SetEnabled(false);
    } else {
      group->SetAlpha(0.0f);
    }
  }
  if (GameObject* effect = record.mEffect.Get()) effect->SetActive(false);
  return record;
}

void UIModuleGridAnimation::PlayTransitionIn() { PlayTransitionIn(defaultStyle, defaultInOrder, nullptr); }

// Starts a run of the style: forgets the previous one and, for a fade-out-then-in, arms
// the fade timer. The grid root, or null when it is gone.
GameObject* UIModuleGridAnimation::BeginRun(Style style, bool inOrder, bool outThenIn) {
  // A plain entrance started during a fade-out ends that fade, as both flags become false.
  // mCallback is left alone and waits for the next fade that runs to its end.
  Init();
  mStyle = style;
  mInOrder = inOrder;
  mList.clear();
  mTransitionOut = outThenIn;
  mTransitionInAfterTransitionOut = outThenIn;
  if (outThenIn) mFadeTimer = transitionOutDuration;
  return mGridRoot.Get();
}

void UIModuleGridAnimation::PlayTransitionIn(Style style, bool inOrder, const IgnoreList* ignore) {
  PlayTransitionIn(style, transitionInSecondPerObject, transitionInDurationCap, inOrder, ignore);
}

void UIModuleGridAnimation::PlayTransitionIn(Style style, float secondsPerObject, float durationCap, bool inOrder,
                                             const IgnoreList* ignore) {
  Init();
  // With the default settings 4 children give min(4 × 0.03, 0.2) = 0.12 s, while 10 children reach
  // the cap of 0.2 s. A negative maxAnimated counts as 0.
  const int n = std::max(0, std::min(ChildCount(), maxAnimated));
  PlayTransitionIn(style, std::min(static_cast<float>(n) * secondsPerObject, durationCap), inOrder, ignore);
}

void UIModuleGridAnimation::PlayTransitionIn(Style style, float total, bool inOrder, const IgnoreList* ignore) {
  GameObject* root = BeginRun(style, inOrder, false);
  if (!root) return;
  GameObject& grid = *root;
  const int n = std::max(0, std::min(grid.childCount(), maxAnimated));
  int i = 0;
  for (int c = 0; c < grid.childCount(); ++c) {
    GameObject* child = grid.GetChild(c);
    // c walks all children, i counts the listed ones, so a skipped child uses up neither the limit
    // nor a start index.
    if (!child || !child->IsAlive() || i >= maxAnimated || Skipped(*child, ignore)) continue;
    StopSprings(*child);
    mList.push_back(Prepare(*child, StartDelay(total, n, i, inOrder), false));
    ++i;
  }
}

void UIModuleGridAnimation::TransitionOutThenIn(Style style, bool inOrder, const IgnoreList* ignore) {
  TransitionOutThenIn(style, transitionInSecondPerObject, transitionInDurationCap, inOrder, ignore);
}

void UIModuleGridAnimation::TransitionOutThenIn(Style style, float secondsPerObject, float durationCap, bool inOrder,
                                                const IgnoreList* ignore) {
  Init();
  TransitionOutThenIn(style, std::min(static_cast<float>(ChildCount()) * secondsPerObject, durationCap), inOrder,
                      ignore);
}

void UIModuleGridAnimation::TransitionOutThenIn(Style style, float total, bool inOrder, const IgnoreList* ignore) {
  GameObject* root = BeginRun(style, inOrder, true);
  if (!root) return;
  GameObject& grid = *root;
  // The divisor is the whole child count. With a total of 0.2 s, 10 children and 5 of them listed,
  // the last in-order start is at 0.08 s.
  const int count = grid.childCount();
  int a = 0;
  for (int c = 0; c < count; ++c) {
    GameObject* child = grid.GetChild(c);
    if (!child || !child->IsAlive() || Skipped(*child, ignore)) continue;
    StopSprings(*child);
    // These delays stand still during the fade; Tick begins to count them down in the call after
    // the one that ends it.
    mList.push_back(Prepare(*child, StartDelay(total, count, a, inOrder), true));
    ++a;
  }
}

// Works apart from Tick: with the list empty and both flags off, the tweens alone move the alpha
// and no entrance follows.
void UIModuleGridAnimation::PlayTransitionOut() {
  Init();
  mList.clear();
  mTransitionOut = false;
  mTransitionInAfterTransitionOut = false;
  GameObject* root = mGridRoot.Get();
  if (!root) return;
  GameObject& grid = *root;
  for (int c = 0; c < grid.childCount(); ++c) {
    GameObject* child = grid.GetChild(c);
    if (!child || !child->activeSelf()) continue;
    if (CanvasGroup* group = child->GetComponent<CanvasGroup>())
      Tweeners::TweenAlpha(*group, 0.0f, kTransitionOutFade, 0.0f);
  }
}

void UIModuleGridAnimation::Tick(float deltaTime) {
  if (mTransitionOut) {
    mFadeTimer -= deltaTime;
    // The timer must fall below zero, so a transitionOutDuration of 0 ends on the first Tick with
    // a positive deltaTime.
    if (mFadeTimer < 0.0f) {
      mTransitionOut = false;
      if (mTransitionInAfterTransitionOut) {
        mTransitionInAfterTransitionOut = false;
        // The callback may start another transition: take it first.
        Callback callback = std::move(mCallback);
        // A moved-from std::function is left in an unspecified state; clearing it makes the
        // callback run for one fade only.
        mCallback = nullptr;
        if (callback) callback();
      } else {
        mList.clear();
      }
    }
    if (mStyle != Style::Animator) {
      // With a duration of 0.15 s and 0.05 s left, the groups stand at a third of their origin
      // alpha. The clamp turns the negative timer of the last step into 0. The callback has
      // already run by then, so this works on whatever list and timer it left.
      const float fraction =
          transitionOutDuration > 0.0f ? std::clamp(mFadeTimer / transitionOutDuration, 0.0f, 1.0f) : 0.0f;
      for (AnimInstance& record : mList)
        if (CanvasGroup* group = record.mCanvasGroup.Get()) group->SetAlpha(fraction * record.mOriginAlpha);
    }
    return;
  }
  // Entering a child may run code (sounds, springs' callbacks) that restarts the grid:
  // walk by index and stop when the list was rebuilt.
  for (std::size_t k = 0; k < mList.size(); ++k) {
    AnimInstance& record = mList[k];
    // A destroyed child is passed over and never counts as played.
    if (record.mPlayed || !record.mObject) continue;
    record.mTimer -= deltaTime;
    if (record.mTimer > 0.0f) continue;
    // Marked before Enter, so code that runs from there already finds this child in playedCount.
    record.mPlayed = true;
    const std::size_t size = mList.size();
    // The place in the list, not the sibling index, decides between the even and the odd offset.
    Enter(record, static_cast<int>(k));
    if (mList.size() != size || mTransitionOut) return;
  }
}

void UIModuleGridAnimation::Enter(AnimInstance& record, int position) {
  GameObject* child = record.mObject.Get();
  if (!child) return;
  if (GameObject* effect = record.mEffect.Get()) effect->SetActive(true);
  // Played for each child as it starts, not once for the run.
  if (transitionInSound != MenuSoundCollection::Type::Nothing) PlayMenuSound(menuSounds.get(), transitionInSound, 1.0f);
  const int styleValue = static_cast<int>(mStyle);
  if (styleValue < 0 || styleValue >= kGridStyleCount) return;  // an unknown style starts nothing
  if (mStyle == Style::Animator) {
    if (::Animator* animator = record.mAnimator.Get()) animator->SetSpeed(1.0f);
    return;
  }
  CanvasGroup* group = record.mCanvasGroup.Get();
  // AlphaScale starts half visible, at 0.5, and Stamp from 0; both are set before the alpha spring
  // begins.
  if (mStyle == Style::AlphaScale && group) group->SetAlpha(record.mOriginAlpha * 0.5f);
  if (mStyle == Style::Stamp && group) group->SetAlpha(0.0f);
  const GridEntrance entrance = EntranceOf(mStyle);
  GridTune(BounceUIAlpha::Begin(*child, record.mOriginAlpha, 0.0f), entrance.alphaStrength, entrance.alphaTightness);
  if (entrance.positionStrength > 0.0f) {
    const glm::vec3 offset = position % 2 == 0 ? entrance.offsetEven : entrance.offsetOdd;
    // The child is displaced only at its own start; until then it sits at its resting position,
    // which is also the spring's target.
    child->transform().SetLocalPosition(record.mOriginPosition + offset);
    GridTune(BouncePosition::Begin(*child, record.mOriginPosition, glm::vec3(0.0f)), entrance.positionStrength,
             entrance.positionTightness);
  }
  if (mStyle == Style::AlphaScale)
    GridTune(BounceScale::Begin(*child, glm::vec3(1.0f), glm::vec3(10.0f)), 1080.0f, 45.0f);
  if (mStyle == Style::Stamp) {
    // Stamp shrinks from 1.8 to 1. A child's earlier scale is not recorded, so both scale styles
    // aim at 1.
    child->transform().SetLocalScale(glm::vec3(stampScale));
    GridTune(BounceScale::Begin(*child, glm::vec3(1.0f), glm::vec3(0.0f)), 700.0f, 44.0f);
  }
}

// A child that has started keeps the zero or negative remainder it started with.
std::vector<float> UIModuleGridAnimation::pendingDelays() const {
  std::vector<float> out;
  out.reserve(mList.size());
  for (const AnimInstance& record : mList) out.push_back(record.mTimer);
  return out;
}

std::vector<GameObject*> UIModuleGridAnimation::animatedChildren() const {
  std::vector<GameObject*> out;
  out.reserve(mList.size());
  for (const AnimInstance& record : mList) out.push_back(record.mObject.Get());
  return out;
}

int UIModuleGridAnimation::playedCount() const {
  return static_cast<int>(std::count_if(mList.begin(), mList.end(), [](const AnimInstance& r) { return r.mPlayed; }));
}

void UIModuleGridAnimation::Register() {
  using G = UIModuleGridAnimation;
  auto r = ComponentRegistry::Register<G>("UIModuleGridAnimation");
  UIModule::AddProperties(r)
      .Property<int>(
          "defaultStyle",
          [](G& g, const int& v) {
            // Values 0 to 11 pass; -1 or 12 is logged and the former style stays.
            if (v < 0 || v >= kGridStyleCount) return Log::Warning("UIModuleGridAnimation: unknown style {0}, kept", v);
            g.defaultStyle = static_cast<Style>(v);
          },
          [](const G& g) { return static_cast<int>(g.defaultStyle); })
      .Property("defaultInOrder", &G::defaultInOrder)
      .Property("playOnEnable", &G::playOnEnable)
      .Property("maxAnimated", &G::maxAnimated)
      .Property("delay", &G::delay)
      .Property("transitionInSecondPerObject", &G::transitionInSecondPerObject)
      .Property("transitionInDurationCap", &G::transitionInDurationCap)
      .Property("transitionOutDuration", &G::transitionOutDuration)
      .Property<int>(
          "transitionInSound", [](G& g, const int& v) { SetSoundType(g.transitionInSound, v); },
          [](const G& g) { return static_cast<int>(g.transitionInSound); });
}
