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
#include "platform/Routine.h"

class UISystemMazeEntrance : public MapSeasonEntrance<UISystemMazeEntrance> {
 public:
  static constexpr std::string_view kTypeName = "UISystemMazeEntrance";
  static constexpr std::string_view kSceneName = "MazeEntrance";

  UISystemMazeEntrance();
  void OnButtonParticipate() override;

 protected:
  void Init() override;
  void PostInit() override;
  void Tick(float deltaTime) override;
  Routine Preparation() override;

 private:
  // The season line and whether participation is open.
  void RefreshTime();
};
