/*
 * Loads the Arena scene and runs its pages, pop-up panels and check-in. Show and
 * ShowAndOpenDefenseRecord leave the wanted page in static flags before the load, and PostInit
 * reads them once there is a screen to apply them to. Preparation and CheckInSequence are
 * coroutines that send requests and wait on LocalArena or on a flag set by a message handler. Each
 * keeps its input blocker in a member, because the coroutine may be stopped or the screen closed
 * halfway, and other methods must then be able to take the blocker down.
 */
#include "modes/arena/UISystemArena.h"

#include "core/Localization.h"
#include "modes/arena/UIModuleArenaChallenge.h"
#include "modes/arena/UIModuleArenaDefenseRecord.h"
#include "modes/arena/UIModuleArenaEntrance.h"
#include "modes/arena/UIModuleArenaLeaderboard.h"
#include "modes/arena/UIModuleArenaRewards.h"
#include "net/ServerProxyManager.h"
#include "net/ServerRequest.h"
#include "net/TcpServerProxy.h"
#include "platform/Animator.h"
#include "platform/AudioSource.h"
#include "platform/ComponentRegistry.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/SceneManager.h"
#include "state/LocalArena.h"
#include "state/LocalPlayer.h"
#include "ui/framework/ModePages.h"
#include "ui/framework/RegisteredScreen.h"
#include "ui/framework/Tweeners.h"
#include "ui/framework/UISystemInputBlocker.h"
#include "ui/framework/UISystemPopupBox.h"
#include "ui/widgets/UIModuleResourcePanel.h"

namespace {

// A missing child or a child without the component gives an empty Ref, so users of a panel test
// Get() first and a scene lacking one merely does nothing when it is opened.
template <class T>
Ref<T> Panel(GameObject& root, std::string_view name) {
  GameObject* child = root.Find(name);
  return Ref<T>(child ? child->GetComponent<T>() : nullptr);
}

void ShowNotice(const char* key) {
  if (UISystemPopupBox* box = UISystemPopupBox::Show(Localization::Get(key))) box->SetButtonLayout(1);
}

// Does nothing for an empty Ref, a blocker already gone or one already closing. The same blocker
// can therefore be passed again by the coroutine's end, AboutToClose and Clear.
void CloseBlocker(const Ref<UISystem>& blocker) {
  if (UISystem* b = blocker.Get(); b && !b->closing()) b->Close(UISystemArena::kLinger);
}

}  // namespace

void UISystemArena::Register() {
  auto r = ComponentRegistry::Register<UISystemArena>(std::string(kTypeName));
  UISystem::AddProperties(r);
  // Callers by name pass (directToChallengePage).
  RegisteredScreen::RegisterShow(kTypeName, [](const RegisteredScreen::ShowArguments& a) { Show(a.value0 != 0); });
}

// The flags are static because no instance exists until the scene has loaded. Both are written on
// each call, so a choice left from an earlier opening cannot decide this one.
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

UIModuleArenaEntrance* UISystemArena::entrance() const { return mEntrance.Get(); }
UIModuleArenaChallenge* UISystemArena::challenge() const { return mChallenge.Get(); }
UIModuleArenaRewards* UISystemArena::rewards() const { return mRewards.Get(); }
UIModuleArenaLeaderboard* UISystemArena::leaderboard() const { return mLeaderboard.Get(); }
UIModuleArenaDefenseRecord* UISystemArena::defenseRecord() const { return mDefenseRecord.Get(); }

void UISystemArena::Init() {
  GameObject& root = gameObject();
  mEntrance = Panel<UIModuleArenaEntrance>(root, "Entrance");
  mChallenge = Panel<UIModuleArenaChallenge>(root, "Challenge");
  mRewards = Panel<UIModuleArenaRewards>(root, "Rewards");
  mLeaderboard = Panel<UIModuleArenaLeaderboard>(root, "Leaderboard");
  mDefenseRecord = Panel<UIModuleArenaDefenseRecord>(root, "DefenseRecord");
  // Looked up as plain objects and not through the Refs above, so a pop-up is hidden even when its
  // panel component is missing.
  for (GameObject* popup : {root.Find("Rewards"), root.Find("Leaderboard"), root.Find("DefenseRecord")})
    if (popup) popup->SetActive(false);
  if (GameObject* loop = root.Find("Loop")) mLoop = Ref<AudioSource>(loop->GetComponent<AudioSource>());
  mAnimator = Ref<Animator>(root.GetComponent<Animator>());

  // CheckInSequence depends on the first of these: without it the participation reply would go
  // unnoticed and joining would end at the time limit.
  TcpServerProxy& world = ServerProxyManager::worldServerProxy();
  world.Subscribe(PlayerMessage::ArenaParticipate, this, &UISystemArena::HandleArenaParticipate);
  world.Subscribe(PlayerMessage::ArenaSeasonMismatch, this, &UISystemArena::HandleArenaSeasonMismatch);
  world.Subscribe(PlayerMessage::ArenaResult, this, &UISystemArena::HandleArenaResult);
}

