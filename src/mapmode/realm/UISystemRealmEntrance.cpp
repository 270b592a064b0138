#include "mapmode/realm/UISystemRealmEntrance.h"

#include <string>

#include "core/ExtensionFunctions.h"
#include "core/Localization.h"
#include "core/TextFormat.h"
#include "mapmode/realm/RealmMode.h"
#include "model/AccountInfo.h"
#include "model/UsedTicketType.h"
#include "net/NetReader.h"
#include "net/PlayerMessage.h"
#include "net/ServerProxyManager.h"
#include "net/ServerReplication.h"
#include "net/ServerRequest.h"
#include "net/StringHelper.h"
#include "net/Timelines.h"
#include "platform/Button.h"
#include "platform/ComponentRegistry.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/SceneManager.h"
#include "platform/Text.h"
#include "platform/Time.h"
#include "state/LocalPlayer.h"
#include "state/LocalRealm.h"
#include "state/LocalVip.h"
#include "tables/VipPrivilegeTable.h"
#include "ui/framework/RegisteredScreen.h"
#include "ui/framework/UISystemInputBlocker.h"
#include "ui/framework/UISystemPopupBox.h"
#include "ui/widgets/UIModuleResourcePanel.h"

namespace realm_entrance {

constexpr float kLinger = 2.0f;

Ref<UISystemRealmEntrance> gCurrent;

void ShowNotice(const std::string& key) {
  if (UISystemPopupBox* box = UISystemPopupBox::Show(Localization::Get(key))) box->SetButtonLayout(1);
}

void SetLabel(const Ref<Text>& label, const std::string& text) {
  if (Text* t = label.Get()) t->SetText(text);
}

void SetInteractable(const Ref<Button>& button, bool on) {
  // Through the presentation too, so that a locked button looks locked.
  if (Button* b = button.Get()) ExtensionFunctions::SetInteractable(b, on);
}

}  // namespace realm_entrance

UISystemRealmEntrance::UISystemRealmEntrance() = default;
UISystemRealmEntrance::~UISystemRealmEntrance() = default;

void UISystemRealmEntrance::Register() {
  using S = UISystemRealmEntrance;
  auto registration = ComponentRegistry::Register<S>("UISystemRealmEntrance");
  UISystem::AddProperties(registration)
      .EntryPoint("OnButtonParticipate", &S::OnButtonParticipate)
      .EntryPoint("OnButtonShop", &S::OnButtonShop)
      .EntryPoint("OnButtonProgress", &S::OnButtonProgress)
      .EntryPoint("OnButtonLeaderboard", &S::OnButtonLeaderboard)
      .EntryPoint("OnButtonViewTalent", &S::OnButtonViewTalent)
      .EntryPoint("OnButtonPurchaseTicket", &S::OnButtonPurchaseTicket)
      .EntryPoint("OnButtonGuide", &S::OnButtonGuide)
      .EntryPoint("OnButtonBack", &S::OnButtonBack);
  RegisteredScreen::RegisterShow("UISystemRealmEntrance", [](const RegisteredScreen::ShowArguments&) { Show(); });
}

void UISystemRealmEntrance::Show() { (void)SceneManager::LoadScene(std::string(kSceneName), LoadSceneMode::Additive); }

UISystemRealmEntrance* UISystemRealmEntrance::Current() { return realm_entrance::gCurrent.Get(); }

int32_t UISystemRealmEntrance::MaxTicketCount() {
  return int32_t{ServerReplication::playerModule().mMaxRealmTicket} +
         VipPrivilegeTable::GetPrivilegeParam1(LocalVip::Level(), VipPrivilegeType::RealmTicket);
}

// ---- Start -----------------------------------------------------------------------------

