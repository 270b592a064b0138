/*
 * Records a button's rest scale, position and colours once, then works out each animation and
 * restyle from those records, so repeated presses or toggles never add up. Pressing, releasing and
 * changing interactivity run the set-up first if it has not happened yet. mPressed pairs a press
 * with its end: Release ends it with animation, sound and effect, while OnDisable ends it
 * silently. The press scale comes from the size of the whole active rectangle tree and is measured
 * again after an entry spring has had time to settle.
 */
#include "ui/framework/ButtonPresentation.h"

#include <algorithm>

#include "platform/AudioSource.h"
#include "platform/Button.h"
#include "platform/GameObject.h"
#include "platform/Graphic.h"
#include "platform/Log.h"
#include "platform/Material.h"
#include "platform/RectTransform.h"
#include "platform/Time.h"
#include "ui/framework/BouncePosition.h"
#include "ui/framework/BounceScale.h"
#include "ui/framework/GrayoutHelper.h"
#include "ui/framework/Tweeners.h"
#include "ui/framework/UIStatics.h"

namespace {

// A rest scale above this is taken to be an entry spring's overshoot.
constexpr float kBouncerScaleThreshold = 1.05f;
// How long FixForBouncerScale waits before it takes the scale a second time.
constexpr float kBouncerSettleSeconds = 0.4f;
constexpr float kGlowInSeconds = 0.05f;
constexpr float kGlowOutSeconds = 0.2f;
// Longer than the fade-in (0.12 s against 0.05 s), so the fade-out of a very short tap does not
// start before the fade-in's time is over.
constexpr float kGlowOutDelay = 0.12f;
// A release sounds only when the press lasted longer than this (unscaled seconds).
constexpr float kReleaseSoundMinSeconds = 0.2f;

// Add accepts two opposite corners in any order, because a negative scale swaps them. The box can
// only grow, so it has to start from a real rectangle and not from zeros.
struct Bounds {
  glm::vec2 lo;
  glm::vec2 hi;
  void Add(glm::vec2 a, glm::vec2 b) {
    lo = glm::min(lo, glm::min(a, b));
    hi = glm::max(hi, glm::max(a, b));
  }
};

// Grows the bounds by every active rectangle below parent, placed in the root's own
// space: offset and scale take the parent's space into the root's.
void AddChildRects(const RectTransform& parent, glm::vec2 offset, glm::vec2 scale, Bounds& bounds) {
  const GameObject& object = parent.gameObject();
  const UIRect pr = parent.rect();
  for (int i = 0; i < object.childCount(); ++i) {
    GameObject* child = object.GetChild(i);
    // Skipping a child skips its whole subtree too, so nothing below a hidden object counts
    // towards the size.
    if (!child || !child->IsAlive() || !child->activeSelf()) continue;
    const RectTransform* rt = child->GetComponent<RectTransform>();
    if (!rt) continue;
    // Anchors are fractions of the parent's rectangle. For a parent from -50 to 50 in x, both
    // anchors at 0.5 give 0; with an anchored position of 60 the child's pivot lands at 60. A
    // child rectangle from -10 to 10 then covers 50 to 70, and the bounds widen from 100 to 120.
    const glm::vec2 aMin = pr.min() + rt->anchorMin() * pr.size();
    const glm::vec2 aMax = pr.min() + rt->anchorMax() * pr.size();
    const glm::vec2 pivot = offset + scale * (aMin + (aMax - aMin) * rt->pivot() + rt->anchoredPosition());
    // Scales multiply on the way down, so a child at 0.5 inside a child at 0.5 counts at a quarter
    // of its size.
    const glm::vec2 childScale = scale * glm::vec2(child->transform().localScale());
    const UIRect r = rt->rect();
    bounds.Add(pivot + childScale * r.min(), pivot + childScale * r.max());
    AddChildRects(*rt, pivot, childScale, bounds);
  }
}

// The size of the rectangle together with its active descendants, in its own space
// (its own scale left out).
glm::vec2 RectTreeSize(const RectTransform& root) {
  const UIRect r = root.rect();
  Bounds bounds{glm::min(r.min(), r.max()), glm::max(r.min(), r.max())};
  AddChildRects(root, glm::vec2(0.0f), glm::vec2(1.0f), bounds);
  return bounds.hi - bounds.lo;
}

}  // namespace

void ButtonPresentation::Awake() {
  // Take over the state the button was created with.
  if (Button* button = gameObject().GetComponent<Button>(); button && !button->interactable()) SetInteractable(false);
}

void ButtonPresentation::Start() {
  if (!mInitialized) Initialize();
}

// Before set-up there are no rest values to spring back to, so nothing plays. Glow has no
// animation on enabling.
void ButtonPresentation::OnEnable() {
  if (!mInitialized || !playAnimOnEnableChanged) return;
  RectTransform* target = mAnimationTarget.Get();
  if (!target) return;
  if (anim == AnimationType::Scale) BounceScale::Begin(target->gameObject(), mOriginalScale, glm::vec3(0.0f));
  else if (anim == AnimationType::Duck) BouncePosition::Begin(target->gameObject(), mOriginalPos, glm::vec3(0.0f));
}

