#pragma once
// ExploreAudio: the Explore map's music and victory sound, the master audio of the base
// scene (see MapAudio). Registered as "ExploreAudio" with the master audio's "mixer" and
// "menuSounds" and MapAudio's "battleEndClip".

#include "mapmode/MapAudio.h"

class ExploreAudio : public MapAudio {
 public:
  static void Register();
};