void UISystemRealmEntrance::Init() {
  realm_entrance::gCurrent = Ref<UISystemRealmEntrance>(this);
  GameObject& root = gameObject();
  mStatus = Ref<Text>(root.GetComponentAt<Text>("Status"));
  mTicketCount = Ref<Text>(root.GetComponentAt<Text>("RealmTicket/Label"));
  mRefreshTicketStatus = Ref<Text>(root.GetComponentAt<Text>("RealmTicket/Status"));
  realm_entrance::SetLabel(mStatus, "");
  realm_entrance::SetLabel(mRefreshTicketStatus, "");
  const auto wire = [this, &root](const char* path, Ref<Button>* slot, void (UISystemRealmEntrance::*handler)()) {
    Button* button = root.GetComponentAt<Button>(path);
    if (!button) {
      Log::Warning("UISystemRealmEntrance: no button at {0}", path);
      return;
    }
    if (slot) *slot = Ref<Button>(button);
    button->onClick().AddListener(Ref<Object>(this), [this, handler] { (this->*handler)(); });
  };
  wire("ButtonLayout/ButtonParticipate", &mButtonParticipate, &UISystemRealmEntrance::OnButtonParticipate);
  wire("ButtonLayout/ButtonShop", &mButtonShop, &UISystemRealmEntrance::OnButtonShop);
  wire("ButtonLayout/ButtonProgress", &mButtonProgress, &UISystemRealmEntrance::OnButtonProgress);
  wire("ButtonLeaderboard", &mButtonLeaderboard, &UISystemRealmEntrance::OnButtonLeaderboard);
  wire("ButtonTalent", &mButtonViewTalent, &UISystemRealmEntrance::OnButtonViewTalent);
  wire("RealmTicket/Icon", &mButtonPurchaseTicket, &UISystemRealmEntrance::OnButtonPurchaseTicket);
  wire("ButtonGuide", nullptr, &UISystemRealmEntrance::OnButtonGuide);
  wire("ButtonBack", nullptr, &UISystemRealmEntrance::OnButtonBack);
  const auto label = [&root](const char* path, const char* key) {
    if (Text* text = root.GetComponentAt<Text>(path)) text->SetText(Localization::Get(key));
  };
  label("Title", "realm_entrance_title");
  label("ButtonLayout/ButtonParticipate/Label", "realm_entrance_participate");
  label("ButtonLayout/ButtonShop/Label", "realm_entrance_shop");
  label("ButtonLayout/ButtonProgress/Label", "realm_entrance_progress");
  label("ButtonLeaderboard/Label", "realm_entrance_leaderboard");
  label("ButtonTalent/Label", "realm_entrance_talent");
  // Nothing can start before the preparation has seen the playing period.
  realm_entrance::SetInteractable(mButtonParticipate, false);
  ServerProxyManager::worldServerProxy().Subscribe(PlayerMessage::RealmParticipate, this,
                                                   &UISystemRealmEntrance::HandleParticipate);
}

Routine UISystemRealmEntrance::Preparation() {
  mLoadingBlocker = Ref<UISystem>(UISystemInputBlocker::Show(true, blockerFadeDelay));
  co_await LocalRealm::Sync();
  if (LocalRealm::syncTimedOut()) {
    // The cache's presenter has said the server did not answer; without the player's
    // Realm state nothing here can be decided, so the entrance does not open.
    if (UISystem* blocker = mLoadingBlocker.Get(); blocker && !blocker->closing())
      blocker->Close(realm_entrance::kLinger);
    if (!closing()) Close(realm_entrance::kLinger);
    co_return;
  }
  // The playing period's time-line, looked up once per frame; a server that never sends
  // it would hold the player behind the blocker, so the wait ends after a limit.
  const double waitStart = Time::unscaledTimeAsDouble();
  while (!Timelines::Get(TimelineType::RealmExplorePeriod)) {
    if (Time::unscaledTimeAsDouble() - waitStart >= timelineWaitLimit) {
      Log::Warning("UISystemRealmEntrance: no Realm playing period after {0} s; the season counts as ended",
                   timelineWaitLimit);
      mTimelineWaitGaveUp = true;
      realm_entrance::ShowNotice("realm_season_ended");
      break;
    }
    co_await NextFrame();
  }
  co_await LocalRealm::SyncLeaderboard();
  if (UISystem* blocker = mLoadingBlocker.Get(); blocker && !blocker->closing())
    blocker->Close(realm_entrance::kLinger);
  mLoadingBlocker = {};
}

void UISystemRealmEntrance::PostInit() {
  if (closing()) return;
  mTimeline = Timelines::Get(TimelineType::RealmExplorePeriod);
  RefreshStatus();
  // A run left over from a playing period that has ended is closed on the server.
  if (LocalRealm::hasSaveState() && !PlayingPeriodOpen()) ServerRequest::RealmGameOver();
  realm_entrance::SetInteractable(mButtonParticipate, PlayingPeriodOpen());
}

void UISystemRealmEntrance::Tick(float) {
  if (closing() || !postInitFinish()) return;
  // The time-line cache may learn of the period later than the preparation did.
  if (!mTimeline) mTimeline = Timelines::Get(TimelineType::RealmExplorePeriod);
  if (mTimeline) RefreshStatus();
}

