#include "mapmode/realm/RealmModeComponents.h"

#include <memory>
#include <optional>

#include "battle/modes/BattleModeHooks.h"
#include "hub/CastleSessionListener.h"
#include "mapmode/MapAgentRegistration.h"
#include "mapmode/realm/RealmAgent.h"
#include "mapmode/realm/RealmAudio.h"
#include "mapmode/realm/RealmCameraDirector.h"
#include "mapmode/realm/RealmCheater.h"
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
#include "mapmode/realm/RealmZoneOld.h"
#include "mapmode/realm/RealmZoneOldShowcase.h"
#include "mapmode/realm/UIModuleRealmCurrencyExchangePopup.h"
#include "mapmode/realm/UISystemRealmBarracks.h"
#include "mapmode/realm/UISystemRealmBrigadeAssembler.h"
#include "mapmode/realm/UISystemRealmEntrance.h"
#include "mapmode/realm/UISystemRealmGameOver.h"
#include "mapmode/realm/UISystemRealmInfo.h"
#include "mapmode/realm/UISystemRealmInfoDashboard.h"
#include "mapmode/realm/UISystemRealmInventory.h"
#include "mapmode/realm/UISystemRealmLeaderboard.h"
#include "mapmode/realm/UISystemRealmMainMenu.h"
#include "mapmode/realm/UISystemRealmMapViewer.h"
#include "mapmode/realm/UISystemRealmMarkers.h"
#include "mapmode/realm/UISystemRealmObtainablePicker.h"
#include "mapmode/realm/UISystemRealmPartyDashboard.h"
#include "mapmode/realm/UISystemRealmPassport.h"
#include "mapmode/realm/UISystemRealmReviveAlly.h"
#include "mapmode/realm/UISystemRealmShop.h"
#include "mapmode/realm/UISystemRealmTalentPicker.h"
#include "mapmode/realm/UISystemRealmTalentViewer.h"
#include "mapmode/realm/UISystemRealmTeamSettings.h"
#include "mapmode/realm/UISystemRealmTutor.h"
#include "mapmode/realm/UISystemRealmZoneIntro.h"
// The run hero detail and its gear and gem change screens.
#include "mapmode/realm/UISystemRealmChangeGear.h"
#include "mapmode/realm/UISystemRealmChangeGem.h"
#include "mapmode/realm/UISystemRealmPawn.h"
#include "platform/ComponentRegistry.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "state/LocalPlayer.h"
#include "state/LocalRealm.h"
#include "ui/widgets/UISystemTray.h"

void RegisterRealmModeComponents() {
#ifdef GAME_DEVELOPER_BUILD
  RealmCheater::Register();
#endif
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
  // The HUD main menu.
  UISystemRealmMainMenu::Register();
  // The season map.
  UISystemRealmMapViewer::Register();
  RealmPortal::Register();
  RealmTreasure::Register();
  RealmReviveInstrument::Register();
  RealmZoneFacility::Register();
  RealmCollectible::Register();
  RealmTrigger::Register();
  // The season leaderboard, opened by name from the entrances.
  UISystemRealmLeaderboard::Register();
  // The party dashboard, the run info window and the zone banner.
  UISystemRealmPartyDashboard::Register();
  UISystemRealmInfo::Register();
  UISystemRealmInfoDashboard::Register();
  UISystemRealmZoneIntro::Register();
  // The season screens: passport with its currency exchange, and the season shop.
  UISystemRealmPassport::Register();
  UIModuleRealmCurrencyExchangePopup::Register();
  UISystemRealmShop::Register();
  // The season's door in the castle and the run's end on the map.
  UISystemRealmEntrance::Register();
  UISystemRealmGameOver::Register();
  // The run barracks and the brigade picker before a run.
  UISystemRealmBarracks::Register();
  UISystemRealmBrigadeAssembler::Register();
  // The run party's battle strategy, opened by name from the run barracks.
  UISystemRealmTeamSettings::Register();
  // The revive spring's window and the camp's tutor, opened by name from the map.
  UISystemRealmReviveAlly::Register();
  UISystemRealmTutor::Register();
  // The run hero detail and its gear and gem change screens.
  UISystemRealmPawn::Register();
  UISystemRealmChangeGear::Register();
  UISystemRealmChangeGem::Register();
  // The run's inventory, its loot and talent choices, and the season's talents.
  UISystemRealmInventory::Register();
  UISystemRealmObtainablePicker::Register();
  UISystemRealmTalentPicker::Register();
  UISystemRealmTalentViewer::Register();
  // The legacy hexagon zone generator and, in developer builds, its scene "RealmZoneOld".
  RealmZoneOld::Register();
#ifdef GAME_DEVELOPER_BUILD
  RealmZoneOldShowcase::Register();
#endif
}

