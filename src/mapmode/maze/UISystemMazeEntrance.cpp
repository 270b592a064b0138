#include "mapmode/maze/UISystemMazeEntrance.h"

#include "core/Localization.h"
#include "core/TextFormat.h"
#include "mapmode/maze/MazeMode.h"
#include "net/NetReader.h"
#include "net/PlayerMessage.h"
#include "net/ServerProxyManager.h"
#include "net/ServerReplication.h"
#include "net/StringHelper.h"
#include "net/Timelines.h"
#include "platform/Button.h"
#include "platform/ComponentRegistry.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/SceneManager.h"
#include "platform/Time.h"
#include "state/LocalMaze.h"
#include "ui/framework/RegisteredScreen.h"
#include "ui/framework/RoomCheck.h"
#include "ui/framework/UISystemInputBlocker.h"
#include "ui/framework/UISystemPopupBox.h"

namespace {

constexpr float kLinger = 2.0f;

Ref<UISystemMazeEntrance> gCurrent;

}  // namespace

UISystemMazeEntrance::UISystemMazeEntrance() : MapEntranceScreen("maze_entrance_title", "maze_entrance_participate") {}
UISystemMazeEntrance::~UISystemMazeEntrance() = default;

void UISystemMazeEntrance::Register() { RegisterEntrance<UISystemMazeEntrance>("UISystemMazeEntrance"); }

void UISystemMazeEntrance::Show() { (void)SceneManager::LoadScene(std::string(kSceneName), LoadSceneMode::Additive); }

UISystemMazeEntrance* UISystemMazeEntrance::Current() { return gCurrent.Get(); }

// ---- Start -----------------------------------------------------------------------------

void UISystemMazeEntrance::Init() {
  gCurrent = Ref<UISystemMazeEntrance>(this);
  MapEntranceScreen::Init();
  // The guide has nothing to show yet.
  if (GameObject* guide = gameObject().Find("ButtonGuide")) guide->SetActive(false);
  auto& world = ServerProxyManager::worldServerProxy();
  world.Subscribe(PlayerMessage::RealmParticipate, this, &UISystemMazeEntrance::HandleRealmParticipate);
  world.Subscribe(PlayerMessage::MazeLoadBattle, this, &UISystemMazeEntrance::HandleMazeLoadBattle);
}

Routine UISystemMazeEntrance::Preparation() {
  UISystemInputBlocker* opened = UISystemInputBlocker::Show(true, blockerFadeDelay);
  const Ref<UISystem> blocker(opened);
  // The save sync waits for the 7101 reply; a server that never answers would hold the
  // player behind the blocker, so the wait ends after a limit and the screen opens.
  co_await SyncWithin(LocalMaze::SyncSaveUpdate(), syncWaitLimit, "maze_entrance_timeout");
  if (UISystem* b = blocker.Get(); b && !b->closing()) b->Close(kLinger);
}

void UISystemMazeEntrance::PostInit() {
  if (closing()) return;
  mTimeline = Timelines::Get(TimelineType::RealmExplorePeriod);
  RefreshTickets();
}

void UISystemMazeEntrance::Tick(float) {
  if (closing()) return;
  // Without the period's time-line the ticket lines stay as PostInit wrote them.
  if (mTimeline) RefreshTickets();
  RefreshTime();
}

void UISystemMazeEntrance::RefreshTime() {
  const int64_t remaining = LocalMaze::saveData().mEndTime - ServerReplication::serverTime();
  if (remaining < 1) {
    SetInteractable(mButtonParticipate, false);
    SetLabel(mStatus, Localization::Get("explore_postseason"));
    return;
  }
  SetInteractable(mButtonParticipate, true);
  SetLabel(mStatus, TextFormat::Format(Localization::Get("explore_duration"), StringHelper::TimeSpanString(remaining)));
}

// ---- Participate -------------------------------------------------------------------------

void UISystemMazeEntrance::OnButtonParticipate() {
  if (closing() || loadPending()) return;
  if (!RoomCheck::Passes([](const std::string& text) {
        if (UISystemPopupBox* box = UISystemPopupBox::Show(text)) box->SetButtonLayout(1);
      }))
    return;
  // Start and end both bound the season: a save whose season has not begun is refused.
  if (!LocalMaze::saveData().IsEffectived()) {
    ShowNotice("explore_season_ended");
    return;
  }
  StartRoutine(MazeMode::Participate(*this));
  // Participate subscribed the reply to the run's start; the entrance's own handler takes
  // it back, so that it also knows the reply came, and hands it on to the same start.
  ServerProxyManager::worldServerProxy().Subscribe(PlayerMessage::MazeLoadBattle, this,
                                                   &UISystemMazeEntrance::HandleMazeLoadBattle);
  WatchLoadReply(syncWaitLimit, "maze_entrance_timeout");
}

void UISystemMazeEntrance::HandleMazeLoadBattle(NetReader& reader) {
  LoadReplyArrived();
  MazeMode::HandleLoadBattleReply(reader);
}
