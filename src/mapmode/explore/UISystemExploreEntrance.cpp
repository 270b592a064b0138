#include "mapmode/explore/UISystemExploreEntrance.h"

#include "net/ServerReplication.h"
#include "net/Timelines.h"

UISystemExploreEntrance::UISystemExploreEntrance()
    : MapSeasonEntrance("explore_entrance_title", "explore_entrance_participate") {}

Routine UISystemExploreEntrance::AfterSync() {
  // The screen shows once the season's time-line is known, one frame after it was found;
  // a server that never sends it would hold the player behind the blocker, so the wait
  // ends after a limit and the screen opens with the season counted as ended.
  co_await AwaitTimeline(timelineWaitLimit, "explore_entrance_no_season", &mTimeline);
  if (mTimeline) co_await NextFrame();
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
  // After the time-line's line, so that the save's is the one shown; its end locks too.
  if (!ShowSeasonLine(LocalExplore::saveData().mEndTime - ServerReplication::serverTime()))
    SetInteractable(mButtonParticipate, false);
}

void UISystemExploreEntrance::RefreshStatus() {
  const int64_t left = mTimeline ? mTimeline->mEndTime - ServerReplication::serverTime() : 0;
  if (!ShowSeasonLine(left)) SetInteractable(mButtonParticipate, false);
  RefreshTickets();
}
