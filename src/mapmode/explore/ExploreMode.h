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
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "hub/CastleSession.h"
#include "mapmode/MapRunMode.h"
#include "mapmode/RealmModeState.h"
#include "mapmode/RealmZoneInfo.h"
#include "mapmode/explore/ExploreAgent.h"
#include "mapmode/explore/ExploreEncounter.h"
#include "mapmode/explore/ExploreModeHooks.h"
#include "mapmode/explore/ExploreZone.h"
#include "model/BattleMode.h"
#include "model/BattleResult.h"
#include "model/ExplorePawnView.h"
#include "net/PlayerMessage.h"
#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/Routine.h"
#include "state/LocalExplore.h"

class GameObject;
class NetReader;
class Object;
namespace Wrapper {
class Pawn;
}  // namespace Wrapper

using ExploreModeState = RealmModeState;

class ExploreMode : public MapRunMode<ExploreMode, ExploreAgent, ExploreEncounter, ExploreZone, ExploreWrapper::Pawn> {
 public:
  // The name the run's log lines carry.
  static constexpr std::string_view kLogOwner = "ExploreMode";
  static constexpr std::string_view kSceneName = "ExploreBase";
  static constexpr std::string_view kBattleSceneName = "BattleModeExplore";
  static constexpr BattleMode kBattleMode = BattleMode::Explore;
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

  // Begin, Exit, Participate (7001 then 7002), HandleLoadBattleReply (a refusal shows
  // "explore_load_refused" and the castle stays), OpenTalentPicker, TransitionToBattle,
  // TransitionToExploreFromBattle, RefreshPlayerParty, UpdatePlayerLocationToServer and
  // ManuallySetGameOver are MapRunMode's.

  // ---- The run
  // The battle entrance recorded a granted Explore battle: the map turns into the battle.
  void ExploreBattleStart() { StartMapBattle(); }
  // Populates the zone on show, in this order: each enemy in a room of its own (a walker
  // for an Idle one, a treasure for a ClearedWithLoot one, nothing for the rest, each
  // claiming its room all the same; an enemy beyond the free rooms is logged and not
  // placed), the facility of a cleared zone, the revive instrument and large treasure of
  // a revive or treasure zone at its base level, a door per connector.
  void SetupZoneObjects();
  // A door to the next zone; a null next zone gives a door that is not set up.
  GameObject* SpawnPortal(const RealmZoneInfo* nextZone);

  // ---- Message handlers of Explore's own messages (the rest are MapRunMode's)
  // 1025: opens the skill select with the encounter id whatever the run's state; the
  // rest of the body (two counted obtainable lists, a counted i32 list) is read, not used.
  void HandleRealmObtainableTrigger(NetReader& reader);
  // 7005: a Cleared encounter clears; nothing is placed.
  void HandleExploreSelectSkill(NetReader& reader) { HandleSelectSkill(reader); }
  // 7006: the zone enter.
  void HandleExploreZoneEnter(NetReader& reader) { HandleRealmZoneEnter(reader); }
  // 7008: the game-over process, as 1014.
  void HandleExploreGameReset(NetReader& reader) { HandleRealmGameOver(reader); }

  static void Register();

 protected:
  void Start() override;
  void Update() override;

 private:
  friend class MapRunMode;

  // ---- What the shared run asks of Explore
  using Cache = LocalExplore;
  using Hooks = ExploreModeHooks;
  static constexpr CastleSession::FromSessionType kFromSession = CastleSession::FromSessionType::Explore;
  static constexpr PlayerMessage kLoadBattleMessage = PlayerMessage::ExploreLoadBattle;
  // The walkers and the main menu stay on show until the battle wipe has frozen.
  static constexpr bool kMapStaysUntilFrozen = true;
  static void ShowTalentPicker(const std::vector<DataStructure::TalentInstance>& options);
  static bool TalentPickerOpen();
  // Four places from the enemy's ExploreEnemyTable row, each a hero of its kind at level 1
  // and rarity 1 (empty for a missing or unknown kind); none without a row.
  static std::optional<std::vector<std::shared_ptr<Wrapper::Pawn>>> EnemyPawns(
      const DataStructure::ExploreEnemyInfo& enemy);
  void SubscribeMessages();
  // The leader steps away from the enemy's walker after 0.4 s; no location report.
  void PushOffEnemy(ExploreAgent& leader, ExploreEncounter& encounter);
  // The engaged encounter after its battle: a treasure at the centre of the enemy's own
  // room and the encounter cleared, or cleared alone; an Idle one stays, the leader is
  // not pushed back.
  void OnBattleReturn(ExploreEncounter& engaged, const DataStructure::ExploreEnemyInfo& shown, ExploreAgent* leader);
  void OnSkillChosen() {}
  // The save's zone id is a descriptor id.
  const RealmZoneInfo* SavedZoneInfo() const;
  // Spawns what the enemy record shows on the map (none for some types and states).
  GameObject* SpawnEnemyObject(const DataStructure::ExploreEnemyInfo& enemy);
  void SetupZoneEnemys();
};
