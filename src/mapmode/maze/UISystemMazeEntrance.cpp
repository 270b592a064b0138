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

namespace maze_entrance {

constexpr float kLinger = 2.0f;

}  // namespace maze_entrance

UISystemMazeEntrance::UISystemMazeEntrance() : MapSeasonEntrance("maze_entrance_title", "maze_entrance_participate") {}

// ---- Start -----------------------------------------------------------------------------

void UISystemMazeEntrance::Init() {
  MapSeasonEntrance::Init();
  // The guide has nothing to show yet.
  if (GameObject* guide = gameObject().Find("ButtonGuide")) guide->SetActive(false);
  SubscribeRunReplies(PlayerMessage::MazeLoadBattle, &MazeMode::HandleLoadBattleReply);
}

Routine UISystemMazeEntrance::Preparation() {
  UISystemInputBlocker* opened = UISystemInputBlocker::Show(true, blockerFadeDelay);
  const Ref<UISystem> blocker(opened);
  // The save sync waits for the 7101 reply; a server that never answers would hold the
  // player behind the blocker, so the wait ends after a limit and the screen opens.
  co_await SyncWithin(LocalMaze::SyncSaveUpdate(), syncWaitLimit, "maze_entrance_timeout");
  if (UISystem* b = blocker.Get(); b && !b->closing()) b->Close(maze_entrance::kLinger);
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
  SetInteractable(mButtonParticipate, ShowSeasonLine(LocalMaze::saveData().mEndTime - ServerReplication::serverTime()));
}

// ---- Participate -------------------------------------------------------------------------

void UISystemMazeEntrance::OnButtonParticipate() {
  if (!ParticipationAllowed(LocalMaze::saveData().IsEffectived(), "explore_season_ended")) return;
  StartParticipation(MazeMode::Participate(*this), PlayerMessage::MazeLoadBattle, &MazeMode::HandleLoadBattleReply,
                     syncWaitLimit, "maze_entrance_timeout");
}
