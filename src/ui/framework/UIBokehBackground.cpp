/*
 * Shows a blurred screen capture behind a popup and manages the stack of such backgrounds. Awake
 * requests the capture and creates the textures, material and particle camera; Update then renders
 * the blur at intervals and counts down a pending hide. TransitionIn and TransitionOut drive
 * aperture and alpha through a spring. The static list and current index are shared by the
 * backgrounds, and each mIndex has to match its place in that list, which OnEnable and LeaveList
 * see to.
 */
#include "ui/framework/UIBokehBackground.h"

#include "platform/Camera.h"
#include "platform/ComponentRegistry.h"
#include "platform/GameObject.h"
#include "platform/Graphics.h"
#include "platform/ImageEffectHelper.h"
#include "platform/LayerMask.h"
#include "platform/Material.h"
#include "platform/Object.h"
#include "platform/RawImage.h"
#include "platform/RenderTexture.h"
#include "platform/Shader.h"
#include "platform/Time.h"
#include "ui/framework/BounceGeneric.h"
#include "ui/framework/UICameraPostProcess.h"

namespace {

// The blur's material passes.
constexpr int kPassBlur = 0;
constexpr int kPassFinish = 1;
// Runs first despite its number, and once per capture; blur and finish follow on each tick.
constexpr int kPassPrepare = 2;

}  // namespace

void UIBokehBackground::Register() { (void)ComponentRegistry::Register<UIBokehBackground>("UIBokehBackground"); }

void UIBokehBackground::ClearList() {
  mGlobalList.clear();
  mCurrentActiveIndex = -1;
}

RawImage* UIBokehBackground::image() const { return mImage.Get(); }
Camera* UIBokehBackground::particleCamera() const { return mParticleCam.Get(); }

void UIBokehBackground::Awake() {
  mImage = gameObject().GetComponent<RawImage>();
  // Kept because ApplyTransitionParameter rewrites the whole colour and changes only the alpha.
  if (RawImage* image = mImage.Get()) mTint = image->color();
  // The texture is still unfilled here: the request is queued, and RenderBlur waits for
  // ScreenshotReady.
  mScreenshot = UICameraPostProcess::CaptureCurrentScreenshot(1.0f / static_cast<float>(screencapDiv));
  if (!mScreenshot) return;  // no main camera: nothing to blur
  const int w = mScreenshot->width(), h = mScreenshot->height();
  mPreprocessedScreenshot = std::make_shared<RenderTexture>(w, h, 0);
  mRawBokeh = std::make_shared<RenderTexture>(w, h, 0);
  mFinal = std::make_shared<RenderTexture>(w, h, 0);
  if (RawImage* image = mImage.Get()) image->SetRenderTexture(mFinal);
  // Without the shader mMaterial stays null and RenderBlur returns at once.
  if (Shader::Find("TV/UI/Background Bokeh"))
    mMaterial = std::make_shared<Material>("Background Bokeh", "TV/UI/Background Bokeh");

  GameObject* go = GameObject::Create("_BokehParticleCamera");
  auto* camera = go->AddComponent<Camera>();
  const int layer = LayerMask::NameToLayer("Bokeh");
  // A missing layer gives a negative number, by which shifting is undefined; mask 0 selects no
  // layer instead. Layer 8 would give 256.
  camera->SetCullingMask(layer >= 0 ? (1 << layer) : 0);
  // The camera draws into mFinal after the finish pass, so clearing would wipe the blur.
  camera->SetClearFlags(CameraClearFlags::Nothing);
  camera->SetTargetTexture(mFinal);
  camera->SetEnabled(false);  // renders only when asked
  mParticleCamGo = go;
  mParticleCam = camera;
}

void UIBokehBackground::OnEnable() {
  // Joins the list once. A background that was merely hidden keeps its index and place; one that
  // left has -1 and joins again at the top.
  if (mIndex < 0) {
    mIndex = static_cast<int>(mGlobalList.size());
    mGlobalList.emplace_back(this);
  }
  if (mIndex < 1) {
    mCurrentActiveIndex = mIndex;
  } else if (mCurrentActiveIndex < mIndex) {
    mCurrentActiveIndex = mIndex;
    // With index 0 current, enabling index 1 makes 1 current and starts the countdown that hides
    // 0.
    if (UIBokehBackground* below = mGlobalList[static_cast<size_t>(mIndex - 1)].Get()) below->DelayedSetInactive();
  } else {
    mCurrentActiveIndex = mIndex;
  }
  mWaitToSetInactive = false;
  // The next frame's time takes the timer below 0, so the first Update renders without waiting an
  // interval.
  mTickTimer = 0.0f;
}

void UIBokehBackground::Update() {
  const float dt = Time::deltaTime();
  mTickTimer -= dt;
  if (mTickTimer < 0.0f) RenderBlur();
  if (mWaitToSetInactive) {
    mSetInactiveTimer -= dt;
    if (mSetInactiveTimer < 0.0f) {
      mWaitToSetInactive = false;
      gameObject().SetActive(false);
    }
  }
}

void UIBokehBackground::RenderBlur() {
  if (!mScreenshot || !mMaterial) return;
  // The passes below change the active target, so it is remembered and put back.
  const std::shared_ptr<RenderTexture> previous = Graphics::activeRenderTarget();
  if (!mPreprocess) {
    // Preparing now would copy an empty texture, and mPreprocess would then keep it from being
    // redone.
    if (!UICameraPostProcess::ScreenshotReady()) {
      Graphics::SetRenderTarget(previous);
      return;
    }
    ImageEffectHelper::Blit(mScreenshot, mPreprocessedScreenshot, *mMaterial, kPassPrepare);
    mPreprocess = true;
  }
  mMaterial->SetFloat("_ApertureSize", mApertureSize);
  ImageEffectHelper::Blit(mPreprocessedScreenshot, mRawBokeh, *mMaterial, kPassBlur);
  ImageEffectHelper::Blit(mRawBokeh, mFinal, *mMaterial, kPassFinish);
  if (Camera* camera = mParticleCam.Get()) Graphics::RenderCamera(*camera);
  // Adding rather than assigning carries the overshoot on: a timer at -0.01 becomes 0.04, which
  // keeps the average rate.
  mTickTimer += tickInterval;
  Graphics::SetRenderTarget(previous);
}

