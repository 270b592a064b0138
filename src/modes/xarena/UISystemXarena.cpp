/*
 * Runs the Xarena screen: loads its scene, keeps the ladder up to date and passes news on to the
 * child panels. Show loads the scene and may leave a panel tag in the static sPendingTag; Init
 * finds the panels, Preparation requests the first data, and PostInit shows the entrance and acts
 * on the tag. While the screen lives, Tick measures the age of the ladder and RequestTopList
 * renews it. OnNotice turns each XarenaNotice into a refresh or a new request on the open screen.
 */
#include "modes/xarena/UISystemXarena.h"

#include <utility>

#include "modes/xarena/UIModuleXarenaAttackSetting.h"
#include "modes/xarena/UIModuleXarenaChallenge.h"
#include "modes/xarena/UIModuleXarenaDefenseRecord.h"
#include "modes/xarena/UIModuleXarenaDefenseSetting.h"
#include "modes/xarena/UIModuleXarenaEntrance.h"
#include "modes/xarena/UIModuleXarenaPrepare.h"
#include "modes/xarena/UIModuleXarenaSeasonRewards.h"
#include "modes/xarena/UIModuleXarenaTargetInfo.h"
#include "net/ServerRequest.h"
#include "platform/Animator.h"
#include "platform/AudioSource.h"
#include "platform/ComponentRegistry.h"
#include "platform/GameObject.h"
#include "platform/SceneManager.h"
#include "tables/MerchInfo.h"
#include "tables/MerchType.h"
#include "ui/framework/ModePages.h"
#include "ui/framework/RegisteredScreen.h"
#include "ui/framework/Tweeners.h"
#include "ui/framework/UISystemInputBlocker.h"
#include "ui/framework/WidgetRefs.h"
#include "ui/widgets/UIModuleResourcePanel.h"
#include "ui/widgets/UISystemRewardReceive.h"

namespace {

// Called from Preparation, AboutToClose and Clear, so the blocker may already be gone or closing;
// both cases are skipped.
void CloseBlocker(const Ref<UISystem>& blocker) {
  if (UISystem* b = blocker.Get(); b && !b->closing()) b->Close(UISystemXarena::kLinger);
}

}  // namespace

void UISystemXarena::Register() {
  auto r = ComponentRegistry::Register<UISystemXarena>(std::string(kTypeName));
  UISystem::AddProperties(r);
  // Callers by name pass the tag as value0.
  RegisteredScreen::RegisterShow(
      kTypeName, [](const RegisteredScreen::ShowArguments& a) { Show(static_cast<XarenaSubSystemTag>(a.value0)); });
}

// With no screen open, a Record tag is kept for PostInit; with one open, nothing is kept and
// OpenSubSystem acts at once. Store is not kept in either case, as it opens the merchant and needs
// no Xarena panel. The choice is made before LoadScene, so it looks at the screen that was there
// beforehand.
void UISystemXarena::Show(XarenaSubSystemTag tag) {
  // A panel's tag acts on the screen already open, or waits for the new one to be up.
  sPendingTag = tag == XarenaSubSystemTag::Store || Get() ? XarenaSubSystemTag::Nothing : tag;
  (void)SceneManager::LoadScene(kSceneName, LoadSceneMode::Additive);
  UIModuleXarenaEntrance::OpenSubSystem(tag);
}

UISystemXarena* UISystemXarena::Get() { return UISystem::Get<UISystemXarena>(); }

UIModuleXarenaEntrance* UISystemXarena::entrance() { return sEntrance.Get(); }
UIModuleXarenaSeasonRewards* UISystemXarena::seasonRewards() const { return mRewards.Get(); }
UIModuleXarenaChallenge* UISystemXarena::challenge() const { return mChallenge.Get(); }
UIModuleXarenaAttackSetting* UISystemXarena::attackSetting() const { return mAttackSetting.Get(); }
UIModuleXarenaDefenseSetting* UISystemXarena::defenseSetting() const { return mDefenseSetting.Get(); }
UIModuleXarenaPrepare* UISystemXarena::prepare() const { return mPrepare.Get(); }
UIModuleXarenaTargetInfo* UISystemXarena::targetInfo() const { return mTargetInfo.Get(); }
UIModuleXarenaDefenseRecord* UISystemXarena::defenseRecord() const { return mDefenseRecord.Get(); }

