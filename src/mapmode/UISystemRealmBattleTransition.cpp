/*
 * Runs the battle shatter as a routine and the black fade as animator triggers. Init looks up both
 * children, and the effects test each Ref before using it, so a missing child leaves out its
 * effect while the timing of the sequence goes on. ToBattleProcess shares one captured texture
 * between the renderer and a scope guard. The guard's destructor does the cleanup on whichever
 * path the routine ends.
 */
#include "mapmode/UISystemRealmBattleTransition.h"

#include <memory>

#include "mapmode/RealmBattleTransitionRenderer.h"
#include "platform/Animator.h"
#include "platform/ComponentRegistry.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/ScreenCapture.h"
#include "platform/Texture2D.h"

namespace {
// Ends the tiles of one capture and frees it, however the sequence ends. Only while the
// renderer still shows this capture: a newer sequence's tiles are left alone.
class CaptureRelease {
 public:
  explicit CaptureRelease(Ref<RealmBattleTransitionRenderer> renderer) : mRenderer(std::move(renderer)) {}
  CaptureRelease(const CaptureRelease&) = delete;
  CaptureRelease& operator=(const CaptureRelease&) = delete;
  ~CaptureRelease() { Release(); }

  void Hold(std::shared_ptr<Texture2D> capture) { mCapture = std::move(capture); }
  void Release() {
    // Empty before Hold and after the first Release, so the destructor's call after an explicit
    // one does nothing.
    if (!mCapture) return;
    if (RealmBattleTransitionRenderer* renderer = mRenderer.Get(); renderer && renderer->texture() == mCapture) {
      renderer->Stop();
      renderer->SetTexture(nullptr);
    }
    mCapture.reset();
  }

 private:
  Ref<RealmBattleTransitionRenderer> mRenderer;
  std::shared_ptr<Texture2D> mCapture;
};
}  // namespace

void UISystemRealmBattleTransition::Register() {
  auto registration = ComponentRegistry::Register<UISystemRealmBattleTransition>("UISystemRealmBattleTransition");
  UISystem::AddProperties(registration);
  registration.Property("battleTransitionDelay", &UISystemRealmBattleTransition::battleTransitionDelay);
}

void UISystemRealmBattleTransition::Init() {
  GameObject& self = gameObject();
  mBattleTransitionRenderer = self.GetComponentAt<RealmBattleTransitionRenderer>("Renderer");
  mGeneralTransition = self.GetComponentAt<Animator>("GeneralTransition");
  if (!mBattleTransitionRenderer) Log::Error("{0}: no RealmBattleTransitionRenderer at \"Renderer\"", self.Path());
  if (!mGeneralTransition) Log::Error("{0}: no Animator at \"GeneralTransition\"", self.Path());
}

RealmBattleTransitionRenderer* UISystemRealmBattleTransition::renderer() const {
  return mBattleTransitionRenderer.Get();
}

Animator* UISystemRealmBattleTransition::generalTransition() const { return mGeneralTransition.Get(); }

void UISystemRealmBattleTransition::TransitionToBattle() {
  // Cleared before the new routine starts, so a caller that polls freezed() cannot read the last
  // transition's true.
  mFreezed = false;
  // Two routines side by side would share mFreezed, and the older one would set it too early for
  // the newer.
  RoutineScheduler::Stop(mToBattle);
  mToBattle = StartRoutine(ToBattleProcess());
}

Routine UISystemRealmBattleTransition::ToBattleProcess() {
  // Declared ahead of the first co_await so that it lives in the routine's frame; destroying the
  // frame at any wait then runs its destructor.
  CaptureRelease release(mBattleTransitionRenderer);
  // The frame on screen is complete only at its end.
  co_await WaitEndOfFrame();
  std::shared_ptr<Texture2D> capture = ScreenCapture::CaptureScreenshotAsTexture();
  release.Hold(capture);
  if (RealmBattleTransitionRenderer* renderer = mBattleTransitionRenderer.Get()) {
    renderer->SetTexture(capture);
    renderer->Play(battleTransitionDelay);
  }
  // Without this the local pointer would keep the texture alive past release.Release(), until the
  // routine's locals are destroyed.
  capture.reset();
  co_await WaitSeconds(kFreezeTime);
  mFreezed = true;
  co_await WaitSeconds(kReleaseTime);
  release.Release();
}

void UISystemRealmBattleTransition::TransitionToBlack() {
  if (Animator* animator = mGeneralTransition.Get()) animator->SetTrigger("TransitionIn");
}

void UISystemRealmBattleTransition::TransitionOutOfBlack() {
  if (Animator* animator = mGeneralTransition.Get()) animator->SetTrigger("TransitionOut");
}