void ButtonPresentation::OnDisable() {
  // A button hidden while held never hears the pointer's release: put it back at rest
  // without the release sound, so it does not come back pressed or glowing.
  if (!mPressed) return;
  mPressed = false;
  RectTransform* target = mAnimationTarget.Get();
  if (anim == AnimationType::Scale && target) {
    // The spring is ended before the rest scale is written, so that it does not go on moving the
    // scale afterwards.
    if (BounceScale* spring = target->gameObject().GetComponent<BounceScale>()) spring->End(false);
    target->transform().SetLocalScale(mOriginalScale);
  } else if (anim == AnimationType::Duck && target) {
    if (BouncePosition* spring = target->gameObject().GetComponent<BouncePosition>()) spring->End(false);
    target->transform().SetLocalPosition(mOriginalPos);
  } else if (anim == AnimationType::Glow) {
    if (Graphic* glow = mGlowImage.Get()) {
      // Routines on the glow stop first; a fade still running could write the alpha again after it
      // is set to zero.
      glow->StopAllRoutines();
      glow->SetColor(glm::vec4(glm::vec3(glow->color()), 0.0f));
    }
  }
}

void ButtonPresentation::Initialize() {
  if (mInitialized) return;
  mInitialized = true;

  Graphic* target = targetGraphic.Get();
  mAnimationTarget = target ? target->rectTransform() : gameObject().GetComponent<RectTransform>();
  if (RectTransform* rt = mAnimationTarget.Get()) {
    mOriginalScale = rt->transform().localScale();
    // A scale of 1.2 is doubted and measured again later, while 1.0 is kept. The wait is a routine
    // on this object, so it is started only while the object is active in the hierarchy.
    if (mOriginalScale.x > kBouncerScaleThreshold && gameObject().activeInHierarchy())
      StartRoutine(FixForBouncerScale());
    // Computed now even when a second measurement is due, so a press during the wait already has a
    // scale to go to.
    ComputePressScale();
    mOriginalPos = rt->transform().localPosition();
    mPressPos = mOriginalPos + glm::vec3(0.0f, -duckOffset, 0.0f);
  } else {
    Log::Warning("ButtonPresentation on {0}: no rectangle to animate", gameObject().Path());
  }

  // The glow's alpha belongs to the press animation, so it is kept out of the labels
  // that the disabled look restyles (a disabled button would otherwise glow).
  GameObject* glowObject = gameObject().Find("Glow");
  Graphic* glow = glowObject ? glowObject->GetComponent<Graphic>() : nullptr;

  // Falls back to the graphic on the button's own object. With neither, no colours are recorded
  // and the dimmed look has nothing to change.
  Graphic* root = target ? target : gameObject().GetComponent<Graphic>();
  mRootImage = root;
  if (root) {
    mRootImageColor = root->color();
    mGrayoutable = root;
    for (Graphic* g : root->gameObject().GetComponentsInChildren<Graphic>(true)) {
      if (g == glow) continue;
      // mLabels and mLabelColors are filled in step: SetInteractable pairs them by index, so an
      // entry added to one needs its partner in the other.
      mLabels.emplace_back(g);
      mLabelColors.push_back(g->color());
    }
  }

  if (glow) {
    mGlowImage = glow;
    glow->SetColor(glm::vec4(glm::vec3(glow->color()), 0.0f));
  }
  mEffect = gameObject().Find("Effect");
  if (GameObject* maskObject = gameObject().Find("Mask")) {
    if (RectTransform* mask = maskObject->GetComponent<RectTransform>()) {
      mMask = mask;
      // Hidden here whatever the state. SetInteractable runs the set-up before it shows the mask,
      // and the reverse order would hide it again.
      maskObject->SetActive(false);
    }
  }
}

void ButtonPresentation::ComputePressScale() {
  // Starts from the rest scale, so each early return below leaves a press that does not enlarge.
  mPressScale = mOriginalScale;
  RectTransform* rt = mAnimationTarget.Get();
  if (!rt) return;
  const glm::vec2 size = RectTreeSize(*rt);
  // The longer side grows by the offset: the smaller of the two ratios. A side of no
  // length has no ratio; with neither the press does not enlarge.
  float factor = 0.0f;
  for (float s : {size.x, size.y})
    if (s > 0.0f) {
      // For 200 by 100 and an offset of 20 the ratios are 1.1 and 1.2. The smaller, 1.1, adds 20
      // to the long side and 10 to the short one; 1.2 would add 40 to the long side. A factor of 0
      // means no ratio has been found yet.
      const float f = (s + scaleAnimationPixelOffset) / s;
      factor = factor > 0.0f ? std::min(factor, f) : f;
    }
  if (factor <= 0.0f) {
    Log::Warning("ButtonPresentation on {0}: rectangle has no size, press keeps the scale", gameObject().Path());
    return;
  }
  mPressScale = mOriginalScale * factor;
}

