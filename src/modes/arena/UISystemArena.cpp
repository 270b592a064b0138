#include "modes/arena/UISystemArena.h"

#include "modes/arena/UIModuleArenaChallenge.h"
#include "modes/arena/UIModuleArenaDefenseRecord.h"
#include "modes/arena/UIModuleArenaEntrance.h"
#include "modes/arena/UIModuleArenaLeaderboard.h"
#include "modes/arena/UIModuleArenaRewards.h"
#include "platform/Animator.h"
#include "platform/AudioSource.h"
#include "platform/ComponentRegistry.h"
#include "platform/GameObject.h"
#include "platform/SceneManager.h"
#include "state/LocalArena.h"
#include "ui/framework/RegisteredScreen.h"

namespace {
template <class T>
Ref<T> Panel(GameObject& root, std::string_view name) {
  GameObject* child = root.Find(name);
  return Ref<T>(child ? child->GetComponent<T>() : nullptr);
}
}  // namespace

void UISystemArena::Register() {
  auto r = ComponentRegistry::Register<UISystemArena>(std::string(kTypeName));
  UISystem::AddProperties(r);
  RegisteredScreen::RegisterShow(kTypeName, [](const RegisteredScreen::ShowArguments& a) { Show(a.value0 != 0); });
}

void UISystemArena::Show(bool directToChallengePage) {
  mDirectToChallengePage = directToChallengePage;
  mDirectToDefenseRecord = false;
  (void)SceneManager::LoadScene(kSceneName, LoadSceneMode::Additive);
}

void UISystemArena::ShowAndOpenDefenseRecord() {
  mDirectToChallengePage = false;
  mDirectToDefenseRecord = true;
  (void)SceneManager::LoadScene(kSceneName, LoadSceneMode::Additive);
}

UISystemArena* UISystemArena::Get() { return UISystem::Get<UISystemArena>(); }

void UISystemArena::Init() {
  GameObject& root = gameObject();
  mEntrance = Panel<UIModuleArenaEntrance>(root, "Entrance");
  mChallenge = Panel<UIModuleArenaChallenge>(root, "Challenge");
  mRewards = Panel<UIModuleArenaRewards>(root, "Rewards");
  mLeaderboard = Panel<UIModuleArenaLeaderboard>(root, "Leaderboard");
  mDefenseRecord = Panel<UIModuleArenaDefenseRecord>(root, "DefenseRecord");
  for (GameObject* popup : {root.Find("Rewards"), root.Find("Leaderboard"), root.Find("DefenseRecord")})
    if (popup) popup->SetActive(false);
  if (GameObject* loop = root.Find("Loop")) mLoop = Ref<AudioSource>(loop->GetComponent<AudioSource>());
  mAnimator = Ref<Animator>(root.GetComponent<Animator>());
}

void UISystemArena::PostInit() {
  if (mDirectToChallengePage && !LocalArena::outdated()) {
    ToChallengePage(true);
  } else if (mDirectToDefenseRecord && !LocalArena::outdated()) {
    ToEntrancePage(false);
    OpenDefenseRecords();
  } else {
    ToEntrancePage(false);
  }
}

void UISystemArena::TransitionIn() { AnimatedScreen::TransitionIn(); }

void UISystemArena::TransitionOut() { AnimatedScreen::TransitionOut(); }

void UISystemArena::ToChallengePage(bool afterBattle) {
  if (UIModuleArenaChallenge* page = mChallenge.Get()) page->TransitionIn();
  if (UIModuleArenaEntrance* page = mEntrance.Get()) page->TransitionOut();
  if (UIModuleArenaChallenge* page = mChallenge.Get()) page->RivalRefresh(afterBattle);
}

void UISystemArena::ToEntrancePage(bool withAnimation) {
  if (UIModuleArenaChallenge* page = mChallenge.Get()) page->TransitionOut();
  if (UIModuleArenaEntrance* page = mEntrance.Get()) {
    if (withAnimation) page->TransitionIn();
    else page->TransitionInWithoutAnimation();
  }
}

void UISystemArena::OpenDefenseRecords() {
  if (UIModuleArenaDefenseRecord* panel = mDefenseRecord.Get()) panel->TransitionIn();
}

void UISystemArena::OpenRewardViewer() {
  if (UIModuleArenaRewards* panel = mRewards.Get()) panel->TransitionIn();
}

void UISystemArena::OpenLeaderboard() {
  if (UIModuleArenaLeaderboard* panel = mLeaderboard.Get()) panel->TransitionIn();
}

void UISystemArena::CheckIn() { ToChallengePage(false); }
