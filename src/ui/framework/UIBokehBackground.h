#pragma once
// UIBokehBackground: the blurred, out-of-focus copy of the screen some popups show
// behind themselves. On creation it asks the interface camera for a half-size capture;
// once the capture is filled it prepares it once, then renders a bokeh blur of it every
// 0.05 s of game time into the picture its raw image shows, with the objects of the
// layer "Bokeh" drawn over the blur by its own particle camera. A spring opens the blur
// and fades the picture in on TransitionIn and closes it on TransitionOut.
// Backgrounds stack, bottom first: a new top one deactivates the one below 0.5 s after
// it is enabled, and the top one leaving brings the one below back at full strength.
// Without a main camera there is no capture: the background stacks and fades as usual
// but renders no blur. Main thread only.
//
//   background->TransitionIn(false);   // in the popup's own transition in
//   background->TransitionOut(true);   // in its transition out, before it is destroyed

#include <memory>
#include <vector>

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "platform/Component.h"
#include "platform/Ref.h"

class Camera;
class GameObject;
class Material;
class RawImage;
class RenderTexture;

class UIBokehBackground : public Component {
 public:
  static constexpr int screencapDiv = 2;
  static constexpr float tickInterval = 0.05f;
  static constexpr float maxAperture = 4.0f;
  static constexpr float inactiveDelay = 0.5f;  // seconds of game time before a covered one hides

  // Opens the blur and fades the picture in; skipToEnd jumps there at once. Nothing
  // once marked for destroy.
  void TransitionIn(bool skipToEnd);
  // Closes the blur, brings back the background below and leaves the list; with
  // wouldBeDestroyed the background ignores later transitions.
  void TransitionOut(bool wouldBeDestroyed);
  // Deactivates the object 0.5 s of game time from now.
  void DelayedSetInactive();

  static const std::vector<Ref<UIBokehBackground>>& list() { return mGlobalList; }
  static int currentActiveIndex() { return mCurrentActiveIndex; }
  RawImage* image() const;

  // The spring's read and write: (aperture, picture alpha, 0).
  glm::vec3 ObtainTransitionParameter() const;
  void ApplyTransitionParameter(const glm::vec3& value);

  int index() const { return mIndex; }
  float apertureSize() const { return mApertureSize; }
  bool preprocessed() const { return mPreprocess; }
  bool markedForDestroy() const { return mMarkedForDestroy; }
  bool waitingToSetInactive() const { return mWaitToSetInactive; }
  const std::shared_ptr<RenderTexture>& screenshot() const { return mScreenshot; }
  const std::shared_ptr<RenderTexture>& finalTexture() const { return mFinal; }
  Camera* particleCamera() const;

  // Forgets the list (tests; a new engine).
  static void ClearList();
  static void Register();

 protected:
  void Awake() override;
  void OnEnable() override;
  void Update() override;
  void OnDestroy() override;

 private:
  void RenderBlur();
  void LeaveList();

  static inline std::vector<Ref<UIBokehBackground>> mGlobalList;
  static inline int mCurrentActiveIndex = -1;

  int mIndex = -1;
  Ref<RawImage> mImage;
  glm::vec4 mTint{1.0f};
  std::shared_ptr<RenderTexture> mScreenshot, mPreprocessedScreenshot, mRawBokeh, mFinal;
  Ref<GameObject> mParticleCamGo;
  Ref<Camera> mParticleCam;
  std::shared_ptr<Material> mMaterial;
  bool mPreprocess = false;
  float mTickTimer = 0.0f;
  float mApertureSize = 0.0f;
  bool mMarkedForDestroy = false;
  bool mWaitToSetInactive = false;
  float mSetInactiveTimer = 0.0f;
};
