#include "mapmode/realm/RealmModeComponents.h"

#include <optional>

#include "battle/modes/BattleModeHooks.h"
#include "mapmode/realm/RealmAudio.h"
#include "mapmode/realm/RealmCameraDirector.h"
#include "mapmode/realm/RealmComponents.h"
#include "mapmode/realm/RealmController.h"
#include "mapmode/realm/RealmEncounter.h"
#include "mapmode/realm/RealmMode.h"
#include "mapmode/realm/RealmStageLayout.h"
#include "mapmode/realm/RealmZone.h"
#include "platform/ComponentRegistry.h"
#include "platform/Log.h"
#include "state/LocalPlayer.h"

void RegisterRealmModeComponents() {
  RegisterRealmComponents();  // the walker
  ComponentRegistry::Register<RealmZone>("RealmZone");
  RealmMode::Register();
  RealmEncounter::Register();
  RealmEncounterBoss::Register();
  RealmEncounterObtainable::Register();
  RealmEncounterTutor::Register();
  RealmStageLayout::Register();
  RealmController::Register();
  RealmCameraDirector::Register();
  RealmAudio::Register();
}

void InstallRealmModeHooks() {
  // The hero screens outside the map ask the roster whether a Realm run is loaded.
  LocalPlayer::inRealmModeQuery = [] { return RealmMode::inRealmMode(); };
  // The Maze and Explore battles have no map controller in this build: they get no
  // encounter and nothing returns to their map.
  BattleModeHooks::mapEncounter = [](BattleMode mode) -> std::optional<DataStructure::RealmEncounterInstance> {
    if (mode != BattleMode::Realm) return std::nullopt;
    const RealmEncounter* engaged = RealmMode::encounter();
    if (!engaged) return std::nullopt;
    return engaged->instance();
  };
  BattleModeHooks::transitionToExploreFromBattle = [](BattleMode mode, BattleResult result) {
    if (mode != BattleMode::Realm) return;
    if (RealmMode* running = RealmMode::instance()) {
      running->TransitionToExploreFromBattle(result);
    } else {
      Log::Warning("RealmMode: a Realm battle ended without a running map; nothing returns to it.");
    }
  };
}
