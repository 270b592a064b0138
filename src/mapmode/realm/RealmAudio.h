#pragma once
// RealmAudio: the Realm map's music and victory sound, the master audio of the base
// scene (see MapAudio). Registered as "RealmAudio" with the master audio's "mixer" and
// "menuSounds" and MapAudio's "battleEndClip".

#include "mapmode/MapAudio.h"

class RealmAudio : public MapAudio {
 public:
  static void Register();
};
