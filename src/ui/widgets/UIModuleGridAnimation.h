#pragma once
// UIModuleGridAnimation: a panel on a grid's object that makes the grid's direct
// children appear one after another when the owner refills it, each by a short
// spring-driven entrance (fade, slide, pop or stamp) or by its own animator. Screens
// call PlayTransitionIn after refilling; TransitionOutThenIn first fades the current
// entries out. Runs on unscaled time (a panel's Tick), so it plays in a paused game.
//
// Staggering: the whole stagger is min(animated × transitionInSecondPerObject,
// transitionInDurationCap) seconds; in order, child i starts at total / n × i (n the
// animated count, inactive children included), else at a random time within it; every
// start is put back by `delay`. At most maxAnimated children animate; skipped ones
// (beyond the limit, in the ignore list, inactive, or ignoring layout) stay as they are.
//
// A child animated by an alpha style without a canvas group gets one; by the Animator
// style without an animator it is left as it is.

#include <functional>
#include <vector>

#include <glm/vec3.hpp>

#include "platform/Ref.h"
#include "ui/framework/UIModule.h"

class Animator;
class CanvasGroup;
class GameObject;
class Transform;

class UIModuleGridAnimation : public UIModule {
 public:
  enum class Style {
    Alpha = 0,
    AlphaSlideFromLeft = 1,
    AlphaSlideFromFarLeft = 2,
    AlphaSlideFromRight = 3,
    AlphaSlideFromFarRight = 4,
    AlphaSlideFromTop = 5,
    AlphaSlideFromBottom = 6,
    AlphaSlideFromTopAndBottom = 7,
    AlphaSlideFromLeftAndRight = 8,
    AlphaScale = 9,
    Stamp = 10,
    Animator = 11,
  };
  using Callback = std::function<void()>;
  using IgnoreList = std::vector<Transform*>;

  static constexpr float stampScale = 1.8f;
  static constexpr float kTransitionOutFade = 0.3f;

  // ---- Settings (set by the template or scene) ------------------------------------------
  Style defaultStyle = Style::Alpha;
  bool defaultInOrder = false;
  bool playOnEnable = false;
  int maxAnimated = 25;
  float delay = 0.0f;
  float transitionInSecondPerObject = 0.03f;
  float transitionInDurationCap = 0.2f;
  float transitionOutDuration = 0.15f;
  MenuSoundCollection::Type transitionInSound = MenuSoundCollection::Type::Nothing;

  void PlayTransitionIn();
  void PlayTransitionIn(Style style, bool inOrder, const IgnoreList* ignore = nullptr);
  void PlayTransitionIn(Style style, float secondsPerObject, float durationCap, bool inOrder,
                        const IgnoreList* ignore = nullptr);
  void PlayTransitionIn(Style style, float total, bool inOrder, const IgnoreList* ignore = nullptr);
  void TransitionOutThenIn(Style style, bool inOrder, const IgnoreList* ignore = nullptr);
  void TransitionOutThenIn(Style style, float secondsPerObject, float durationCap, bool inOrder,
                           const IgnoreList* ignore = nullptr);
  void TransitionOutThenIn(Style style, float total, bool inOrder, const IgnoreList* ignore = nullptr);
  // Fades every active direct child with a canvas group to 0 over 0.3 s; drops the list.
  void PlayTransitionOut();
  // Run once when the next transition-out ends, before the entrance begins.
  void SetAboutToTransitionInCallback(Callback callback) { mCallback = std::move(callback); }

  // ---- Read-outs --------------------------------------------------------------------------
  // The style and order of the last transition set up.
  Style lastStyle() const { return mStyle; }
  bool lastInOrder() const { return mInOrder; }
  bool transitioningOut() const { return mTransitionOut; }
  // The start delays of the listed children, in list order (seconds left until each starts).
  std::vector<float> pendingDelays() const;
  // The listed children, in list order (null for destroyed ones).
  std::vector<GameObject*> animatedChildren() const;
  int playedCount() const;

  static void Register();

  void Init() override;
  void Tick(float deltaTime) override;

 protected:
  void OnEnable() override;

 private:
  struct AnimInstance {
    bool mPlayed = false;
    Ref<GameObject> mObject;
    Ref<::Animator> mAnimator;
    Ref<CanvasGroup> mCanvasGroup;
    float mOriginAlpha = 1.0f;
    glm::vec3 mOriginPosition{0.0f};
    float mTimer = 0.0f;
    Ref<GameObject> mEffect;
  };

  int ChildCount() const;
  // Whether the walk leaves this child as it is.
  static bool Skipped(GameObject& child, const IgnoreList* ignore);
  GameObject* BeginRun(Style style, bool inOrder, bool outThenIn);
  static void StopSprings(GameObject& child);
  // The record of one child, its delay set; the child prepared for the style.
  AnimInstance Prepare(GameObject& child, float delay, bool transitionOut);
  float StartDelay(float total, int count, int index, bool inOrder) const;
  void Enter(AnimInstance& record, int position);

  bool mInitialized = false;
  Ref<GameObject> mGridRoot;  // the panel's own object
  Style mStyle = Style::Alpha;
  bool mInOrder = false;
  float mFadeTimer = 0.0f;
  bool mTransitionOut = false;
  bool mTransitionInAfterTransitionOut = false;
  Callback mCallback;
  std::vector<AnimInstance> mList;
};
