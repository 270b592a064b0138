/*
 * Hosts the guild war pages: an entrance that serves as home, and three windows for participants,
 * challenge and battle history. Show stores the wanted page in mOpenPage and loads the scene; Init
 * then finds the panels and hides the windows, and PostInit brings in the entrance before opening
 * the stored page. Bring does most of the showing and hiding, through a panel's transitions if it
 * has a class and through its object otherwise. The static functions at the end pass guild war
 * news to the screen if it exists.
 */
#include "guild/UISystemGuildWar.h"

#include "core/Events.h"
#include "core/Localization.h"
#include "guild/UIModuleGuildWarEntrance.h"
#include "guild/UIModuleGuildWarParticipantManage.h"
#include "platform/AudioSource.h"
#include "platform/ComponentRegistry.h"
#include "platform/GameObject.h"
#include "platform/SceneManager.h"
#include "state/LocalGuild.h"
#include "state/LocalPlayer.h"
#include "ui/framework/ModePages.h"
#include "ui/framework/RegisteredScreen.h"
#include "ui/framework/Tweeners.h"
#include "ui/framework/UISystemPopupBox.h"

namespace {

// Gives an empty Ref if either the child or its component is missing, so users of the panels test
// Get() before each use.
template <class T>
Ref<T> Panel(GameObject& root, std::string_view name) {
  GameObject* child = root.Find(name);
  return Ref<T>(child ? child->GetComponent<T>() : nullptr);
}

// A panel in or out; a panel object without its class yet is shown or hidden as it is.
void Bring(GameObject* object, UIModule* panel, bool in) {
  if (panel) {
    if (in) panel->TransitionIn();
    else panel->TransitionOut();
  } else if (object) {
    object->SetActive(in);
  }
}

}  // namespace

void UISystemGuildWar::Register() {
  auto r = ComponentRegistry::Register<UISystemGuildWar>(std::string(kTypeName));
  UISystem::AddProperties(r);
  // Callers by name pass {page, 0, 0}; an unknown page opens the entrance alone.
  RegisteredScreen::RegisterShow(kTypeName, [](const RegisteredScreen::ShowArguments& a) {
    // The range test relies on BattleHistory having the highest value in SubPage; a page added
    // after it would be turned into None here. A value of -1 also becomes None.
    const bool known = a.value0 >= 0 && a.value0 <= static_cast<int32_t>(SubPage::BattleHistory);
    Show(known ? static_cast<SubPage>(a.value0) : SubPage::None);
  });
}

void UISystemGuildWar::Show(SubPage openPage) {
  // Set before loading, because the scene load carries no arguments and PostInit reads the page
  // from here. Each Show overwrites it, so an earlier choice does not carry over.
  mOpenPage = openPage;
  (void)SceneManager::LoadScene(kSceneName, LoadSceneMode::Additive);
}

UISystemGuildWar* UISystemGuildWar::Get() { return UISystem::Get<UISystemGuildWar>(); }

UIModuleGuildWarEntrance* UISystemGuildWar::entrance() const { return mEntrancePage.Get(); }
UIModuleGuildWarParticipantManage* UISystemGuildWar::participantManage() const { return mParticipantManage.Get(); }
UIModule* UISystemGuildWar::challengeView() const { return mChallengeView.Get(); }
UIModule* UISystemGuildWar::battleHistory() const { return mBattleHistory.Get(); }

// The entrance does not count as a window. A panel object without its component is not seen here
// even while it is active.
bool UISystemGuildWar::WindowShown() const {
  const UIModule* panels[] = {mParticipantManage.Get(), mChallengeView.Get(), mBattleHistory.Get()};
  for (const UIModule* panel : panels)
    if (panel && panel->gameObject().activeSelf()) return true;
  return false;
}

void UISystemGuildWar::Init() {
  GameObject& root = gameObject();
  mEntrancePage = Panel<UIModuleGuildWarEntrance>(root, "Entrance");
  mParticipantManage = Panel<UIModuleGuildWarParticipantManage>(root, "ParticipantManage");
  mChallengeView = Panel<UIModule>(root, "Challenge");
  mBattleHistory = Panel<UIModule>(root, "BattleHistory");
  // Hides by object name rather than through the Refs, so that panels without a component start
  // hidden too.
  for (const char* name : {"ParticipantManage", "Challenge", "BattleHistory"})
    if (GameObject* panel = root.Find(name)) panel->SetActive(false);
  if (GameObject* loop = root.Find("Loop")) mLoop = Ref<AudioSource>(loop->GetComponent<AudioSource>());
  (void)AddEvent(EventEnum::LeaveGuild, &UISystemGuildWar::OnLeaveGuild);
}

