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
#include "mapmode/explore/ExploreCheater.h"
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
#include "mapmode/explore/UISystemExploreBarracks.h"
#include "mapmode/explore/UISystemExploreKnapsack.h"
#include "mapmode/explore/UISystemExploreMapViewer.h"
#include "mapmode/explore/UISystemExploreMarkers.h"
#include "mapmode/explore/UISystemExploreObtainablePicker.h"
#include "mapmode/explore/UISystemExplorePartyDashboard.h"
#include "mapmode/explore/UISystemExploreSkillSelect.h"
#include "mapmode/explore/UISystemExploreTalentPicker.h"
#include "mapmode/run/MapRunModeRun.h"
#include "platform/ComponentRegistry.h"
#include "platform/Log.h"
// The entrance, main menu and run-end screens.
#include "mapmode/explore/UISystemExploreEntrance.h"
#include "mapmode/explore/UISystemExploreGameOver.h"
#include "mapmode/explore/UISystemExploreInfo.h"
#include "mapmode/explore/UISystemExploreMainMenu.h"
#include "mapmode/explore/UISystemExploreZoneIntro.h"
#include "state/LocalExplore.h"
#include "ui/widgets/UISystemTray.h"

namespace explore_entry_screens {

// The castle session's start, handed to the Explore cache, which reopens the entrance.
std::shared_ptr<CastleSessionListener> gCastleReturn;

}  // namespace explore_entry_screens

void RegisterExploreModeComponents() {
#ifdef GAME_DEVELOPER_BUILD
  ExploreCheater::Register();
#endif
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
  // UISystemExploreMapViewer, UISystemExploreBarracks, UISystemExplorePartyDashboard.
  UISystemExploreMapViewer::Register();
  UISystemExploreBarracks::Register();
  UISystemExplorePartyDashboard::Register();
  // UISystemExploreEntrance, UISystemExploreMainMenu, UISystemExploreGameOver,
  // UISystemExploreInfo, UISystemExploreZoneIntro.
  UISystemExploreEntrance::Register();
  UISystemExploreMainMenu::Register();
  UISystemExploreGameOver::Register();
  UISystemExploreInfo::Register();
  UISystemExploreZoneIntro::Register();
  // The choices: UISystemExploreSkillSelect, UISystemExploreKnapsack,
  // UISystemExploreTalentPicker, UISystemExploreObtainablePicker.
  UISystemExploreSkillSelect::Register();
  UISystemExploreKnapsack::Register();
  UISystemExploreTalentPicker::Register();
  UISystemExploreObtainablePicker::Register();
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
  // UISystemExploreMainMenu, UISystemExploreGameOver, UISystemExploreEntrance: the menu
  // shown around battles and refreshed after a zone enter, the game-over screen, and the
  // entrance reopened over the adventure tab when the castle starts after a run.
  UISystemExploreMainMenu::InstallHooks<UISystemExploreMainMenu, ExploreModeHooks>();
  ExploreModeHooks::openGameOver = [] { UISystemExploreGameOver::Show(); };
  ExploreModeHooks::closeGameOver = [] { return UISystemExploreGameOver::CloseCurrent(); };
  LocalExplore::SetEntranceOpener([] {
    UISystemTray::StoreTab(UISystemTray::TrayButton::Adventure);
    UISystemExploreEntrance::Show();
  });
  CastleSessionListener::Install(explore_entry_screens::gCastleReturn, &LocalExplore::OnCastleSessionStart);
  // UISystemExplorePartyDashboard: the run redraws the one under its HUD root.
  ExploreModeHooks::partyDashboardRefresh = [] {
    ExploreMode* running = ExploreMode::instance();
    MapPartyDashboard::RefreshUnder(running ? running->mainUIRoot.Get() : nullptr, "ExploreMode");
  };
}
