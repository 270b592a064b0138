#include "hub/UISystemCastle.h"

#include <exception>

#include "core/Events.h"
#include "platform/Animator.h"
#include "platform/ComponentRegistry.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Time.h"
#include "ui/framework/UISystemFade.h"
#include "ui/widgets/UIModuleResourcePanel.h"
#include "ui/widgets/UISystemTray.h"

void UISystemCastle::Register() {
  auto registration = ComponentRegistry::Register<UISystemCastle>("UISystemCastle");
  UISystem::AddProperties(registration).EntryPoint("Show", &UISystemCastle::Show);
}

void UISystemCastle::Init() {
  if (GameObject* minor = gameObject().Find("MinorSystems")) mAnimator = minor->GetComponent<Animator>();
  // The hub comes up behind the loading fade (the login's, or its own).
  if (!UISystemFade::loading() && !UISystem::Get<UISystemFade>()) UISystemFade::Show();
}

Routine UISystemCastle::LoadingFinishProcess() {
  float countdown = kLoadingFadeDelay;
  while (countdown > 0.0f) {
    co_await NextFrame();
    countdown -= Time::deltaTime();
  }
  UISystemFade::RemoveLoading();
  // The guided tutorial starts on the hub once it is loaded.
  try {
    Events::Invoke<UISystem*>(EventEnum::UICastleLoaded, this);
  } catch (const std::exception& e) {
    Log::Error("UISystemCastle: a UICastleLoaded listener failed: {0}", e.what());
  }
  mLoadFinish = true;
}

void UISystemCastle::PostInit() {
  // Started under another screen, the hub waits for Show (its template sets
  // autoTransitionIn off).
  if (GetTop() == this) {
    mOutOfView = false;
    TransitionIn();
  } else {
    mOutOfView = true;
  }
  StartRoutine(LoadingFinishProcess());
}

void UISystemCastle::Show() {
  if (!mOutOfView) return;
  UISystemTray::HandlePopupBundleNewGet();
  mOutOfView = false;
  TransitionIn();
}

void UISystemCastle::OutOfView() {
  if (mOutOfView) return;
  mOutOfView = true;
  TransitionOut();
}

void UISystemCastle::BackToFocus(UISystem* prev) {
  (void)prev;
  UIModuleResourcePanel::UpdateTotalRating();
}

void UISystemCastle::TransitionIn() {
  if (Animator* animator = mAnimator.Get()) animator->SetTrigger("TransitionIn");
  UIModuleResourcePanel::SetEffectActive(true);
  UIModuleResourcePanel::ShowMode(this);
}

void UISystemCastle::TransitionOut() {
  if (Animator* animator = mAnimator.Get()) animator->SetTrigger("TransitionOut");
  UIModuleResourcePanel::SetEffectActive(false);
}
