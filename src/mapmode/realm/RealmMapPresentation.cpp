// The Realm map's thin camera and audio components.
#include "mapmode/realm/RealmAgent.h"
#include "mapmode/realm/RealmAudio.h"
#include "mapmode/realm/RealmCameraDirector.h"
#include "mapmode/realm/RealmMode.h"
#include "platform/ComponentRegistry.h"

void RealmCameraDirector::Register() { ComponentRegistry::Register<RealmCameraDirector>("RealmCameraDirector"); }

// Read from the mode on each call, so the camera keeps no copy that could go stale.
RealmModeState RealmCameraDirector::modeState() const { return RealmMode::state(); }

GameObject* RealmCameraDirector::playerAgentObject() const {
  RealmAgent* player = RealmMode::player();
  // Null while there is no player walker, so a caller has to test the result.
  return player ? &player->gameObject() : nullptr;
}

void RealmAudio::Register() {
  auto registration = ComponentRegistry::Register<RealmAudio>("RealmAudio");
  AddProperties(registration);
}