void UISystemXarena::Init() {
  GameObject& root = gameObject();
  sEntrance = WidgetRefs::At<UIModuleXarenaEntrance>(root, "Entrance");
  mRewards = WidgetRefs::At<UIModuleXarenaSeasonRewards>(root, "Rewards");
  mChallenge = WidgetRefs::At<UIModuleXarenaChallenge>(root, "Challenge");
  mAttackSetting = WidgetRefs::At<UIModuleXarenaAttackSetting>(root, "AttackSetting");
  mDefenseSetting = WidgetRefs::At<UIModuleXarenaDefenseSetting>(root, "DefenseSetting");
  mPrepare = WidgetRefs::At<UIModuleXarenaPrepare>(root, "Prepare");
  mTargetInfo = WidgetRefs::At<UIModuleXarenaTargetInfo>(root, "TargetInfo");
  mDefenseRecord = WidgetRefs::At<UIModuleXarenaDefenseRecord>(root, "DefenseRecord");
  // Entrance and Challenge are not in this list; ToEntrancePage settles those two when PostInit
  // calls it.
  for (const char* hidden : {"Rewards", "DefenseRecord", "Prepare", "TargetInfo", "DefenseSetting", "AttackSetting"})
    WidgetRefs::SetShown(root.Find(hidden), false);
  mLoop = WidgetRefs::At<AudioSource>(root, "Loop");
  mAnimator = Ref<Animator>(root.GetComponent<Animator>());
  // Counting starts from zero because Preparation sends the first ladder request itself.
  mTopListTimeSinceLastUpdate = 0.0f;
  mTopListWaitingForResult = false;
}

// Blocks input, sends both requests and lifts the blocker one frame later. It does not wait for
// the replies: the ladder is drawn when OnTopParticipantLoad is told of it.
Routine UISystemXarena::Preparation() {
  mPreparationBlocker = Ref<UISystem>(UISystemInputBlocker::Show(true, kBlockerFadeDelay));
  ServerRequest::RequestXarenaTopParticipantLoad();
  ServerRequest::RequestXarenaSeasonEntrance();
  co_await NextFrame();
  CloseBlocker(mPreparationBlocker);
}

void UISystemXarena::PostInit() {
  // The screen can be told to close while it is still preparing; it then opens no page and leaves
  // the tag alone.
  if (closing()) return;
  ToEntrancePage(false);
  // Taking the tag also resets it, so the next opening does not jump to the same panel again. The
  // entrance is shown first, so the panel opens over it.
  const XarenaSubSystemTag tag = std::exchange(sPendingTag, XarenaSubSystemTag::Nothing);
  UIModuleXarenaEntrance::OpenSubSystem(tag);
}

void UISystemXarena::TransitionIn() {
  AnimatedScreen::TransitionIn();
  UIModuleResourcePanel::ShowMode(this);
}

void UISystemXarena::BackToFocus(UISystem* prev) {
  AnimatedScreen::BackToFocus(prev);
  // Another screen had the focus in between, so the resource panel is asked for this screen's mode
  // again, as on the way in.
  UIModuleResourcePanel::ShowMode(this);
}

void UISystemXarena::TransitionOut() {
  AnimatedScreen::TransitionOut();
  if (AudioSource* loop = mLoop.Get()) StartRoutine(Tweeners::AudioFadeOut(*loop, kLoopFadeDuration));
}

void UISystemXarena::AboutToClose() {
  AnimatedScreen::AboutToClose();
  // The blocker is a screen of its own and does not go away with this one. If Preparation is cut
  // off before its last line, this call or the one in Clear lifts it.
  CloseBlocker(mPreparationBlocker);
}

void UISystemXarena::Clear() {
  AnimatedScreen::Clear();
  CloseBlocker(mPreparationBlocker);
}

void UISystemXarena::Tick(float deltaTime) {
  mTopListTimeSinceLastUpdate += deltaTime;
  // The interval renews the ladder in any case. The maximum wait counts only while a reply is
  // outstanding, so a lost reply is asked for again.
  if ((mTopListWaitingForResult && mTopListTimeSinceLastUpdate >= TopListUpdateMaxWaitTime) ||
      mTopListTimeSinceLastUpdate >= TopListUpdateInterval)
    RequestTopList();
}

void UISystemXarena::RequestTopList() {
  ServerRequest::RequestXarenaTopParticipantLoad();
  // Restarting the count makes both limits in Tick run from this request. The flag stays set until
  // OnTopParticipantLoad clears it.
  mTopListTimeSinceLastUpdate = 0.0f;
  mTopListWaitingForResult = true;
}

// ---- Panel openers ------------------------------------------------------------------------

void UISystemXarena::ShowChallenge() {
  // Like the other openers below, this does nothing when the template lacks the panel.
  if (UIModuleXarenaChallenge* panel = mChallenge.Get()) panel->TransitionIn();
}

