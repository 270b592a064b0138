#include "mapmode/explore/UISystemExploreEntrance.h"

#include <string>

#include "mapmode/explore/ExploreMode.h"
#include "net/PlayerMessage.h"
#include "net/ServerReplication.h"
#include "net/Timelines.h"
#include "state/LocalExplore.h"
#include "ui/framework/UISystemInputBlocker.h"

namespace explore_entrance {

constexpr float kLinger = 2.0f;

}  // namespace explore_entrance

UISystemExploreEntrance::UISystemExploreEntrance()
    : MapSeasonEntrance("explore_entrance_title", "explore_entrance_participate") {}

// ---- Start -----------------------------------------------------------------------------

void UISystemExploreEntrance::Init() {
  MapSeasonEntrance::Init();
  // The guide button stays in view; it has nothing to show yet.
  SubscribeRunReplies(PlayerMessage::ExploreLoadBattle, &ExploreMode::HandleLoadBattleReply);
}

Routine UISystemExploreEntrance::Preparation() {
  const Ref<UISystem> blocker(UISystemInputBlocker::Show(true, blockerFadeDelay));
  co_await SyncWithin(LocalExplore::SyncSaveUpdate(), syncWaitLimit, "explore_entrance_timeout");
  // The screen shows once the season's time-line is known, one frame after it was found;
  // a server that never sends it would hold the player behind the blocker, so the wait
  // ends after a limit and the screen opens with the season counted as ended.
  co_await AwaitTimeline(timelineWaitLimit, "explore_entrance_no_season", &mTimeline);
  if (mTimeline) co_await NextFrame();
  if (UISystem* b = blocker.Get(); b && !b->closing()) b->Close(explore_entrance::kLinger);
}

void UISystemExploreEntrance::PostInit() {
  if (closing()) return;
  mTimeline = Timelines::Get(TimelineType::RealmExplorePeriod);
  RefreshStatus();
  // The only place that opens participation: later ticks may only lock it.
  SetInteractable(mButtonParticipate, mTimeline && ServerReplication::serverTime() < mTimeline->mEndTime);
}

void UISystemExploreEntrance::Tick(float) {
  if (closing()) return;
  // Without the period's time-line the ticket lines stay as PostInit wrote them.
  if (mTimeline) RefreshStatus();
  // After the time-line's line, so that the save's is the one shown.
  RefreshTime();
}

void UISystemExploreEntrance::RefreshStatus() {
  const int64_t left = mTimeline ? mTimeline->mEndTime - ServerReplication::serverTime() : 0;
  if (!ShowSeasonLine(left)) SetInteractable(mButtonParticipate, false);
  RefreshTickets();
}

void UISystemExploreEntrance::RefreshTime() {
  if (!ShowSeasonLine(LocalExplore::saveData().mEndTime - ServerReplication::serverTime()))
    SetInteractable(mButtonParticipate, false);
}

// ---- Participate -------------------------------------------------------------------------

void UISystemExploreEntrance::OnButtonParticipate() {
  if (!ParticipationAllowed(LocalExplore::saveData().IsEffectived(), "explore_entrance_season_ended")) return;
  StartParticipation(ExploreMode::Participate(*this), PlayerMessage::ExploreLoadBattle,
                     &ExploreMode::HandleLoadBattleReply, syncWaitLimit, "explore_entrance_timeout");
}