void InstallRealmModeHooks() {
  // The mode redraws the party dashboard it finds under its HUD root.
  RealmModeHooks::partyDashboardRefresh = [] {
    RealmMode* running = RealmMode::instance();
    UISystemRealmPartyDashboard* dashboard =
        running ? UISystemRealmPartyDashboard::FindUnder(running->mainUIRoot.Get()) : nullptr;
    if (dashboard) dashboard->Refresh();
    else Log::Warning("RealmMode: no party dashboard under the map's HUD; the party is not shown.");
  };
  // The hero screens outside the map ask the roster whether a Realm run is loaded.
  LocalPlayer::inRealmModeQuery = [] { return RealmMode::inRealmMode(); };
  // Back in the castle from a run: the entrance opens over the adventure tab.
  LocalRealm::SetEntranceOpener([] {
    UISystemTray::StoreTab(UISystemTray::TrayButton::Adventure);
    UISystemRealmEntrance::Show();
  });
  static std::shared_ptr<CastleSessionListener> castleReturn;
  CastleSessionListener::Install(castleReturn, &LocalRealm::OnCastleSessionStart);
  RealmModeHooks::openGameOver = [] { UISystemRealmGameOver::Show(); };
  RealmModeHooks::closeGameOver = [] { return UISystemRealmGameOver::CloseCurrent(); };
  RealmModeHooks::openBarracks = [] { UISystemRealmBarracks::Show(); };
  RealmModeHooks::barracksOpen = [] { return UISystemRealmBarracks::Current() != nullptr; };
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
  // The HUD's main menu, found under the running mode's HUD root.
  RealmModeHooks::mainMenuVisible = [](bool visible) {
    RealmMode* running = RealmMode::instance();
    GameObject* root = running ? running->mainUIRoot.Get() : nullptr;
    auto* menu = root ? root->GetComponentAt<UISystemRealmMainMenu>(UISystemRealmMainMenu::kObjectName) : nullptr;
    if (!menu) {
      Log::Warning("RealmMode: no main menu under the map's HUD; it is not {0}.", visible ? "shown" : "hidden");
      return;
    }
    if (visible) menu->Show();
    else menu->Hide();
  };
  // The loot and talent choices the mode opens, which the Realm battle's end waits on.
  RealmModeHooks::openTalentPicker = [](const std::vector<DataStructure::TalentInstance>& options) {
    UISystemRealmTalentPicker::Show(options);
  };
  RealmModeHooks::openObtainablePicker = [](int32_t encounterId,
                                            const std::vector<DataStructure::RealmObtainable>& choices,
                                            const std::vector<DataStructure::RealmObtainable>& commons) {
    UISystemRealmObtainablePicker::Show(encounterId, choices, commons);
  };
  BattleModeHooks::realmObtainablePickerOpen = [] { return UISystemRealmObtainablePicker::IsOpen(); };
  BattleModeHooks::realmTalentPickerOpen = [] { return UISystemRealmTalentPicker::IsOpen(); };
}