// The parameters live in the coroutine's frame, so a temporary lambda is fine for pending. gaveUp
// points into the caller's frame, which stays alive because the caller awaits this routine. The
// condition is negated since BoundedWait waits for something to become true.
Routine UISystemArena::WaitWhile(std::function<bool()> pending, bool* gaveUp, const char* what) {
  co_await BoundedWait::Until([pending = std::move(pending)] { return !pending(); }, BoundedWait::Clock::Game, gaveUp,
                              waitLimit);
  if (!*gaveUp) co_return;
  Log::Warning("UISystemArena: no {0} came within {1} s; the wait ends", what, waitLimit);
  ShowNotice(kTimeoutKey);
}

// Success is judged by LocalArena's state after the routine has ended, and gaveUp is written in
// both cases. There is no time limit at this level: the loop lasts as long as the synchronisation
// runs.
Routine UISystemArena::SyncArena(bool* gaveUp) {
  const RoutineHandle sync = LocalArena::Sync();
  while (sync.IsRunning()) co_await NextFrame();
  *gaveUp = LocalArena::outdated();
}

Routine UISystemArena::Preparation() {
  mPreparationBlocker = Ref<UISystem>(UISystemInputBlocker::Show(true, kBlockerFadeDelay));
  // These requests are not awaited here; only the season state and the participant record hold the
  // preparation up. Rivals already held are kept and not asked for again.
  ServerRequest::ArenaTopPlayerReplicate();
  ServerRequest::ArenaDefenseLoad();
  if (!LocalArena::rivalLoaded()) ServerRequest::ArenaLoad();
  bool gaveUp = false;
  co_await SyncArena(&gaveUp);
  if (!gaveUp) {
    co_await WaitSeconds(defenseRecordLoadDelay);
    ServerRequest::ArenaParticipantReplicate();
    co_await WaitWhile([] { return LocalArena::participantInfoOutdated(); }, &gaveUp, "participant record");
  }
  CloseBlocker(mPreparationBlocker);
  // Without the season state or the own record the screen has nothing true to show.
  if (gaveUp && !closing()) Close(kLinger);
}

void UISystemArena::AboutToClose() {
  AnimatedScreen::AboutToClose();
  CloseBlocker(mPreparationBlocker);
  CloseBlocker(mCheckInBlocker);
}

void UISystemArena::Clear() {
  AnimatedScreen::Clear();
  CloseBlocker(mPreparationBlocker);
  CloseBlocker(mCheckInBlocker);
}

// A failed preparation closes the screen, and then no page is opened. Either direct flag counts
// only while LocalArena is current; otherwise the entrance is shown alone. The defence records are
// a panel over the entrance, so that page is put up first.
void UISystemArena::PostInit() {
  if (closing()) return;
  if (mDirectToChallengePage && !LocalArena::outdated()) {
    ToChallengePage(true);
  } else if (mDirectToDefenseRecord && !LocalArena::outdated()) {
    ToEntrancePage(false);
    OpenDefenseRecords();
  } else {
    ToEntrancePage(false);
  }
}

void UISystemArena::TransitionIn() {
  AnimatedScreen::TransitionIn();
  UIModuleResourcePanel::ShowMode(this);
  UIModuleResourcePanel::SetDropDownInvisibility(false);
}

void UISystemArena::BackToFocus(UISystem* prev) {
  AnimatedScreen::BackToFocus(prev);
  UIModuleResourcePanel::ShowMode(this);
  UIModuleResourcePanel::SetDropDownInvisibility(false);
  // Refreshed only while it is the visible page; when the challenge page is up the entrance is
  // left alone.
  if (UIModuleArenaEntrance* page = mEntrance.Get(); page && page->gameObject().activeSelf()) page->Refresh();
}

