// The Maze map's thin camera and audio components.
#include "mapmode/maze/MazeAgent.h"
#include "mapmode/maze/MazeAudio.h"
#include "mapmode/maze/MazeCameraDirector.h"
#include "mapmode/maze/MazeMode.h"
#include "platform/ComponentRegistry.h"

void MazeCameraDirector::Register() { ComponentRegistry::Register<MazeCameraDirector>("MazeCameraDirector"); }

// The state is static in MazeMode, so this needs no running controller.
RealmModeState MazeCameraDirector::modeState() const { return MazeMode::state(); }

GameObject* MazeCameraDirector::playerAgentObject() const {
  MazeAgent* player = MazeMode::player();
  // Null while there is no player walker, so callers must check it.
  return player ? &player->gameObject() : nullptr;
}

void MazeAudio::Register() {
  // The handle is kept because AddProperties adds to this same registration.
  auto registration = ComponentRegistry::Register<MazeAudio>("MazeAudio");
  AddProperties(registration);
}
