/*
 * Shows one hero's portrait, as a still image or an animated skin, and lets the user swipe to
 * another hero or, while inspecting, pan and zoom. Movement is by easing: most methods only set
 * mTargetRect and mAnimatedSkinTargetPosition, and Tick carries the image's uv rectangle and the
 * skin root toward them. SetupPortrait records the resting rectangle in mUVRect, to which Recenter
 * and the end of inspecting return. A refresh with a direction only queues the hero; TickSlide
 * fades the old portrait out, swaps it and fades the new one in. Swiping works only outside
 * inspecting, panning and pinching only within it and not at the same time.
 */
#include "ui/widgets/UIModulePawnPagePortrait.h"

#include <algorithm>

#include <glm/geometric.hpp>

#include "core/TimerEvents.h"
#include "model/PawnView.h"
#include "platform/Canvas.h"
#include "platform/ComponentRegistry.h"
#include "platform/GameObject.h"
#include "platform/ImageRectToPositionConstraint.h"
#include "platform/Input.h"
#include "platform/RawImage.h"
#include "platform/RectTransform.h"
#include "platform/Time.h"
#include "platform/Transform.h"
#include "ui/widgets/UIHelper.h"
#include "ui/widgets/UIPortraitInfo.h"

namespace {

glm::vec4 Lerp(const glm::vec4& a, const glm::vec4& b, float t) { return a + (b - a) * t; }

}  // namespace

void UIModulePawnPagePortrait::Register() {
  using P = UIModulePawnPagePortrait;
  auto r = ComponentRegistry::Register<P>("UIModulePawnPagePortrait");
  UIModule::AddProperties(r)
      .Property("inspectInitialRect", &P::inspectInitialRect)
      .Property("inspectInitialPosition", &P::inspectInitialPosition)
      .Property("panLimitSkin", &P::panLimitSkin)
      .Property("useHalfPortrait", &P::useHalfPortrait)
      .Property<Ref<GameObject>>(
          "uniqueBackgroundForSkin", [](P& p, const Ref<GameObject>& v) { p.uniqueBackgroundForSkin = v; },
          [](const P& p) { return p.uniqueBackgroundForSkin; })
      .Property<Ref<ImageRectToPositionConstraint>>(
          "constrainedItem", [](P& p, const Ref<ImageRectToPositionConstraint>& v) { p.constrainedItem = v; },
          [](const P& p) { return p.constrainedItem; });
}

RawImage* UIModulePawnPagePortrait::image() const { return mImage.Get(); }

// Null when there is no "AnimatedSkin" child or it has been destroyed; callers check for that.
Transform* UIModulePawnPagePortrait::skinRoot() const {
  GameObject* root = mAnimatedSkinRoot.Get();
  return root ? &root->transform() : nullptr;
}

void UIModulePawnPagePortrait::EnsureInit() {
  if (!mInitialized) Init();
}

void UIModulePawnPagePortrait::Init() {
  if (mInitialized) return;
  mInitialized = true;
  GameObject& self = gameObject();
  if (GameObject* image = self.Find("Static")) mImage = Ref<RawImage>(image->GetComponent<RawImage>());
  if (GameObject* skin = self.Find("AnimatedSkin")) {
    mAnimatedSkinRoot = Ref<GameObject>(skin);
    // Hidden for the first moments, while the first model settles.
    skin->SetActive(false);
    // The timer holds a Ref rather than a raw pointer, so if the skin object is destroyed within
    // the 0.1 seconds the callback finds null and does nothing.
    const Ref<GameObject> held(skin);
    TimerEvents::Add(0.1f,
                     TimerEvents::Callback(this,
                                           [held] {
                                             if (GameObject* o = held.Get()) o->SetActive(true);
                                           }),
                     false);
  }
}

// Both callbacks are needed: OnBeginDrag starts no swipe if either one is empty.
void UIModulePawnPagePortrait::SetupSwipe(bool enableSwipe, BeginSwipeCallback begin, EndSwipeCallback end) {
  mSwipeEnabled = enableSwipe;
  mBeginSwipeCallback = std::move(begin);
  mEndSwipeCallback = std::move(end);
}

void UIModulePawnPagePortrait::RemovePreviousImage() {
  if (RawImage* image = mImage.Get()) image->gameObject().SetActive(false);
  if (GameObject* root = mAnimatedSkinRoot.Get()) {
    GameObject& skin = *root;
    // Goes backwards so that removing a child does not shift the indices still to be visited. The
    // still image is only hidden, since SetupPortrait uses it again.
    for (int i = skin.childCount() - 1; i >= 0; --i) Object::Destroy(skin.GetChild(i));
  }
}

