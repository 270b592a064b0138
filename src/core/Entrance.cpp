/*
 * Start opens the bundles, announces them and collects the splash groups, then either boots at
 * once or leaves the showing to Update. Update runs one interpolator for the splash at
 * mSplashIndex, and when the last one ends Boot loads the login scene and turns further updates
 * into no-ops.
 */
#include "core/Entrance.h"

#include "core/ABM.h"
#include "core/Defines.h"
#include "platform/Button.h"
#include "platform/CanvasGroup.h"
#include "platform/ComponentRegistry.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/SceneManager.h"
#include "platform/SpriteBundle.h"
#include "platform/Time.h"

void Entrance::Register() {
  ComponentRegistry::Register<Entrance>("Entrance")
      .Property("tapCollider", &Entrance::tapCollider)
      .Property("splashRoot", &Entrance::splashRoot);
}

void Entrance::LoadLoginScene() {
  const char* scene = Defines::AuthPipeline == AuthenticationPipline::Serverless ? "ServerlessClient" : "LoginBase";
  Log::Info("Entrance: loading {0}", scene);
  SceneManager::LoadScene(scene, LoadSceneMode::Single);
}

void Entrance::Start() {
  ABM::StartUp();
  // The art: every screen from the splash on finds its sprites and pictures by name.
  if (AssetBundle* art = ABM::Open(std::string(SpriteBundle::kBundleName))) SpriteBundle::Load(*art);
  onBundlesOpened.Invoke();
  mSplashCanvas.clear();
  if (GameObject* root = splashRoot.Get())
    for (int i = 0; i < root->childCount(); ++i)
      if (CanvasGroup* group = root->GetChild(i)->GetComponent<CanvasGroup>()) mSplashCanvas.emplace_back(group);

  if (Defines::BuildForCompany != Company::Tarnvel || mSplashCanvas.empty()) {
    for (const Ref<CanvasGroup>& group : mSplashCanvas)
      if (CanvasGroup* g = group.Get()) g->gameObject().SetActive(false);
    Boot();
    return;
  }
  mBooted = false;
  // One push covers one splash: untapped, 0.8 + 2.0 + 0.8 = 3.6 seconds.
  mSplashInterpolator.PushState(1.0f, lingerTime, arriveTime, decayTime);
  for (const Ref<CanvasGroup>& group : mSplashCanvas)
    if (CanvasGroup* g = group.Get()) {
      g->gameObject().SetActive(true);
      // All start transparent, so later splashes stay hidden until their turn.
      g->SetAlpha(0.0f);
    }
  mSplashIndex = 0;
  if (Button* button = tapCollider.Get()) button->onClick().AddListener(Ref<Object>(this), [this] { OnTapped(); });
}

void Entrance::Boot() {
  // Set before the load, so any Update that still runs here returns early and cannot ask for the
  // scene twice.
  mBooted = true;
  LoadLoginScene();
}

void Entrance::Update() {
  if (mBooted) return;
  mSplashInterpolator.Tick(Time::deltaTime(), 0.0f);
  // A group destroyed meanwhile reads as null; its time still runs, unseen.
  CanvasGroup* splash =
      mSplashIndex < static_cast<int>(mSplashCanvas.size()) ? mSplashCanvas[mSplashIndex].Get() : nullptr;
  if (mSplashInterpolator.active()) {
    if (splash) splash->SetAlpha(mSplashInterpolator.value());
    return;
  }
  // The tick that ends the interpolation skips the write above, so the alpha is forced to zero
  // here.
  if (splash) splash->SetAlpha(0.0f);
  // With two splashes the index goes 0 to 1 and pushes again, then 1 to 2 and boots.
  ++mSplashIndex;
  if (mSplashIndex < static_cast<int>(mSplashCanvas.size()))
    mSplashInterpolator.PushState(1.0f, lingerTime, arriveTime, decayTime);
  else Boot();
}

void Entrance::OnTapped() { mSplashInterpolator.SkipAhead(); }
