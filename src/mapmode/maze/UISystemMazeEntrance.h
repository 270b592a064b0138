#pragma once
// UISystemMazeEntrance: the castle-side door of the Maze season, the additive scene
// "MazeEntrance", over the map modes' shared MapEntranceScreen (ticket block, ticket
// purchase, season screens). It is opened by the mode selection, the go-to action Maze
// and LocalMaze when the castle starts after a Maze run with nowhere else to go.
//
// Before it shows it synchronises the Maze save (7101) behind an input blocker; a server
// that does not answer within syncWaitLimit seconds ends the wait with a notice and the
// screen opens anyway. The season line follows the save's end every second and locks
// participation once the season is over. Participating checks the barracks, then the
// gear, skill scroll and gem inventories, then the season, and only then asks for the
// run (MazeMode::Participate, 7102); the reply starts the run through
// MazeMode::HandleLoadBattleReply. A reply that does not come within syncWaitLimit
// seconds frees the input again with a notice. Main thread only.
//
//   UISystemMazeEntrance::Show();

#include <string_view>

#include "mapmode/MapEntranceScreen.h"
#include "mapmode/maze/MazeMode.h"
#include "net/PlayerMessage.h"
#include "state/LocalMaze.h"

class UISystemMazeEntrance : public MapSeasonEntrance<UISystemMazeEntrance, MazeMode, LocalMaze> {
 public:
  static constexpr std::string_view kTypeName = "UISystemMazeEntrance";
  static constexpr std::string_view kSceneName = "MazeEntrance";
  static constexpr PlayerMessage kLoadReply = PlayerMessage::MazeLoadBattle;
  // The guide has nothing to show yet.
  static constexpr bool kGuideShown = false;

  UISystemMazeEntrance();

 protected:
  void PostInit() override;
  void Tick(float deltaTime) override;
  std::string_view SeasonEndedKey() const override { return "explore_season_ended"; }
  std::string_view TimeoutKey() const override { return "maze_entrance_timeout"; }
};