void UIModulePawnPagePortrait::SetupPortrait(const std::shared_ptr<Wrapper::Pawn>& pawn) {
  RemovePreviousImage();
  std::shared_ptr<const UIPortraitInfo> info;
  // The half portrait leaves info null, so it rests on the whole texture and the skin background
  // stays hidden.
  if (pawn && useHalfPortrait) UIHelper::SetupHalfPortrait(*pawn, mImage.Get(), nullptr);
  else if (pawn) info = UIHelper::SetupPortrait(*pawn, mUVRectIndex, mImage.Get(), skinRoot(), nullptr);
  if (RawImage* image = mImage.Get()) {
    if (pawn) image->gameObject().SetActive(true);
    // Without portrait information the whole texture is the resting rectangle, not
    // wherever the last slide left the image.
    if (!info) image->SetUvRect(glm::vec4(0.0f, 0.0f, 1.0f, 1.0f));
    // Rest and target are set together from what the image shows now, so no easing is left over
    // from the previous hero.
    mUVRect = mTargetRect = image->uvRect();
    if (ImageRectToPositionConstraint* item = constrainedItem.Get()) item->ReevaluateOffset(mUVRect);
  }
  mAnimatedSkinTargetPosition = glm::vec3(0.0f);
  if (GameObject* background = uniqueBackgroundForSkin.Get()) background->SetActive(info && info->animatedSkin);
}

// Swaps the hero at once. Any slide in progress is dropped together with its waiting hero;
// otherwise TickSlide would later replace this portrait.
void UIModulePawnPagePortrait::Refresh(const std::shared_ptr<Wrapper::Pawn>& pawn) {
  EnsureInit();
  mSlideStage = SlideStage::None;
  mSlidePawn = nullptr;
  SetupPortrait(pawn);
  SetImageAlpha(1.0f);
  if (Transform* root = skinRoot()) root->SetLocalPosition(glm::vec3(0.0f));
}

void UIModulePawnPagePortrait::Refresh(const std::shared_ptr<Wrapper::Pawn>& pawn, int32_t direction) {
  EnsureInit();
  const float d = static_cast<float>(direction);
  // The old portrait slides away toward the swipe and fades out.
  mTargetRect.x += 0.3f * d;
  mAnimatedSkinTargetPosition.x -= 300.0f * d;
  mSlideStage = SlideStage::Out;
  mSlideElapsed = 0.0f;
  mSlideDirection = direction;
  // The hero waits here until the fade-out ends. Another call before then replaces it, and the
  // first one is never shown.
  mSlidePawn = pawn;
}

void UIModulePawnPagePortrait::TickSlide() {
  if (mSlideStage == SlideStage::None) return;
  mSlideElapsed += Time::deltaTime();
  const float t = std::clamp(mSlideElapsed / slideFadeTime, 0.0f, 1.0f);
  if (mSlideStage == SlideStage::Out) {
    SetImageAlpha(1.0f - t);
    if (mSlideElapsed < slideFadeTime) return;
    // The new portrait starts on the other side, and the easing carries it into place.
    const float d = static_cast<float>(mSlideDirection);
    // Resets mUVRect and both targets to the new hero's rest, so it has to come before the image's
    // start offset is worked out from mUVRect.
    SetupPortrait(mSlidePawn);
    mSlidePawn = nullptr;
    if (RawImage* image = mImage.Get()) {
      glm::vec4 start = mUVRect;
      start.x -= 0.3f * d;
      image->SetUvRect(start);
    }
    if (Transform* root = skinRoot()) {
      glm::vec3 p = root->localPosition();
      p.x += 300.0f * d;
      root->SetLocalPosition(p);
    }
    SetImageAlpha(0.0f);
    mSlideStage = SlideStage::In;
    mSlideElapsed = 0.0f;
    return;
  }
  SetImageAlpha(t);
  // Since t is clamped, the alpha is exactly 1 when the slide ends, however long the last frame
  // was.
  if (mSlideElapsed >= slideFadeTime) mSlideStage = SlideStage::None;
}

// Overwrites the whole color with white and affects the still image only, not the animated skin.
void UIModulePawnPagePortrait::SetImageAlpha(float alpha) {
  if (RawImage* image = mImage.Get()) image->SetColor(glm::vec4(1.0f, 1.0f, 1.0f, alpha));
}

void UIModulePawnPagePortrait::Recenter() {
  mTargetRect = mUVRect;
  mAnimatedSkinTargetPosition = glm::vec3(0.0f);
}

