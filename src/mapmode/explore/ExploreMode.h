#pragma once
// ExploreMode: the controller of one Explore run, a component of the base scene
// "ExploreBase" (exactly one while that scene is loaded). When it starts it reads the
// Explore zone data, builds the zone the save names (a zone descriptor id: Explore has no
// chapters), subscribes the run's messages, places the party on the saved cell, populates
// the zone (each enemy in a room of its own with its walker or treasure, the facility,
// the revive instrument and large treasure of their zones, a door per connector) and
// hands the map to the player. While exploring it reports the party's cell every 10 s of
// unscaled time; there is no season-end check.
//
// The run's states: Explore (walking), PreCombat and Combat (the additive battle scene
// "BattleModeExplore" over the map, laid out by ExploreStageLayout), Transition (back to
// the map). Doors, teleports and zone resets rebuild the zone behind a fade to black. A
// game over or a game reset (7008) offers the pending talents and leaves for the castle.
//
// Every count of a message body is checked against the bytes left: a body that cannot
// hold what it announces is logged and changes nothing. The screens of the run above this
// library are reached through ExploreModeHooks or opened by type name. The state, the
// running controller and the talent options are static. Main thread only.

#include <cstdint>
#include <string_view>

#include "mapmode/MapRunMode.h"
#include "mapmode/RealmModeState.h"
#include "mapmode/RealmZoneInfo.h"
#include "mapmode/explore/ExploreAgent.h"
#include "mapmode/explore/ExploreEncounter.h"
#include "mapmode/explore/ExploreZone.h"
#include "model/BattleResult.h"
#include "model/ExplorePawnView.h"
#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/Routine.h"

class GameObject;
class NetReader;
class Object;

using ExploreModeState = RealmModeState;

class ExploreMode
    : public MapRunMode<ExploreMode, ExploreAgent, ExploreEncounter, ExploreZone, ExploreWrapper::Pawn> {
 public:
  // The name the run's log lines carry.
  static constexpr std::string_view kLogOwner = "ExploreMode";
  static constexpr std::string_view kSceneName = "ExploreBase";
  static constexpr std::string_view kBattleSceneName = "BattleModeExplore";
  // Localised text shown when the saved zone cannot be built.
  static constexpr std::string_view kZoneMissingTextKey = "realm_zone_missing";
  static constexpr std::string_view kLoadRefusedTextKey = "explore_load_refused";
  static constexpr std::string_view kTeleportRefusedTextKey = "explore_teleport_refused";
  static constexpr const char* kSkillSelectScreen = "UISystemExploreSkillSelect";
  static constexpr const char* kSkillSelectScene = "ExploreSkillSelect";

  // Metres the leader walks back along its trail after a battle.
  static constexpr float battleEndRegressDistance = 5.0f;
  // Unscaled seconds between location reports while exploring.
  static constexpr float updateToServerInterval = 10.0f;
  // Seconds of game time waited after the fade to black starts.
  static constexpr float transitionToBlackDuration = 0.8f;
  // Unscaled seconds of encounter cooldowns: on contact, after a battle, after a revive.
  static constexpr float engageCooldown = 0.5f;
  static constexpr float battleEndCooldown = 3.0f;
  static constexpr float reviveCooldown = 3.0f;
  // Game seconds before the leader steps away from the enemy it touched.
  static constexpr float moveBackFromEnemyDelay = 0.4f;
  // Unscaled seconds the game-over process waits for the talent picker to show before it
  // leaves for the castle without it.
  static constexpr float talentPickerWait = 2.0f;

  // Sets the state to Undefined, leaves the castle session and loads "ExploreBase" alone.
  static void Begin();
  // Reports the party's cell once more when a controller runs, then loads the castle
  // coming from Explore (from-session 4) with no destination.
  static void Exit();
  // The entrance's participate (the entrance and the developer dialog run it on their
  // own object): the save sync (7001), then the load request (7002), whose reply goes to
  // HandleLoadBattleReply while the owner lives.
  static Routine Participate(Object& owner);
  // The load reply: a body whose leading i32 is non-zero is a refusal and shows the popup
  // "explore_load_refused" (the castle stays); otherwise the loading screen shows and the
  // run begins.
  static void HandleLoadBattleReply(NetReader& reader);
  // Opens the talent picker with the pending options; false when there are none.
  static bool OpenTalentPicker();

  // ---- The run
  // The party touched an enemy or the boss marker was tapped: refused outside Explore;
  // otherwise the encounter cools down, the leader steps away from the enemy walker and
  // the battle entrance opens with the enemy party.
  void TransitionToBattle(ExploreEncounter& encounter);
  // The battle entrance recorded a granted Explore battle: the map turns into the battle.
  void ExploreBattleStart();
  // The Explore battle has ended: fades through black and resumes exploring.
  void TransitionToExploreFromBattle(BattleResult result);
  // The leader's walker is set up again from the cache's leader; followers go.
  void RefreshPlayerParty();
  // Reports the leader's cell to the server (nothing while no zone is built).
  void UpdatePlayerLocationToServer();
  // Populates the zone on show: enemies, facility, revive instrument, large treasure,
  // doors.
  void SetupZoneObjects();
  void ManuallySetGameOver();

  GameObject* SpawnCollectible(int16_t order);
  // A door to the next zone; a null next zone gives a door that is not set up.
  GameObject* SpawnPortal(const RealmZoneInfo* nextZone);

  // ---- Message handlers (world connection)
  void HandleRealmZoneEnter(NetReader& reader);
  void HandleRealmZoneIncreaseLevel(NetReader& reader);
  void HandleRealmBattleStart(NetReader& reader);
  void HandleRealmGameOver(NetReader& reader);
  void HandleRealmObtainableTrigger(NetReader& reader);
  void HandleRealmTalentUnlock(NetReader& reader);
  void HandleRealmRevive(NetReader& reader);
  void HandleRealmObtainableObtain(NetReader& reader);
  void HandleRealmArtifactUse(NetReader& reader);
  void HandleExploreSelectSkill(NetReader& reader);
  void HandleExploreZoneEnter(NetReader& reader);
  void HandleExploreGameReset(NetReader& reader);

  static void Register();

 protected:
  void Start() override;
  void Update() override;

 private:
  friend class MapRunMode;

  Routine StartUp();
  void SubscribeMessages();
};