// Update does the counting, so time passes only while the object is active. Calling it again
// restarts the delay.
void UIBokehBackground::DelayedSetInactive() {
  mWaitToSetInactive = true;
  mSetInactiveTimer = inactiveDelay;
}

glm::vec3 UIBokehBackground::ObtainTransitionParameter() const {
  const RawImage* image = mImage.Get();
  return {mApertureSize, image ? image->color().w : 0.0f, 0.0f};
}

void UIBokehBackground::ApplyTransitionParameter(const glm::vec3& value) {
  mApertureSize = value.x;
  if (RawImage* image = mImage.Get()) image->SetColor({mTint.x, mTint.y, mTint.z, value.y});
}

void UIBokehBackground::TransitionIn(bool skipToEnd) {
  if (mMarkedForDestroy) return;
  // Cancels a hide still pending from when another background covered this one.
  mWaitToSetInactive = false;
  // The spring's callbacks hold a Ref and test it, so a call after this background is gone does
  // nothing.
  Ref<UIBokehBackground> self(this);
  auto obtain = [self] {
    const UIBokehBackground* b = self.Get();
    return b ? b->ObtainTransitionParameter() : glm::vec3(0.0f);
  };
  auto apply = [self](const glm::vec3& v) {
    if (UIBokehBackground* b = self.Get()) b->ApplyTransitionParameter(v);
  };
  if (skipToEnd) {
    // A spring still closing would pull the picture down again.
    if (auto* spring = gameObject().GetComponent<BounceGeneric>()) spring->End(false);
    ApplyTransitionParameter({maxAperture, 1.0f, 0.0f});
    return;
  }
  // Starts fully closed and transparent, whatever state an earlier transition left.
  ApplyTransitionParameter(glm::vec3(0.0f));
  BounceGeneric* spring = BounceGeneric::Begin(gameObject(), {maxAperture, 1.0f, 0.0f}, glm::vec3(0.0f), apply, obtain);
  spring->SetStrength(200.0f);
  spring->SetTightness(20.0f);
}

void UIBokehBackground::TransitionOut(bool wouldBeDestroyed) {
  if (mMarkedForDestroy) return;
  // A closing picture no longer takes input from what lies behind it.
  if (RawImage* image = mImage.Get()) image->SetRaycastTarget(false);
  // A background below the current one leaves without waking its neighbour, which is still
  // covered.
  if (mIndex >= mCurrentActiveIndex && mIndex > 0 && mIndex - 1 < static_cast<int>(mGlobalList.size())) {
    if (UIBokehBackground* below = mGlobalList[static_cast<size_t>(mIndex - 1)].Get()) {
      below->gameObject().SetActive(true);
      // Also stops the countdown of a neighbour covered less than 0.5 s ago, which would otherwise
      // hide again.
      below->TransitionIn(true);
    }
  }
  Ref<UIBokehBackground> self(this);
  BounceGeneric* spring = BounceGeneric::Begin(
      gameObject(), glm::vec3(0.0f), glm::vec3(0.0f),
      [self](const glm::vec3& v) {
        if (UIBokehBackground* b = self.Get()) b->ApplyTransitionParameter(v);
      },
      [self] {
        const UIBokehBackground* b = self.Get();
        return b ? b->ObtainTransitionParameter() : glm::vec3(0.0f);
      });
  spring->SetStrength(500.0f);
  spring->SetTightness(40.0f);
  // The spring gets 0.5 s to close before the object is deactivated.
  DelayedSetInactive();
  if (wouldBeDestroyed) mMarkedForDestroy = true;
  // Comes last because it sets mIndex to -1, which the search for the background below still
  // needs.
  LeaveList();
}

// Removes this background from the list; the ones above move down one place, and the
// current index follows the one it named.
void UIBokehBackground::LeaveList() {
  // Makes a second call harmless, such as the one from OnDestroy after TransitionOut.
  if (mIndex < 0 || mIndex >= static_cast<int>(mGlobalList.size())) {
    mIndex = -1;
    return;
  }
  for (size_t i = static_cast<size_t>(mIndex) + 1; i < mGlobalList.size(); ++i) {
    UIBokehBackground* after = mGlobalList[i].Get();
    const int itsIndex = after ? after->mIndex : static_cast<int>(i);
    // Compared before the index is lowered. In a list of three with 2 current, index 1 leaving
    // turns both the current index and the last one's mIndex to 1. Going upward, the current index
    // can match only once.
    if (mCurrentActiveIndex == itsIndex) --mCurrentActiveIndex;
    if (after) --after->mIndex;
  }
  mGlobalList.erase(mGlobalList.begin() + mIndex);
  mIndex = -1;
}

void UIBokehBackground::OnDestroy() {
  for (auto* texture : {&mScreenshot, &mPreprocessedScreenshot, &mRawBokeh, &mFinal})
    if (*texture) (*texture)->Release();
  mMaterial.reset();
  // The camera lives on an object of its own, so it has to be destroyed separately.
  if (GameObject* go = mParticleCamGo.Get()) Object::Destroy(go);
  LeaveList();
}
