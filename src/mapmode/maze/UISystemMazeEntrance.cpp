#include "mapmode/maze/UISystemMazeEntrance.h"

#include "net/ServerReplication.h"
#include "net/Timelines.h"

UISystemMazeEntrance::UISystemMazeEntrance() : MapSeasonEntrance("maze_entrance_title", "maze_entrance_participate") {}

void UISystemMazeEntrance::PostInit() {
  if (closing()) return;
  mTimeline = Timelines::Get(TimelineType::RealmExplorePeriod);
  RefreshTickets();
}

void UISystemMazeEntrance::Tick(float) {
  if (closing()) return;
  // Without the period's time-line the ticket lines stay as PostInit wrote them.
  if (mTimeline) RefreshTickets();
  // The season line and whether participation is open, from the save's end.
  SetInteractable(mButtonParticipate, ShowSeasonLine(LocalMaze::saveData().mEndTime - ServerReplication::serverTime()));
}
