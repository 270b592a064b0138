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

}  // namespace realm_entrance

UISystemRealmEntrance::UISystemRealmEntrance()
    : MapEntranceScreen("realm_entrance_title", "realm_entrance_participate", GuideType::Realm) {}
UISystemRealmEntrance::~UISystemRealmEntrance() = default;

void UISystemRealmEntrance::Register() { RegisterEntrance<UISystemRealmEntrance>("UISystemRealmEntrance"); }

void UISystemRealmEntrance::Show() { (void)SceneManager::LoadScene(std::string(kSceneName), LoadSceneMode::Additive); }

UISystemRealmEntrance* UISystemRealmEntrance::Current() { return realm_entrance::gCurrent.Get(); }

// ---- Start -----------------------------------------------------------------------------

void UISystemRealmEntrance::Init() {
  realm_entrance::gCurrent = Ref<UISystemRealmEntrance>(this);
  MapEntranceScreen::Init();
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
  std::shared_ptr<const ServerTimeline> period;
  co_await AwaitTimeline(timelineWaitLimit, "realm_season_ended", &period);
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
  SetInteractable(mButtonParticipate, PlayingPeriodOpen());
}

void UISystemRealmEntrance::Tick(float) {
  if (closing() || !postInitFinish()) return;
  // The time-line cache may learn of the period later than the preparation did.
  if (!mTimeline) mTimeline = Timelines::Get(TimelineType::RealmExplorePeriod);
  if (mTimeline) RefreshStatus();
}

bool UISystemRealmEntrance::PlayingPeriodOpen() const {
  return mTimeline && ServerReplication::serverTime() < mTimeline->mEndTime;
}

void UISystemRealmEntrance::RefreshStatus() {
  const int64_t now = ServerReplication::serverTime();
  if (PlayingPeriodOpen()) {
    SetLabel(mStatus, TextFormat::Format(Localization::Get("realm_duration"),
                                         StringHelper::TimeSpanString(mTimeline->mEndTime - now)));
  } else {
    SetLabel(mStatus, Localization::Get("realm_postseason"));
    SetInteractable(mButtonParticipate, false);
  }

  RefreshTickets();
}

// ---- Buttons ---------------------------------------------------------------------------

void UISystemRealmEntrance::OnButtonParticipate() {
  if (closing()) return;
  if (!PlayingPeriodOpen()) {
    ShowNotice("realm_season_ended");
    return;
  }
  // Only a run of this very season is continued; any other starts over.
  if (LocalRealm::hasSaveState() && mTimeline->mRepeat == LocalRealm::participant().mRealmID) {
    RealmMode::Begin();
    return;
  }
  RegisteredScreen::OpenScene("UISystemRealmBrigadeAssembler", "RealmBrigadeAssembler");
}

void UISystemRealmEntrance::OnButtonProgress() {
  if (!LocalRealm::RealmPeroidOnGoing()) {
    ShowNotice("realm_passport_season_ended");
    return;
  }
  MapEntranceScreen::OnButtonProgress();
}

// ---- Server ------------------------------------------------------------------------------

void UISystemRealmEntrance::HandleParticipate(NetReader&) {
  // The body is not read: the run the brigade assembler asked for has begun.
  if (closing()) return;
  RealmMode::Begin();
}
