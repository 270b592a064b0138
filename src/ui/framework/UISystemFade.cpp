/*
 * Puts up a loading screen by loading a scene and then frees the screen from that scene, so it can
 * outlast the scene changes it covers. Show only requests the load; once the scene's object wakes,
 * Init fills the content and moves the hierarchy out, and PostInit starts the progress bar.
 * Closing goes through TransitionOut, whose timer destroys the kept root. The Backgrounds property
 * has to be set before Init, because ShowContent picks from it there.
 */
#include "ui/framework/UISystemFade.h"

#include <cstdint>

#include "core/Localization.h"
#include "core/TimerEvents.h"
#include "model/AccountInfo.h"
#include "platform/Animator.h"
#include "platform/ComponentRegistry.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/Log.h"
#include "platform/Scene.h"
#include "platform/SceneManager.h"
#include "platform/Text.h"
#include "state/LocalPlayer.h"
#include "tables/LoadingTable.h"
#include "tables/TableReader.h"
#include "ui/framework/TweenerExtension.h"

void UISystemFade::Register() {
  auto registration = ComponentRegistry::Register<UISystemFade>("UISystemFade");
  UISystem::AddProperties(registration);
  // Read and written as one text, so "a,b,c" becomes three names and is joined back the same way.
  registration.Property<std::string>("Backgrounds", &UISystemFade::SetBackgrounds, &UISystemFade::backgroundsText);
}

void UISystemFade::SetBackgrounds(const std::string& names) {
  mBackgrounds.clear();
  if (names.empty()) return;
  // Each piece is copied into a string of its own, so the list does not depend on the text it was
  // cut from.
  for (std::string_view name : TableReader::Split(names, ',')) mBackgrounds.emplace_back(name);
}

std::string UISystemFade::backgroundsText() const {
  std::string text;
  for (std::size_t i = 0; i < mBackgrounds.size(); ++i) {
    if (i > 0) text += ',';
    text += mBackgrounds[i];
  }
  return text;
}

bool UISystemFade::loading() {
  // The weak pointer does not keep the operation alive; one that is already gone counts as not
  // loading.
  std::shared_ptr<SceneOperation> op = mPendingLoad.lock();
  return op && !op->isDone();
}

void UISystemFade::Show() {
  // The scene completes on a later frame: a load on its way counts as open too, so two
  // calls in one frame build one loading screen.
  if (Get<UISystemFade>() || loading()) return;
  mPendingLoad = SceneManager::LoadScene(kSceneName, LoadSceneMode::Additive);
}

void UISystemFade::RemoveLoading() {
  // The linger of 2 is not reached in practice: the timer set by TransitionOut destroys the root
  // after 0.2 s.
  if (UISystemFade* fade = Get<UISystemFade>()) fade->Close(2.0f);
}

Image* UISystemFade::progressFill() const { return mProgress.Get(); }

void UISystemFade::Init() {
  GameObject& self = gameObject();
  auto find = [&self](std::string_view path) { return self.Find(path); };
  if (GameObject* o = find("Background")) mImageBG = o->GetComponent<Image>();
  mPortrait = find("Content/Portrait");
  if (GameObject* o = find("Content/Tips")) mTips = o->GetComponent<Text>();
  if (GameObject* o = find("Content/LogoBG/Progress/Fill")) mProgress = o->GetComponent<Image>();
  // Needs the references found above; a part missing from the scene leaves its reference empty and
  // is skipped.
  ShowContent();
  mAnimator = self.GetComponent<Animator>();

  // The whole hierarchy survives the coming scene loads.
  GameObject* root = &self;
  while (root->parent()) root = root->parent();
  mRoot = root;
  // Read before the move, since afterwards the root reports its new scene. The old one is unloaded
  // only if the root really left it, nothing else remains in it and it is the loading scene.
  Scene* origin = root->scene();
  SceneManager::KeepAcrossScenes(root);
  // The scene that brought it is left empty; unload it so nothing stale stays loaded.
  if (origin && origin != root->scene() && origin->rootCount() == 0 && origin->name() == kSceneName)
    SceneManager::UnloadScene(origin->name());
}

// Fills in whatever the chosen entry provides. With four backgrounds, number 3 takes index 2,
// while 0 or 5 leaves the scene's own picture.
void UISystemFade::ShowContent() {
  const DataStructure::AccountInfo* account = LocalPlayer::accountInfo();
  // Without an account yet, the entry is picked as for zero claims.
  const int32_t claims = account ? account->mDailyLoginClaimCount : 0;
  const std::shared_ptr<LoadingTable::Data> data = LoadingTable::GetRandomData(claims);
  if (!data) return;
  // Compared before subtracting, so that no table number overflows the index.
  if (data->mBGId >= 1 && static_cast<std::size_t>(data->mBGId) <= mBackgrounds.size())
    if (Image* background = mImageBG.Get())
      background->SetSprite(mBackgrounds[static_cast<std::size_t>(data->mBGId) - 1]);
  if (data->mPawnId == 0)
    if (GameObject* portrait = mPortrait.Get()) portrait->SetActive(false);
  if (Text* tips = mTips.Get()) {
    if (data->mTipKey != 0) tips->SetText(Localization::Get(std::to_string(data->mTipKey)));
    else tips->gameObject().SetActive(false);
  }
}

void UISystemFade::PostInit() { StartRoutine(ProgressProcess()); }

Routine UISystemFade::ProgressProcess() {
  // A local copy that the tween's functions can capture, so they do not reach through this object.
  Ref<Image> fill = mProgress;
  if (!fill) co_return;
  // Emptied before the pause, so the fill set in the scene does not show during it.
  fill->SetFillAmount(0.0f);
  co_await WaitSeconds(0.2f);
  // The image may have been destroyed during the wait.
  if (!fill) co_return;
  // The first function reads the bar and the second writes it. Once the image is gone the reader
  // answers 1, the end value, and the writer does nothing.
  TweenerExtension::Begin(
      gameObject(), [fill] { return fill ? fill->fillAmount() : 1.0f; },
      [fill](float v) {
        if (Image* image = fill.Get()) image->SetFillAmount(v);
      },
      1.0f, 1.0f);
}

void UISystemFade::TransitionOut() {
  TimerEvents::Add(0.2f, TimerEvents::Callback(this, &UISystemFade::DestroyRoot), false);
}

void UISystemFade::DestroyRoot() {
  // The whole root goes, not just this object: it was kept across scene loads, so no scene change
  // would remove it.
  if (GameObject* root = mRoot.Get()) Object::Destroy(root);
}
