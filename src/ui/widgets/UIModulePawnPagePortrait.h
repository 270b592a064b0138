#pragma once
// UIModulePawnPagePortrait: the large hero portrait of the hero detail screens. It shows
// one hero's portrait (a picture cut out of a portrait texture by a UV rectangle on the
// raw image "Static", or an animated skin model under "AnimatedSkin"), reports sideways
// swipes to its screen, which answers with the next or previous hero and a slide, and
// in inspection lets the player zoom with two fingers and pan with one. The image eases
// toward its target rectangle every frame; slides and inspection delays run on scaled
// game time. Main thread only.

#include <cstdint>
#include <functional>
#include <memory>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "platform/PointerEventData.h"
#include "platform/Ref.h"
#include "ui/framework/UIModule.h"

class ImageRectToPositionConstraint;
class RawImage;
class Transform;
namespace Wrapper {
class Pawn;
}

class UIModulePawnPagePortrait : public UIModule,
                                 public IBeginDragHandler,
                                 public IDragHandler,
                                 public IEndDragHandler {
 public:
  using BeginSwipeCallback = std::function<void()>;
  // -1: swiped to the right (previous hero), +1: to the left (next), 0: neither.
  using EndSwipeCallback = std::function<void(int32_t)>;

  // ---- Settings ----------------------------------------------------------------------
  glm::vec4 inspectInitialRect{0.15f, 0.0f, 0.75f, 1.0f};  // x, y, width, height (UV)
  glm::vec3 inspectInitialPosition{0.0f};
  glm::vec2 panLimitSkin{0.0f};
  // Shows the hero's half-length picture instead of a cut of its portrait texture: the
  // still picture, or the live model of an animated skin rendered into the image.
  bool useHalfPortrait = false;
  Ref<GameObject> uniqueBackgroundForSkin;
  // An object kept over a point of the shown portrait, re-aimed for every new hero.
  Ref<ImageRectToPositionConstraint> constrainedItem;

  static constexpr float maxScale = 1.0f;
  static constexpr float minScale = 0.5f;
  static constexpr float panIntensity = 0.0005f;
  static constexpr float panIntensitySkin = 0.5f;
  static constexpr float pinchIntensity = 0.00055f;
  static constexpr float swipeThreshold = 250.0f;
  static constexpr float swipeSpeedThreshold = 1000.0f;
  static constexpr float slideFadeTime = 0.12f;
  static constexpr float keyZoomRate = 0.3f;  // scale per second of a held zoom key

  // ---- Operations --------------------------------------------------------------------
  void SetupSwipe(bool enableSwipe, BeginSwipeCallback begin, EndSwipeCallback end);
  void SetUVRectIndex(int32_t index) { mUVRectIndex = index; }
  // Shows the hero at once.
  void Refresh(const std::shared_ptr<Wrapper::Pawn>& pawn);
  // Slides the shown portrait away toward the direction (-1 or +1), then the hero in.
  void Refresh(const std::shared_ptr<Wrapper::Pawn>& pawn, int32_t direction);
  void RemovePreviousImage();
  void Recenter();
  void SetInspecting(bool inspecting);

  void Init() override;
  void Tick(float deltaTime) override;
  void TransitionOut() override;
  void OnBeginDrag(PointerEventData& data) override;
  void OnDrag(PointerEventData& data) override;
  void OnEndDrag(PointerEventData& data) override;

  const glm::vec4& uvRect() const { return mUVRect; }
  const glm::vec4& targetRect() const { return mTargetRect; }
  const glm::vec3& skinTargetPosition() const { return mAnimatedSkinTargetPosition; }
  float pinchScale() const { return mPinchScale; }
  bool inspecting() const { return mInspecting; }
  bool pinching() const { return mPinching; }
  bool panning() const { return mPanning; }
  bool swiping() const { return mSwiping; }
  bool sliding() const { return mSlideStage != SlideStage::None; }
  RawImage* image() const;

  static void Register();

 private:
  enum class SlideStage { None, Out, In };
  void EnsureInit();
  void SetupPortrait(const std::shared_ptr<Wrapper::Pawn>& pawn);
  void TickSlide();
  void TickPinch(float deltaTime);
  // The pointer's frame delta in canvas units.
  glm::vec2 CanvasDelta(const PointerEventData& data) const;
  float CanvasX(glm::vec2 screen) const;
  void SetImageAlpha(float alpha);

  Ref<RawImage> mImage;
  Ref<GameObject> mAnimatedSkinRoot;
  Transform* skinRoot() const;
  glm::vec4 mUVRect{0.0f, 0.0f, 1.0f, 1.0f};
  glm::vec4 mTargetRect{0.0f, 0.0f, 1.0f, 1.0f};
  glm::vec3 mAnimatedSkinTargetPosition{0.0f};
  bool mInspecting = false;
  bool mPinching = false;
  bool mPanning = false;
  bool mSwiping = false;
  float mPinchScale = 1.0f;
  float mPreviousPinchDistance = 0.0f;
  bool mSwipeEnabled = false;
  BeginSwipeCallback mBeginSwipeCallback;
  EndSwipeCallback mEndSwipeCallback;
  float mBeginSwipeTime = 0.0f;
  float mBeginSwipePosition = 0.0f;
  int32_t mUVRectIndex = 0;
  bool mInitialized = false;
  // The slide to another hero.
  SlideStage mSlideStage = SlideStage::None;
  float mSlideElapsed = 0.0f;
  int32_t mSlideDirection = 0;
  std::shared_ptr<Wrapper::Pawn> mSlidePawn;
  // Inspection starts after a short delay; a leave in between cancels it.
  int mInspectSerial = 0;
};
