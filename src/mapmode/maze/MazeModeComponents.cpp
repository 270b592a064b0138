#include "mapmode/maze/MazeModeComponents.h"

#include <memory>
#include <optional>

#include "battle/BattleEntranceHooks.h"
#include "battle/modes/BattleModeHooks.h"
#include "battle/screens/UISystemBattleEntrance2.h"
#include "hub/CastleSessionListener.h"
#include "mapmode/MapAgentRegistration.h"
#include "mapmode/maze/MazeAgent.h"
#include "mapmode/maze/MazeAudio.h"
#include "mapmode/maze/MazeCameraDirector.h"
#include "mapmode/maze/MazeCheater.h"
#include "mapmode/maze/MazeController.h"
#include "mapmode/maze/MazeEncounter.h"
#include "mapmode/maze/MazeEventAgent.h"
#include "mapmode/maze/MazeLargeTreasure.h"
#include "mapmode/maze/MazeMode.h"
#include "mapmode/maze/MazeModeHooks.h"
#include "mapmode/maze/MazePortal.h"
#include "mapmode/maze/MazeReviveInstrument.h"
#include "mapmode/maze/MazeStageLayout.h"
#include "mapmode/maze/MazeTreasure.h"
#include "mapmode/maze/MazeZone.h"
#include "mapmode/maze/MazeZoneFacility.h"
#include "mapmode/maze/UIModuleMazeEventEnemy.h"
#include "mapmode/maze/UIModuleMazeEventShop.h"
#include "mapmode/maze/UISystemMazeBarracks.h"
#include "mapmode/maze/UISystemMazeEntrance.h"
#include "mapmode/maze/UISystemMazeEventInfo.h"
#include "mapmode/maze/UISystemMazeEventSelect.h"
#include "mapmode/maze/UISystemMazeFinished.h"
#include "mapmode/maze/UISystemMazeGameOver.h"
#include "mapmode/maze/UISystemMazeInfo.h"
#include "mapmode/maze/UISystemMazeKnapsack.h"
#include "mapmode/maze/UISystemMazeMainMenu.h"
#include "mapmode/maze/UISystemMazeMapViewer.h"
#include "mapmode/maze/UISystemMazeMarkers.h"
#include "mapmode/maze/UISystemMazeObtainablePicker.h"
#include "mapmode/maze/UISystemMazePartyDashboard.h"
#include "mapmode/maze/UISystemMazeSkillSelect.h"
#include "mapmode/maze/UISystemMazeTalentPicker.h"
#include "mapmode/maze/UISystemMazeZoneIntro.h"
#include "mapmode/run/MapRunModeRun.h"
#include "model/RealmEncounterInstance.h"
#include "platform/ComponentRegistry.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "state/LocalMaze.h"
#include "ui/widgets/UISystemTray.h"

namespace {

// The castle session's start, handed to the Maze cache, which reopens the entrance.
std::shared_ptr<CastleSessionListener> gCastleReturn;

}  // namespace

void RegisterMazeModeComponents() {
#ifdef GAME_DEVELOPER_BUILD
  MazeCheater::Register();
#endif
  MapAgent::RegisterAs<MazeAgent>("MazeAgent");
  ComponentRegistry::Register<MazeZone>("MazeZone");
  ComponentRegistry::Register<MazeZoneGrassland>("MazeZoneGrassland");
  MazeMode::Register();
  MazeController::Register();
  MazeCameraDirector::Register();
  MazeAudio::Register();
  MazeStageLayout::Register();
  UISystemMazeTalentPicker::Register();
  // The map objects and the HUD markers.
  MazeEncounter::Register();
  MazeEncounterBoss::Register();
  MazeEncounterObtainable::Register();
  MazeEncounterTutor::Register();
  MazePortal::Register();
  MazeTreasure::Register();
  MazeLargeTreasure::Register();
  MazeEventAgent::Register();
  MazeReviveInstrument::Register();
  UISystemMazeMarkers::Register();
  // The zone facility and its menu on the markers screen.
  MazeZoneFacility::Register();
  // The map viewer, the run's info, finished and game-over screens and the zone banner.
  UISystemMazeMapViewer::Register();
  UISystemMazeInfo::Register();
  UISystemMazeFinished::Register();
  UISystemMazeGameOver::Register();
  UISystemMazeZoneIntro::Register();
  // The party screens and the reward choice.
  UISystemMazeBarracks::Register();
  UISystemMazePartyDashboard::Register();
  UISystemMazeObtainablePicker::Register();
  // The event group screens, the skill select and the knapsack.
  UISystemMazeEventSelect::Register();
  UISystemMazeEventInfo::Register();
  UIModuleMazeEventShop::Register();
  UIModuleMazeEventEnemy::Register();
  UISystemMazeSkillSelect::Register();
  UISystemMazeKnapsack::Register();
  // The entrance and the main menu.
  UISystemMazeEntrance::Register();
  UISystemMazeMainMenu::Register();
}

void InstallMazeModeHooks() {
  // The game-over screen.
  MazeModeHooks::openGameOver = [] { UISystemMazeGameOver::Show(); };
  MazeModeHooks::closeGameOver = [] { return UISystemMazeGameOver::CloseCurrent(); };
  // The party dashboard: the run redraws the one under its HUD root.
  MazeModeHooks::partyDashboardRefresh = [] {
    MazeMode* running = MazeMode::instance();
    MapPartyDashboard::RefreshUnder(running ? running->mainUIRoot.Get() : nullptr, "MazeMode");
  };
  BattleEntranceHooks::mazeBattleStart = [] {
    if (MazeMode* running = MazeMode::instance()) running->MazeBattleStart();
    else Log::Warning("MazeMode: a Maze battle was granted without a running map; nothing is loaded.");
  };
  UISystemBattleEntrance2::mazeEncounter = []() -> std::optional<UISystemBattleEntrance2::Encounter> {
    const MazeEncounter* engaged = MazeMode::encounter();
    if (!engaged) return std::nullopt;
    return UISystemBattleEntrance2::Encounter{engaged->instance().mID, engaged->instance().mKind};
  };
  // After the Realm's: the Maze answers BattleMode::Maze and hands every other mode on.
  InstallMapRunBattleHooks<MazeMode>();
  // The main menu: shown and hidden around battles, refreshed after a zone enter.
  UISystemMazeMainMenu::InstallHooks<UISystemMazeMainMenu, MazeModeHooks>();
  // The entrance: reopened over the adventure tab when the castle starts after a run.
  LocalMaze::SetEntranceOpener([] {
    UISystemTray::StoreTab(UISystemTray::TrayButton::Adventure);
    UISystemMazeEntrance::Show();
  });
  CastleSessionListener::Install(gCastleReturn, &LocalMaze::OnCastleSessionStart);
}
