#pragma once
// The camera brain: on the object of a real Camera, it hands that camera the pose and
// lens of the live virtual camera of highest priority (ties: the one enabled last),
// blending from one to the next when the winner changes. The engine runs every brain
// after the frame's late updates, so whatever moved the targets this frame is seen.
//
// Each update, on unscaled time when ignoreTimeScale (scaled time otherwise):
// 1. every target group that a live virtual camera follows or looks at moves to its
//    centre; every live virtual camera computes its state;
// 2. when the winner changed, a blend starts from what the brain showed last (a blend
//    under way is replaced, from where it had got to) over the blend the lookup gives
//    (the default blend without one); the first camera ever cuts in. A blend of
//    duration d shows the old view on the frame it starts and the new one from d later;
// 3. the camera gets the blended pose, plus the world offset while it is on, plus the
//    position of every listed animation overlay, and the blended field of view, or the
//    override value while the override is on.
// Without a live virtual camera the real camera is left as it is. Main thread only.

#include <functional>
#include <vector>

#include <glm/vec3.hpp>

#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/VirtualCamera.h"

class Camera;

struct CameraBlend {
  enum class Style { Cut = 0, EaseInOut = 1, Linear = 2 };
  Style style = Style::EaseInOut;
  float duration = 0.5f;  // seconds
};

// An animated object whose position the brain adds to the camera's while it is listed
// (AddAnimationOverlay): a camera move authored as an animation on a scene object.
class CameraAnimationOverlay : public Component {
 public:
  virtual glm::vec3 position() const = 0;
};

class CameraBrain : public Component {
 public:
  // Which blend takes the view from one camera (null when none was live) to the next.
  using BlendLookup = std::function<CameraBlend(const VirtualCamera* from, const VirtualCamera& to)>;

  bool ignoreTimeScale = true;
  CameraBlend defaultBlend;
  void SetBlendLookup(BlendLookup lookup) { mBlendLookup = std::move(lookup); }

  // The virtual camera the view belongs to (or is blending towards); null if none.
  VirtualCamera* activeCamera() const { return mActive.Get(); }
  bool isBlending() const { return mBlending; }
  // The blended state before the override and the offset are applied.
  const CameraState& currentCameraState() const { return mCurrent; }

  // An absolute field of view that replaces the blended one while on.
  void SetFieldOfViewOverride(bool on, float value = 0.0f) {
    mFieldOfViewOverride = on;
    mFieldOfViewOverrideValue = value;
  }
  bool fieldOfViewOverride() const { return mFieldOfViewOverride; }
  float fieldOfViewOverrideValue() const { return mFieldOfViewOverrideValue; }
  // A world offset added to the position while on.
  void SetWorldOffset(bool on, const glm::vec3& offset = glm::vec3(0.0f)) {
    mWorldOffsetOn = on;
    mWorldOffset = offset;
  }
  bool worldOffsetOn() const { return mWorldOffsetOn; }
  const glm::vec3& worldOffset() const { return mWorldOffset; }

  // Overlays in the order first added; adding one already listed or removing one not
  // listed does nothing, and a destroyed overlay is dropped.
  void AddAnimationOverlay(CameraAnimationOverlay* overlay);
  void RemoveAnimationOverlay(const CameraAnimationOverlay* overlay);
  const std::vector<Ref<CameraAnimationOverlay>>& animationOverlays() const { return mOverlays; }

  // One brain's update; the engine's phase calls it on each enabled brain.
  void ManualUpdate();
  // The engine's camera phase: every enabled brain in an active object, in creation order.
  static void UpdateAll();
  // The first enabled brain in an active object, or null.
  static CameraBrain* first();

  static void Register();

 protected:
  void Awake() override;

 private:
  static float Weight(CameraBlend::Style style, float t);

  Ref<VirtualCamera> mActive;
  BlendLookup mBlendLookup;
  bool mBlending = false;
  CameraState mBlendFrom;
  CameraBlend mBlend;
  float mBlendElapsed = 0.0f;
  CameraState mCurrent;
  bool mFieldOfViewOverride = false;
  float mFieldOfViewOverrideValue = 0.0f;
  bool mWorldOffsetOn = false;
  glm::vec3 mWorldOffset{0.0f};
  std::vector<Ref<CameraAnimationOverlay>> mOverlays;

  // Creation order; dead handles are dropped at the next UpdateAll.
  static inline std::vector<Ref<CameraBrain>> sBrains;
};