void UISystemGuildWar::PostInit() {
  // A screen already on its way out should not bring its pages in.
  if (closing()) return;
  // Must come before the switch: ToEntrancePage puts the challenge panel away and would hide one
  // opened earlier.
  ToEntrancePage(false);
  switch (mOpenPage) {
    case SubPage::ParticipantManage:
      OpenParticipantManage();
      break;
    case SubPage::Challenge:
      // The rival list stands over the entrance, which stays active beneath it.
      Bring(gameObject().Find("Challenge"), mChallengeView.Get(), true);
      break;
    case SubPage::BattleHistory:
      OpenBattleHistory();
      break;
    case SubPage::None:
      break;
  }
}

void UISystemGuildWar::TransitionOut() {
  AnimatedScreen::TransitionOut();
  // The looping sound fades over kLoopFadeDuration instead of stopping dead while the screen goes
  // out.
  if (AudioSource* loop = mLoop.Get()) StartRoutine(Tweeners::AudioFadeOut(*loop, kLoopFadeDuration));
}

// The cause makes no difference: without a guild the screen has nothing to show, so it closes
// either way.
void UISystemGuildWar::OnLeaveGuild(GuildLeaveCause /*cause*/) {
  if (!closing()) Close(kLinger);
}

// Undoes OpenChallengeView: the challenge panel goes out and the entrance returns. The participant
// and history windows are not touched.
void UISystemGuildWar::ToEntrancePage(bool withAnimation) {
  Bring(gameObject().Find("Challenge"), mChallengeView.Get(), false);
  ModePages::ToHome(mEntrancePage.Get(), nullptr, withAnimation);
}

// Opens only through the panel's class. Unlike the two panels shown by Bring, there is no fallback
// to activating the bare object.
void UISystemGuildWar::OpenParticipantManage() {
  if (UIModuleGuildWarParticipantManage* panel = mParticipantManage.Get()) panel->TransitionIn();
}

void UISystemGuildWar::OpenBattleHistory() { Bring(gameObject().Find("BattleHistory"), mBattleHistory.Get(), true); }

// Here the challenge panel replaces the entrance, whereas PostInit lays it over an entrance that
// stays active.
void UISystemGuildWar::OpenChallengeView() {
  Bring(gameObject().Find("Challenge"), mChallengeView.Get(), true);
  if (UIModuleGuildWarEntrance* page = mEntrancePage.Get()) page->TransitionOut();
}

// Only panels active at the moment are redrawn; the challenge and history panels take no part.
void UISystemGuildWar::RefreshPanels() {
  if (UIModuleGuildWarEntrance* page = mEntrancePage.Get(); page && page->gameObject().activeSelf()) page->Refresh();
  if (UIModuleGuildWarParticipantManage* panel = mParticipantManage.Get(); panel && panel->gameObject().activeSelf())
    panel->Refresh();
}

// Each new entry refreshes the visible panels, but the confirmation is for the player's own entry
// alone. With no screen present nothing happens, the confirmation included.
void UISystemGuildWar::OnGuildWarApplyRelay(const DataStructure::GuildWarParticipant& entry) {
  UISystemGuildWar* screen = Get();
  if (!screen) return;
  screen->RefreshPanels();
  if (entry.mInfo.mPlayer == LocalPlayer::guid()) {
    // The player's own entry closes the application at once, so the Apply button reads as
    // used behind the confirmation rather than at the next status refresh.
    if (UIModuleGuildWarEntrance* page = screen->mEntrancePage.Get(); page && page->gameObject().activeSelf())
      page->RefreshStatus();
    if (UISystemPopupBox* box = UISystemPopupBox::Show(Localization::Get("guild_war_apply_succeeded")))
      box->SetButtonLayout(1);
  }
}

void UISystemGuildWar::OnGuildWarParticipantChange() {
  if (UISystemGuildWar* screen = Get()) screen->RefreshPanels();
}

// Can be called at any time: it does nothing if no screen exists or if the screen is already
// closing.
void UISystemGuildWar::CloseOpen() {
  if (UISystemGuildWar* screen = Get(); screen && !screen->closing()) screen->Close(kLinger);
}
