#pragma once
// MazeAudio: the Maze map's music and victory sound, the master audio of the base scene
// (see MapAudio). Registered as "MazeAudio" with the master audio's "mixer" and
// "menuSounds" and MapAudio's "battleEndClip".

#include "mapmode/MapAudio.h"

class MazeAudio : public MapAudio {
 public:
  static void Register();
};