void UIModulePawnPagePortrait::SetInspecting(bool inspecting) {
  // Each call makes earlier timers stale. Switching on, off and on again within 0.2 seconds leaves
  // the first timer holding 1 while the serial is 3, so only the last one moves the view.
  const int serial = ++mInspectSerial;
  mInspecting = inspecting;
  if (inspecting) {
    TimerEvents::Add(0.2f,
                     TimerEvents::Callback(this,
                                           [this, serial] {
                                             if (serial != mInspectSerial || !mInspecting) return;
                                             mTargetRect = inspectInitialRect;
                                             mAnimatedSkinTargetPosition = inspectInitialPosition;
                                           }),
                     false);
    return;
  }
  mTargetRect = mUVRect;
  mAnimatedSkinTargetPosition = glm::vec3(0.0f);
  // The zoom starts from 1 again the next time inspecting begins.
  mPinchScale = 1.0f;
  mPinching = false;
}

void UIModulePawnPagePortrait::TransitionOut() {
  TimerEvents::Add(0.06f, TimerEvents::Callback(this, [this] { RemovePreviousImage(); }), false);
}

void UIModulePawnPagePortrait::Tick(float deltaTime) {
  EnsureInit();
  // Runs before the easing, so a portrait swapped in this frame already starts moving toward its
  // rest.
  TickSlide();
  // Covers a share of the remaining distance each frame: about 0.13 at 60 frames per second. From
  // 0.125 seconds per frame on, the clamp makes it land exactly on the target instead of
  // overshooting.
  const float t = std::clamp(8.0f * deltaTime, 0.0f, 1.0f);
  if (RawImage* image = mImage.Get()) image->SetUvRect(Lerp(image->uvRect(), mTargetRect, t));
  if (Transform* root = skinRoot())
    root->SetLocalPosition(root->localPosition() + (mAnimatedSkinTargetPosition - root->localPosition()) * t);
  if (mInspecting && !mPanning) TickPinch(deltaTime);
}

void UIModulePawnPagePortrait::TickPinch(float deltaTime) {
  bool key = false;
#ifdef GAME_DEVELOPER_BUILD
  // Desktop zoom keys, for developers without a touch screen.
  if (Input::GetKey(KeyCode::LeftBracket)) {
    mPinchScale = std::min(mPinchScale + keyZoomRate * deltaTime, 1.33f);
    key = true;
  }
  if (Input::GetKey(KeyCode::RightBracket)) {
    mPinchScale = std::max(mPinchScale - keyZoomRate * deltaTime, minScale);
    key = true;
  }
#else
  (void)deltaTime;
#endif
  const int touches = Input::touchCount();
  if (mPinching && touches < 2 && !key) {
    // The pinch ends: beyond the limits the rectangle springs back to them.
    mPinching = false;
    // Above maxScale the view returns to inspectInitialRect itself, losing any pan; below minScale
    // it takes the smallest size around that rectangle's centre.
    if (mPinchScale > maxScale) {
      mPinchScale = maxScale;
      mTargetRect = inspectInitialRect;
    } else if (mPinchScale < minScale) {
      mPinchScale = minScale;
      const glm::vec2 size = glm::vec2(inspectInitialRect.z, inspectInitialRect.w) * minScale;
      const glm::vec2 center = glm::vec2(inspectInitialRect.x, inspectInitialRect.y) +
                               0.5f * glm::vec2(inspectInitialRect.z, inspectInitialRect.w);
      mTargetRect = glm::vec4(center - 0.5f * size, size);
    }
    return;
  }
  // Worked out before mPinching is set, since it marks the frame in which the pinch begins.
  const bool first = !mPinching && (key || touches >= 2);
  if (key || touches >= 2) mPinching = true;
  if (!mPinching) return;
  if (!key) {
    const Canvas* canvas = gameObject().GetComponentInParent<Canvas>();
    glm::vec2 a = Input::GetTouch(0).position, b = Input::GetTouch(1).position;
    // Measured in canvas units, so the zoom does not depend on the screen's resolution.
    if (canvas) {
      a = canvas->ScreenToCanvas(a);
      b = canvas->ScreenToCanvas(b);
    }
    const float d = glm::distance(a, b);
    // Makes the first frame's change zero; otherwise the distance left from an earlier pinch would
    // make the zoom jump.
    if (first) mPreviousPinchDistance = d;
    mPinchScale = std::clamp(mPinchScale - pinchIntensity * (d - mPreviousPinchDistance), 0.4f, 1.05f);
    mPreviousPinchDistance = d;
  }
  // The rectangle keeps its centre and takes the initial size times the scale.
  const glm::vec2 center = glm::vec2(mTargetRect.x, mTargetRect.y) + 0.5f * glm::vec2(mTargetRect.z, mTargetRect.w);
  // A smaller rectangle magnifies the picture. Example: target (0.2, 0.2, 0.4, 0.4) has its centre
  // at (0.4, 0.4); with initial size 0.4 by 0.4 and scale 0.5 it becomes (0.3, 0.3, 0.2, 0.2).
  const glm::vec2 size = glm::vec2(inspectInitialRect.z, inspectInitialRect.w) * mPinchScale;
  mTargetRect = glm::vec4(center - 0.5f * size, size);
}

