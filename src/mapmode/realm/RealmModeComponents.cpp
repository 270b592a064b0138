#include "mapmode/realm/RealmModeComponents.h"

#include <optional>

#include "battle/modes/BattleModeHooks.h"
#include "mapmode/MapAgentRegistration.h"
#include "mapmode/realm/RealmAgent.h"
#include "mapmode/realm/RealmAudio.h"
#include "mapmode/realm/RealmCameraDirector.h"
#include "mapmode/realm/RealmCollectible.h"
#include "mapmode/realm/RealmController.h"
#include "mapmode/realm/RealmEncounter.h"
#include "mapmode/realm/RealmMode.h"
#include "mapmode/realm/RealmModeHooks.h"
#include "mapmode/realm/RealmPortal.h"
#include "mapmode/realm/RealmReviveInstrument.h"
#include "mapmode/realm/RealmStageLayout.h"
#include "mapmode/realm/RealmTreasure.h"
#include "mapmode/realm/RealmTrigger.h"
#include "mapmode/realm/RealmZone.h"
#include "mapmode/realm/RealmZoneFacility.h"
#include "mapmode/realm/UISystemRealmEntrance.h"
#include "mapmode/realm/UISystemRealmGameOver.h"
#include "mapmode/realm/UISystemRealmMarkers.h"
#include "platform/ComponentRegistry.h"
#include "platform/Log.h"
#include "state/LocalPlayer.h"
#include "state/LocalRealm.h"
#include "ui/widgets/UISystemTray.h"

void RegisterRealmModeComponents() {
  MapAgent::RegisterAs<RealmAgent>("RealmAgent");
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
  // The HUD markers and the map objects.
  UISystemRealmMarkers::Register();
  RealmPortal::Register();
  RealmTreasure::Register();
  RealmReviveInstrument::Register();
  RealmZoneFacility::Register();
  RealmCollectible::Register();
  RealmTrigger::Register();
  // The season's door in the castle and the run's end on the map.
  UISystemRealmEntrance::Register();
  UISystemRealmGameOver::Register();
}

void InstallRealmModeHooks() {
  // The hero screens outside the map ask the roster whether a Realm run is loaded.
  LocalPlayer::inRealmModeQuery = [] { return RealmMode::inRealmMode(); };
  // Back in the castle from a run: the entrance opens over the adventure tab.
  LocalRealm::SetEntranceOpener([] {
    UISystemTray::StoreTab(UISystemTray::TrayButton::Adventure);
    UISystemRealmEntrance::Show();
  });
  RealmModeHooks::openGameOver = [] { UISystemRealmGameOver::Show(); };
  RealmModeHooks::closeGameOver = [] { return UISystemRealmGameOver::CloseCurrent(); };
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