Routine ButtonPresentation::FixForBouncerScale() {
  if (!gameObject().GetComponent<BounceScale>()) co_return;
  co_await WaitSeconds(kBouncerSettleSeconds);
  // The reference is resolved again after the wait, since the rectangle may have been destroyed
  // meanwhile.
  if (RectTransform* rt = mAnimationTarget.Get()) {
    mOriginalScale = rt->transform().localScale();
    ComputePressScale();
  }
}

void ButtonPresentation::SetInteractable(bool interactable) {
  if (interactable == mInteractable) return;
  // Has to come before any restyling, which reads the colours, mask and glow that set-up records.
  if (!mInitialized) Initialize();
  mInteractable = interactable;
  if (!interactable && mPressed) Release();
  // The state is already stored at this point, so a button without a disabled look still refuses
  // presses.
  if (!differenceInInteractability) return;

  switch (inactiveStyle) {
    case InactiveStyle::Dim:
    case InactiveStyle::Grayout: {
      if (Graphic* root = mRootImage.Get()) {
        // Starts from the recorded colour, not the current one. A red of 1.0 becomes 0.7 when
        // disabled and exactly 1.0 again when enabled; alpha is kept.
        glm::vec4 c = mRootImageColor;
        if (!interactable) c = glm::vec4(glm::vec3(c) * disableRootImageColorMultiplier, c.w);
        root->SetColor(c);
      }
      for (size_t i = 0; i < mLabels.size(); ++i) {
        Graphic* label = mLabels[i].Get();
        // The root is in mLabels as well. Without this check its recorded colour would overwrite
        // the dimmed one just set.
        if (!label || label == mRootImage.Get()) continue;
        glm::vec4 c = mLabelColors[i];
        if (!interactable) c.w *= disableLabelAlphaMultiplier;
        label->SetColor(c);
      }
      // Grayout puts a material on the root graphic on top of the dimmed colours. Enabling
      // restores the graphic's default material, not one assigned to it earlier.
      if (inactiveStyle == InactiveStyle::Grayout)
        if (Graphic* g = mGrayoutable.Get())
          g->SetMaterial(interactable ? g->defaultMaterial()
                                      : (inactiveMaterial ? inactiveMaterial : GrayoutHelper::GryaMaterial()));
      break;
    }
    case InactiveStyle::Mask:
      if (RectTransform* mask = mMask.Get()) mask->gameObject().SetActive(!interactable);
      break;
    case InactiveStyle::Nothing:
      break;
  }
}

void ButtonPresentation::OnPointerDown(PointerEventData&) {
  if (mInteractable) Press();
}

void ButtonPresentation::OnPointerUp(PointerEventData&) {
  // Tests mPressed, not mInteractable: when disabling has already released the button, the
  // pointer's later release must not play everything twice.
  if (mPressed) Release();
}

void ButtonPresentation::Press() {
  if (!mInitialized) Initialize();
  mPressed = true;
  // Unscaled, so slowing or stopping game time does not change how long a press counts as held.
  mPressTime = Time::unscaledTime();
  RectTransform* target = mAnimationTarget.Get();
  switch (anim) {
    case AnimationType::Scale:
      if (target) BounceScale::Begin(target->gameObject(), mPressScale, glm::vec3(0.0f));
      break;
    case AnimationType::Duck:
      if (target) BouncePosition::Begin(target->gameObject(), mPressPos, glm::vec3(0.0f));
      break;
    case AnimationType::Glow:
      if (Graphic* glow = mGlowImage.Get()) Tweeners::TweenAlpha(*glow, 1.0f, kGlowInSeconds, 0.0f);
      break;
  }
  PlaySound(pointerDownSound, pointerDownSoundVol);
}

// Does not check mPressed itself; both callers do so first.
void ButtonPresentation::Release() {
  if (!mInitialized) Initialize();
  mPressed = false;
  RectTransform* target = mAnimationTarget.Get();
  switch (anim) {
    case AnimationType::Scale:
      if (target) BounceScale::Begin(target->gameObject(), mOriginalScale, glm::vec3(0.0f));
      break;
    case AnimationType::Duck:
      if (target) BouncePosition::Begin(target->gameObject(), mOriginalPos, glm::vec3(0.0f));
      break;
    case AnimationType::Glow:
      if (Graphic* glow = mGlowImage.Get()) Tweeners::TweenAlpha(*glow, 0.0f, kGlowOutSeconds, kGlowOutDelay);
      break;
  }
  if (Time::unscaledTime() - mPressTime > kReleaseSoundMinSeconds) PlaySound(pointerUpSound, pointerUpSoundVol);
  // Deactivating and reactivating the effect restarts it.
  if (GameObject* effect = mEffect.Get()) {
    effect->SetActive(false);
    effect->SetActive(true);
  }
}

void ButtonPresentation::PlaySound(MenuSoundCollection::Type type, float volume) const {
  if (!soundCollection) return;
  std::shared_ptr<AudioClip> clip = soundCollection->GetClip(type);
  AudioSource* source = UIStatics::menuAudio();
  // A missing clip, or a menu source that is absent or disabled, means silence, not an error.
  if (clip && source && source->isActiveAndEnabled()) source->PlayOneShot(clip, volume);
}
