/*
 * Reports the leader's new cell, provided a Maze mode exists.
 */
#include "mapmode/maze/MazeAgent.h"

#include "mapmode/maze/MazeMode.h"
#include "platform/GameObject.h"

void MazeAgent::OnMovedBack() {
  if (MazeMode* mode = MazeMode::instance()) mode->UpdatePlayerLocationToServer();
}
