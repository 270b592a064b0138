#include "mapmode/explore/ExploreModeComponents.h"

#include <memory>
#include <optional>

#include "battle/BattleEntranceHooks.h"
#include "battle/screens/UISystemBattleEntrance2.h"
#include "hub/CastleSessionListener.h"
#include "mapmode/MapAgentRegistration.h"
#include "mapmode/explore/ExploreAgent.h"
#include "mapmode/explore/ExploreAudio.h"
#include "mapmode/explore/ExploreCameraDirector.h"
#include "mapmode/explore/ExploreController.h"
#include "mapmode/explore/ExploreEncounter.h"
#include "mapmode/explore/ExploreLargeTreasure.h"
#include "mapmode/explore/ExploreMode.h"
#include "mapmode/explore/ExploreModeHooks.h"
#include "mapmode/explore/ExplorePortal.h"
#include "mapmode/explore/ExploreReviveInstrument.h"
#include "mapmode/explore/ExploreStageLayout.h"
#include "mapmode/explore/ExploreZone.h"
#include "mapmode/explore/ExploreZoneFacility.h"
#include "mapmode/explore/UISystemExploreMarkers.h"
#include "mapmode/run/MapRunModeRun.h"
#include "platform/ComponentRegistry.h"
#include "platform/Log.h"
#include "ui/framework/RegisteredScreen.h"
#include "ui/widgets/UISystemTray.h"

namespace {

// The castle session's start after a run reopens the Explore entrance over the adventure
// tab (the entrance sits above this library: opened by its type name).
std::shared_ptr<CastleSessionListener> gCastleReturn;

void OnCastleSessionStart(int32_t from, int32_t toDest) {
  if (from != static_cast<int32_t>(CastleSession::FromSessionType::Explore) ||
      toDest != static_cast<int32_t>(CastleSession::ToDestinationType::Nothing))
    return;
  UISystemTray::StoreTab(UISystemTray::TrayButton::Adventure);
  (void)RegisteredScreen::OpenScene("UISystemExploreEntrance", "ExploreEntrance");
}

}  // namespace

void RegisterExploreModeComponents() {
  // The run: its controller, walker, zone, touch control, camera, audio and battle stage.
  MapAgent::RegisterAs<ExploreAgent>("ExploreAgent");
  ComponentRegistry::Register<ExploreZone>("ExploreZone");
  ComponentRegistry::Register<ExploreZoneGrassland>("ExploreZoneGrassland");
  ExploreMode::Register();
  ExploreController::Register();
  ExploreCameraDirector::Register();
  ExploreAudio::Register();
  ExploreStageLayout::Register();
  // The run's encounters.
  ExploreEncounter::Register();
  ExploreEncounterBoss::Register();
  ExploreEncounterObtainable::Register();
  ExploreEncounterTutor::Register();
  // The map objects and markers: ExplorePortal, ExploreLargeTreasure, ExploreZoneFacility,
  // ExploreReviveInstrument, UISystemExploreMarkers.
  ExplorePortal::Register();
  ExploreLargeTreasure::Register();
  ExploreZoneFacility::Register();
  ExploreReviveInstrument::Register();
  UISystemExploreMarkers::Register();
}

void InstallExploreModeHooks() {
  // The run: the battle the entrance grants, the encounter it fights, the return to the
  // map after the Maze's (Explore answers BattleMode::Explore and hands every other mode
  // on), and the entrance reopened after a run.
  BattleEntranceHooks::exploreBattleStart = [] {
    if (ExploreMode* running = ExploreMode::instance()) running->ExploreBattleStart();
    else Log::Warning("ExploreMode: an Explore battle was granted without a running map; nothing is loaded.");
  };
  UISystemBattleEntrance2::exploreEncounter = []() -> std::optional<UISystemBattleEntrance2::Encounter> {
    const ExploreEncounter* engaged = ExploreMode::encounter();
    if (!engaged) return std::nullopt;
    return UISystemBattleEntrance2::Encounter{engaged->instance().mID, engaged->instance().mKind};
  };
  InstallMapRunBattleHooks<ExploreMode>();
  CastleSessionListener::Install(gCastleReturn, &OnCastleSessionStart);
}