void UISystemXarena::ShowRecord() {
  if (UIModuleXarenaDefenseRecord* panel = mDefenseRecord.Get()) panel->TransitionIn();
}

void UISystemXarena::ShowDefenseSetting() {
  if (UIModuleXarenaDefenseSetting* panel = mDefenseSetting.Get()) panel->TransitionIn();
}

void UISystemXarena::ShowAttackSetting(const DataStructure::XarenaParticipant& target) {
  if (UIModuleXarenaAttackSetting* panel = mAttackSetting.Get()) panel->Show(target);
}

void UISystemXarena::ShowSeasonReward() {
  if (UIModuleXarenaSeasonRewards* panel = mRewards.Get()) panel->TransitionIn();
}

void UISystemXarena::ShowTargetInfo(int32_t rank) {
  if (UIModuleXarenaTargetInfo* panel = mTargetInfo.Get()) {
    // The target is set before the opening, so the panel comes up with the header of the rank just
    // chosen.
    panel->SetTarget(rank);
    panel->TransitionIn();
  }
}

void UISystemXarena::ShowPrepare(int32_t defOrAtt) {
  if (UIModuleXarenaPrepare* panel = mPrepare.Get()) panel->Show(defOrAtt);
}

void UISystemXarena::ToEntrancePage(bool withAnimation) {
  ModePages::ToHome(sEntrance.Get(), mChallenge.Get(), withAnimation);
}

// ---- Refreshers ---------------------------------------------------------------------------

void UISystemXarena::OnTopParticipantLoad() {
  // Cleared even if the entrance is missing, or Tick would go on treating the reply as
  // outstanding. The timer is left alone, so the interval keeps counting from the request.
  mTopListWaitingForResult = false;
  if (UIModuleXarenaEntrance* page = sEntrance.Get()) page->Refresh();
}

// Sends nothing itself: it puts the timer at the interval so that the next Tick sends the request.
// Several marks before that Tick lead to a single request.
void UISystemXarena::SetTopParticipantDirty() { mTopListTimeSinceLastUpdate = TopListUpdateInterval; }

// Requests at once and resets the timer, so a stale mark set just before is used up and Tick does
// not send a second request.
void UISystemXarena::OnRankUpdate() { RequestTopList(); }

void UISystemXarena::OnHonorUpdate() {
  // A hidden entrance is skipped; its own half-second step rewrites these texts once it is shown.
  if (UIModuleXarenaEntrance* page = sEntrance.Get(); page && page->gameObject().activeSelf()) page->RefreshStatus();
}

void UISystemXarena::OnDefenseRecordGet() {
  if (UIModuleXarenaDefenseRecord* panel = mDefenseRecord.Get()) panel->Refresh();
}

void UISystemXarena::OnTeamShuffle(int32_t defOrAtt) {
  // Side 0 is the defence and refreshes its setting panel; side 1 goes to the attack setting.
  if (defOrAtt < 1) {
    if (UIModuleXarenaDefenseSetting* panel = mDefenseSetting.Get()) panel->Refresh(false);
  } else if (UIModuleXarenaAttackSetting* panel = mAttackSetting.Get()) {
    panel->Refresh();
  }
}

// The meaning of value depends on the notice: the side for TeamShuffled, the honour drawn for
// HonorDrawn, and unused for the rest. With no screen open the notice has no effect here.
void UISystemXarena::OnNotice(XarenaNotice notice, int32_t value) {
  UISystemXarena* screen = Get();
  if (!screen) return;
  switch (notice) {
    case XarenaNotice::TopListArrived:
      screen->OnTopParticipantLoad();
      break;
    // LocalXarena marks the list stale first for a rank within it, then tells the change.
    case XarenaNotice::RankChanged:
      screen->OnRankUpdate();
      break;
    case XarenaNotice::TopListStale:
      screen->SetTopParticipantDirty();
      break;
    case XarenaNotice::DefenseRecordsArrived:
      screen->OnDefenseRecordGet();
      break;
    case XarenaNotice::TeamShuffled:
      screen->OnTeamShuffle(value);
      break;
    case XarenaNotice::HonorDrawn: {
      screen->OnHonorUpdate();
      // Wraps the drawn amount as a single item, because the reward screen takes a span; the span
      // below covers just this local.
      const MerchInfo honor = MerchInfo::Of(MerchType::XarenaHonor, 0, value);
      (void)UISystemRewardReceive::Show(std::span<const MerchInfo>(&honor, 1));
      break;
    }
    // Honour that changed without a draw updates the texts but opens no reward screen.
    case XarenaNotice::HonorChanged:
      screen->OnHonorUpdate();
      break;
  }
}
