#pragma once
// RealmMode: the controller of one Realm run on the map, a component of the base scene
// "RealmBase" (exactly one while that scene is loaded). When it starts it reads the
// season's zone data, builds the zone the party stands in, places the player walker on
// the saved cell, spawns the zone's objects (enemies, boss, loot chests, facility,
// revive spring, large treasure, portals, coins) and the party's walkers, and then runs
// the run's state machine: Explore, PreCombat (the wipe plays, the battle is asked
// for), Combat (the additive battle scene "BattleModeRealm"), Transition (back to the
// map). It answers the server's messages that start a battle, move the party to another
// zone, raise the zone's level, end or revive the run, offer talents and hand out loot,
// and it reports the party's cell every 10 s of unscaled time while exploring.
//
// Every wait on the server (the battle start) gives up after replyTimeout seconds of
// unscaled time: the map is restored (walkers shown, main menu shown, state back to
// Explore, the wipe cleared) and a popup tells the player. A current zone that the zone
// data lacks, or zone data that cannot be read, ends the mode with a popup and leaves
// for the castle. Every count of a message body is checked against the bytes left: a
// message that cannot hold what it announces is logged and changes nothing.
//
// The state, the running controller and the talent options are static: the state and
// the options keep their values when the controller's scene ends, until the next Begin
// or start-up. Screens that are not in this build (main menu, party dashboard, game
// over, barracks, talent and obtainable pickers) are opened through RealmModeHooks.
// Main thread only.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "mapmode/Int2.h"
#include "mapmode/MapRunMode.h"
#include "mapmode/RealmModeState.h"
#include "mapmode/RealmZoneInfo.h"
#include "mapmode/realm/RealmAgent.h"
#include "mapmode/realm/RealmEncounter.h"
#include "mapmode/realm/RealmZone.h"
#include "model/BattleResult.h"
#include "model/RealmEncounterInstance.h"
#include "model/RealmPawnView.h"
#include "model/TalentInstance.h"
#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/Routine.h"

class GameObject;
class MapZoneList;
class NetReader;
class RealmAgent;
class RealmEncounter;
class RealmZone;
class UISystemBattleMenu;
class UISystemPopupBox;
namespace RealmWrapper {
class Pawn;
}  // namespace RealmWrapper

class RealmMode : public MapRunMode<RealmMode, RealmAgent, RealmEncounter, RealmZone, RealmWrapper::Pawn> {
 public:
  static constexpr std::string_view kLogOwner = "RealmMode";
  static constexpr std::string_view kSceneName = "RealmBase";
  static constexpr std::string_view kBattleSceneName = "BattleModeRealm";

  // Metres the player walker is pulled back along its trail after a battle.
  static constexpr float battleEndRegressDistance = 5.0f;
  // Unscaled seconds between location reports while exploring.
  static constexpr float updateToServerInterval = 10.0f;
  // Seconds of the fade to black.
  static constexpr float transitionToBlackDuration = 0.8f;
  // Seconds of game time between the periodic checks.
  static constexpr float checkInterval = 0.5f;
  // Seconds an encounter ignores touches after a battle or a revive.
  static constexpr float encounterCooldown = 3.0f;
  // Metres between the followers on the leader's trail.
  static constexpr float followerSpacing = 2.0f;
  // Unscaled seconds the mode waits for a server reply before it restores the map.
  static constexpr float replyTimeout = 15.0f;
  // Localised text shown when a reply did not come in time.
  static constexpr std::string_view kTimeoutTextKey = "realm_server_timeout";
  // Localised text shown when the current zone cannot be built.
  static constexpr std::string_view kZoneMissingTextKey = "realm_zone_missing";

  // Sets the state to Undefined, leaves the castle session and loads "RealmBase" alone.
  static void Begin();
  // Reports the player's cell once more when a controller runs, then loads the castle
  // coming from the Realm with no destination.
  static void Exit();

  // The same over a given zone list; -1 for an empty list.
  static int32_t GenerateShortestRoute(const std::vector<RealmZoneInfo>& zones, int16_t fromZone, int16_t toZone,
                                       std::vector<int16_t>& route);
  // Opens the talent picker with the talent options; false when there are none.
  static bool OpenTalentPicker();

  using MapRunMode::GenerateShortestRoute;

  // ---- Operations on the running controller
  // Starts a battle against the encounter: refused at game over and outside Explore.
  void TransitionToBattle(RealmEncounter& encounter);
  // The Realm battle has ended: fades through black and resumes exploring.
  void TransitionToExploreFromBattle(BattleResult result);
  // Rebuilds the party walkers: the first living hero of the party leads, the others
  // follow at 2, 4 and 6 metres in slot order.
  void RefreshPlayerParty();
  // Opens the game-over screen (the run info screen's give-up).
  void ManuallySetGameOver();
  // Reports the player walker's cell to the server (nothing while no zone is built).
  void UpdatePlayerLocationToServer();

  // A portal to the next zone; a null next zone gives a portal that is not set up.
  GameObject* SpawnPortal(const RealmZoneInfo* nextZone);
  GameObject* SpawnCollectible(int16_t order);
  // ---- Message handlers (world connection)
  void HandleZoneEnter(NetReader& reader);
  void HandleZoneIncreaseLevel(NetReader& reader);
  void HandleBattleStart(NetReader& reader);
  void HandleGameOver(NetReader& reader);
  void HandleTalentUnlock(NetReader& reader);
  void HandleRevive(NetReader& reader);
  void HandleObtainableTrigger(NetReader& reader);
  void HandleObtainableObtain(NetReader& reader);
  void HandleArtifactUse(NetReader& reader);

  static void Register();

 protected:
  void Start() override;
  void Update() override;

 private:
  friend class MapRunMode;

  Routine StartUp();
  // False (the mode ended with a popup) when the zone data or the current zone is missing.
  bool BuildCurrentZone();
  void SubscribeMessages();
  void SetupZoneObjects();
  void SpawnEncounterObject(const DataStructure::RealmEncounterInstance& instance);
  void PeriodicChecks();
  void SetState(RealmModeState state);
  void RaiseStateChange();
  Routine TransitionToBattleProcess();
  Routine TransitionFromBattleProcess();
  Routine ZoneEnterProcess();
  Routine ZoneResetProcess();
  // What the shared zone rebuild asks of the Realm.
  const RealmZoneInfo* SavedZoneInfo() const;
  bool BuildSavedZone();
  void AbortRun() { AbortWithPopup(kZoneMissingTextKey); }
  void OnZoneRebuilt(bool) {}
  Routine GameOverProcess();
  // The battle start did not come in time: the map is live again, with a popup.
  void RestoreMapAfterTimeout();
  // Ends the mode with a popup (the zone cannot be built), then leaves for the castle.
  void AbortWithPopup(std::string_view textKey);
  Routine WaitPopupClosed(UISystemPopupBox* popup);
};