void UISystemArena::TransitionOut() {
  AnimatedScreen::TransitionOut();
  if (AudioSource* loop = mLoop.Get()) StartRoutine(Tweeners::AudioFadeOut(*loop, kLoopFadeDuration));
}

void UISystemArena::ToChallengePage(bool afterBattle) {
  ModePages::ToOther(mEntrance.Get(), mChallenge.Get());
  if (UIModuleArenaChallenge* page = mChallenge.Get()) page->RivalRefresh(afterBattle);
}

void UISystemArena::ToEntrancePage(bool withAnimation) {
  ModePages::ToHome(mEntrance.Get(), mChallenge.Get(), withAnimation);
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

void UISystemArena::CheckIn() {
  if (closing()) return;
  // One check-in at a time: a second tap or a mismatch notice starts it afresh.
  StopRoutine(mCheckIn);
  // A stopped sequence never reaches its own CloseBlocker. Its blocker has to go here, before the
  // new sequence overwrites mCheckInBlocker and the old one can no longer be reached.
  CloseBlocker(mCheckInBlocker);
  mCheckIn = StartRoutine(CheckInSequence());
}

// The account's season decides the path. With season 7 running, an account still at 6, or no
// account record, sends the participation request; an account at 7 only waits for the rivals. Both
// paths end by closing the blocker and clearing mCheckingIn, but the challenge page is shown only
// if no wait gave up.
Routine UISystemArena::CheckInSequence() {
  mCheckingIn = true;
  mCheckInBlocker = Ref<UISystem>(UISystemInputBlocker::Show(true, kBlockerFadeDelay));
  bool gaveUp = false;
  co_await SyncArena(&gaveUp);
  if (!gaveUp) {
    const DataStructure::AccountInfo* account = LocalPlayer::accountInfo();
    if (!account || account->mArenaSeason != LocalArena::season()) {
      // Cleared before the request, or the true left by an earlier reply would end the wait at
      // once.
      mArenaParticipateFinished = false;
      ServerRequest::ArenaParticipate();
      co_await WaitWhile([this] { return !mArenaParticipateFinished; }, &gaveUp, "participation reply");
    } else {
      // Sends no request itself and relies on one made earlier, such as Preparation's ArenaLoad.
      // With rivals already held the wait has nothing to wait for.
      co_await WaitWhile([] { return !LocalArena::rivalLoaded(); }, &gaveUp, "rivals");
    }
  }
  if (!gaveUp) ToChallengePage(false);
  CloseBlocker(mCheckInBlocker);
  mCheckingIn = false;
}

// Only the arrival matters to the waiting check-in; the message's content is not read.
void UISystemArena::HandleArenaParticipate(NetReader&) { mArenaParticipateFinished = true; }

void UISystemArena::HandleArenaSeasonMismatch(NetReader&) {
  // Every blocker sits above the notice: a check-in or a battle start waiting for a reply
  // the server will not send would leave it untappable. Their waits are void now.
  StopRoutine(mCheckIn);
  // The stopped sequence can no longer reset this flag or close its blocker, so both are done
  // here.
  mCheckingIn = false;
  CloseBlocker(mCheckInBlocker);
  UISystemInputBlocker::CloseEvery(kLinger);
  UISystemPopupBox* box = UISystemPopupBox::Show(Localization::Get("arena_period_mismatch"));
  if (!box) return;
  box->SetButtonLayout(1);
  // The popup can outlast the screen, so the listener holds a Ref and gives up when the screen is
  // gone. The player's decision is ignored: either answer checks in again.
  const Ref<UISystemArena> self(this);
  box->OnDecision.AddListener([self](bool) {
    UISystemArena* arena = self.Get();
    if (!arena) return;
    if (UISystem* entry = RegisteredScreen::FindOpen("UISystemBattleEntrance2"); entry && !entry->closing())
      entry->Close(kLinger);
    if (UISystem* blocker = UISystem::inputBlocker(); blocker && !blocker->closing()) blocker->Close(kLinger);
    // Comes last because CheckIn puts up a blocker of its own, which the closing above would
    // otherwise hit.
    arena->CheckIn();
  });
}

void UISystemArena::HandleArenaResult(NetReader&) {}
