#pragma once
// MazeAgent: the Maze map's walker: the party leader and the zone's enemies and bosses
// (see MapAgent). When the run puts the leader beside a map object (MoveBackFromAgent)
// the party's new cell is reported. Registered for templates as "MazeAgent".

#include "mapmode/MapAgent.h"

class MazeAgent : public MapAgent {
 protected:
  void OnMovedBack() override;
};