// Converts both ends of the movement and subtracts them, so the canvas origin cancels out and only
// its scale affects the result.
glm::vec2 UIModulePawnPagePortrait::CanvasDelta(const PointerEventData& data) const {
  const Canvas* canvas = gameObject().GetComponentInParent<Canvas>();
  if (!canvas) return data.delta;
  return canvas->ScreenToCanvas(data.position) - canvas->ScreenToCanvas(data.position - data.delta);
}

float UIModulePawnPagePortrait::CanvasX(glm::vec2 screen) const {
  const Canvas* canvas = gameObject().GetComponentInParent<Canvas>();
  return canvas ? canvas->ScreenToCanvas(screen).x : screen.x;
}

void UIModulePawnPagePortrait::OnBeginDrag(PointerEventData& data) {
  if (!mInspecting && mSwipeEnabled && mBeginSwipeCallback && mEndSwipeCallback) {
    mSwiping = true;
    mBeginSwipeTime = Time::time();
    mBeginSwipePosition = CanvasX(data.position);
    // Copied because the callback may call SetupSwipe and replace itself while it runs.
    const BeginSwipeCallback callback = mBeginSwipeCallback;
    callback();
  } else if (mInspecting && !mPinching) {
    mPanning = true;
  }
}

void UIModulePawnPagePortrait::OnDrag(PointerEventData& data) {
  const glm::vec2 v = CanvasDelta(data);
  if (mPanning) {
    // The rectangle moves against the finger so that the picture moves with it; the skin is moved
    // directly and takes the plus sign.
    mTargetRect.x -= panIntensity * v.x;
    mTargetRect.y -= panIntensity * v.y;
    mAnimatedSkinTargetPosition += panIntensitySkin * glm::vec3(v, 0.0f);
  } else if (mSwiping) {
    // The portrait follows the finger.
    mTargetRect.x -= panIntensity * v.x;
    mAnimatedSkinTargetPosition.x += panIntensitySkin * v.x;
  }
}

void UIModulePawnPagePortrait::OnEndDrag(PointerEventData& data) {
  if (mSwiping) {
    mSwiping = false;
    const float dx = CanvasX(data.position) - mBeginSwipePosition;
    const float elapsed = Time::time() - mBeginSwipeTime;
    // Signed like dx, so a short but fast flick also counts. A drag with no elapsed time has speed
    // 0 and is judged by distance alone.
    const float speed = elapsed > 0.0f ? dx / elapsed : 0.0f;
    int32_t offset = 0;
    if (dx > swipeThreshold || speed > swipeSpeedThreshold) offset = -1;
    else if (dx < -swipeThreshold || speed < -swipeSpeedThreshold) offset = 1;
    // Called even with offset 0, when the swipe was too short and too slow. The portrait's target
    // stays displaced by the drag until Recenter, a refresh or a change of inspecting moves it.
    if (mEndSwipeCallback) {
      const EndSwipeCallback callback = mEndSwipeCallback;
      callback(offset);
    }
  }
  if (mPanning) {
    mPanning = false;
    // Limits apply only on release, so a pan may run over the edge and then ease back. A rectangle
    // 0.6 wide may start between 0 and 0.4; one wider than the texture gets an upper bound of 0,
    // which keeps the clamp's bounds in order.
    mTargetRect.x = std::clamp(mTargetRect.x, 0.0f, std::max(0.0f, 1.0f - mTargetRect.z));
    mTargetRect.y = std::clamp(mTargetRect.y, 0.0f, std::max(0.0f, 1.0f - mTargetRect.w));
    mAnimatedSkinTargetPosition.x = std::clamp(mAnimatedSkinTargetPosition.x, -panLimitSkin.x, panLimitSkin.x);
    mAnimatedSkinTargetPosition.y = std::clamp(mAnimatedSkinTargetPosition.y, -panLimitSkin.y, panLimitSkin.y);
  }
}
