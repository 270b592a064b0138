#include "mapmode/explore/ExploreModeComponents.h"

#include <optional>

#include "battle/BattleEntranceHooks.h"
#include "battle/modes/BattleModeHooks.h"
#include "battle/screens/UISystemBattleEntrance2.h"
#include "mapmode/MapAgentRegistration.h"
#include "mapmode/explore/ExploreAgent.h"
#include "mapmode/explore/ExploreAudio.h"
#include "mapmode/explore/ExploreCameraDirector.h"
#include "mapmode/explore/ExploreController.h"
#include "mapmode/explore/ExploreEncounter.h"
#include "mapmode/explore/ExploreMode.h"
#include "mapmode/explore/ExploreModeHooks.h"
#include "mapmode/explore/ExploreStageLayout.h"
#include "mapmode/explore/ExploreZone.h"
#include "mapmode/explore/UISystemExploreKnapsack.h"
#include "mapmode/explore/UISystemExploreMarkers.h"
#include "mapmode/explore/UISystemExploreObtainablePicker.h"
#include "mapmode/explore/UISystemExploreSkillSelect.h"
#include "mapmode/explore/UISystemExploreTalentPicker.h"
#include "platform/ComponentRegistry.h"
#include "platform/Log.h"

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
  // The map objects and markers: UISystemExploreMarkers.
  UISystemExploreMarkers::Register();
  // The choices: UISystemExploreSkillSelect, UISystemExploreKnapsack,
  // UISystemExploreTalentPicker, UISystemExploreObtainablePicker.
  UISystemExploreSkillSelect::Register();
  UISystemExploreKnapsack::Register();
  UISystemExploreTalentPicker::Register();
  UISystemExploreObtainablePicker::Register();
}

void InstallExploreModeHooks() {
  // The run: the battle the entrance grants, the encounter it fights, the return.
  BattleEntranceHooks::exploreBattleStart = [] {
    if (ExploreMode* running = ExploreMode::instance()) running->ExploreBattleStart();
    else Log::Warning("ExploreMode: an Explore battle was granted without a running map; nothing is loaded.");
  };
  UISystemBattleEntrance2::exploreEncounter = []() -> std::optional<UISystemBattleEntrance2::Encounter> {
    const ExploreEncounter* engaged = ExploreMode::encounter();
    if (!engaged) return std::nullopt;
    return UISystemBattleEntrance2::Encounter{engaged->instance().mID, engaged->instance().mKind};
  };
}