void UISystemRealmEntrance::TransitionIn() {
  AnimatedScreen::TransitionIn();
  UIModuleResourcePanel::SetDropDownInvisibility(false);
}

bool UISystemRealmEntrance::PlayingPeriodOpen() const {
  return mTimeline && ServerReplication::serverTime() < mTimeline->mEndTime;
}

void UISystemRealmEntrance::RefreshStatus() {
  const int64_t now = ServerReplication::serverTime();
  if (PlayingPeriodOpen()) {
    realm_entrance::SetLabel(mStatus, TextFormat::Format(Localization::Get("realm_duration"),
                                                         StringHelper::TimeSpanString(mTimeline->mEndTime - now)));
  } else {
    realm_entrance::SetLabel(mStatus, Localization::Get("realm_postseason"));
    realm_entrance::SetInteractable(mButtonParticipate, false);
  }

  const DataStructure::AccountInfo* account = LocalPlayer::accountInfo();
  if (!account) return;
  if (now < account->mRefreshTicketTimeStamp) {
    realm_entrance::SetLabel(mRefreshTicketStatus,
                             TextFormat::Format(Localization::Get("realm_ticket_refresh"),
                                                StringHelper::TimeSpanString(account->mRefreshTicketTimeStamp - now)));
  } else if (!mRequestRefresh) {
    // The refill time has passed: asked once per opening, however long the screen stays.
    mRequestRefresh = true;
    ServerRequest::SyncTicketRefresh();
  }
  realm_entrance::SetLabel(mTicketCount, TextFormat::Format("{0}/{1}", account->mRealmTicketCount, MaxTicketCount()));
}

// ---- Buttons ---------------------------------------------------------------------------

void UISystemRealmEntrance::OnButtonParticipate() {
  if (closing()) return;
  if (!PlayingPeriodOpen()) {
    realm_entrance::ShowNotice("realm_season_ended");
    return;
  }
  // Only a run of this very season is continued; any other starts over.
  if (LocalRealm::hasSaveState() && mTimeline->mRepeat == LocalRealm::participant().mRealmID) {
    RealmMode::Begin();
    return;
  }
  RegisteredScreen::OpenScene("UISystemRealmBrigadeAssembler", "RealmBrigadeAssembler");
}

void UISystemRealmEntrance::OnButtonShop() { RegisteredScreen::OpenScene("UISystemRealmShop", "RealmShop"); }

void UISystemRealmEntrance::OnButtonProgress() {
  if (!LocalRealm::RealmPeroidOnGoing()) {
    realm_entrance::ShowNotice("realm_passport_season_ended");
    return;
  }
  RegisteredScreen::OpenScene("UISystemRealmPassport", "RealmPassport");
}

void UISystemRealmEntrance::OnButtonLeaderboard() {
  RegisteredScreen::OpenScene("UISystemRealmLeaderboard", "RealmLeaderboard");
}

void UISystemRealmEntrance::OnButtonViewTalent() {
  RegisteredScreen::OpenScene("UISystemRealmTalentViewer", "RealmTalentViewer");
}

void UISystemRealmEntrance::OnButtonPurchaseTicket() {
  const DataStructure::AccountInfo* account = LocalPlayer::accountInfo();
  constexpr int32_t kRealmTicketBit = 1 << static_cast<int32_t>(UsedTicketType::RealmTicket);
  if (!account || (account->mUsedTicketRecord & kRealmTicketBit) == 0) {
    realm_entrance::ShowNotice("purchase_ticket_not_usedout");
    return;
  }
  const int32_t purchasable = VipPrivilegeTable::GetPrivilegeParam1(LocalVip::Level(), VipPrivilegeType::RealmPurchase);
  if (account->mRealmTicketPurchaseCount >= purchasable) {
    realm_entrance::ShowNotice("purchase_ticket_over_purchase");
    return;
  }
  RegisteredScreen::OpenScene("UISystemPurchaseTicketPopup", "PurchaseTicketPopup",
                              {static_cast<int32_t>(UsedTicketType::RealmTicket), 0, 0});
}

void UISystemRealmEntrance::OnButtonBack() {
  if (!closing()) Close(realm_entrance::kLinger);
}

// ---- Server ------------------------------------------------------------------------------

void UISystemRealmEntrance::HandleParticipate(NetReader&) {
  // The body is not read: the run the brigade assembler asked for has begun.
  if (closing()) return;
  RealmMode::Begin();
}
