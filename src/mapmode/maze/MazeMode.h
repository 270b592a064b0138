#pragma once
// MazeMode: the controller of one Maze run, a component of the base scene "MazeBase"
// (exactly one while that scene is loaded). When it starts it reads the Maze's zone data,
// builds the zone the save names, subscribes the run's messages, places the party on the
// saved cell, populates the zone (the event figure or large treasure of the zone's event
// group, the enemies and their treasures, a portal per connector) and hands the map to
// the player. While exploring it checks the season's end once a second of game time and
// reports the party's cell every 10 s of unscaled time.
//
// The run's states: Explore (walking), PreCombat and Combat (the additive battle scene
// "BattleModeMaze" over the map, laid out by MazeStageLayout), Transition (back to the
// map). Portals, teleports and zone resets rebuild the zone behind a fade to black; the
// state stays Explore through them. A game over or a game reset offers the pending
// talents and leaves for the castle.
//
// Every count of a message body is checked against the bytes left: a body that cannot
// hold what it announces is logged and changes nothing. The screens of the run that sit
// above this library (main menu, party dashboard, game over) are reached through
// MazeModeHooks. The state, the running controller and the talent
// options are static. Main thread only.

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "hub/CastleSession.h"
#include "mapmode/Int2.h"
#include "mapmode/MapRunMode.h"
#include "mapmode/RealmModeState.h"
#include "mapmode/RealmZoneInfo.h"
#include "mapmode/maze/MazeAgent.h"
#include "mapmode/maze/MazeEncounter.h"
#include "mapmode/maze/MazeModeHooks.h"
#include "mapmode/maze/MazeZone.h"
#include "model/BattleMode.h"
#include "model/BattleResult.h"
#include "model/MazePawnView.h"
#include "model/TalentInstance.h"
#include "net/PlayerMessage.h"
#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/Routine.h"
#include "state/LocalMaze.h"

class GameObject;
class MapZoneList;
class MazeAgent;
class MazeEncounter;
class MazeZone;
class NetReader;
class Object;
class UISystemBattleMenu;
namespace DataStructure {
class MazeEnemyInfo;
}  // namespace DataStructure
namespace MazeWrapper {
class Pawn;
}  // namespace MazeWrapper
namespace Wrapper {
class Pawn;
}  // namespace Wrapper

using MazeModeState = RealmModeState;

class MazeMode : public MapRunMode<MazeMode, MazeAgent, MazeEncounter, MazeZone, MazeWrapper::Pawn> {
 public:
  // The name the run's log lines carry.
  static constexpr std::string_view kLogOwner = "MazeMode";
  static constexpr std::string_view kSceneName = "MazeBase";
  static constexpr std::string_view kBattleSceneName = "BattleModeMaze";
  static constexpr BattleMode kBattleMode = BattleMode::Maze;
  static constexpr std::string_view kTimeoutTextKey = "maze_timeout_notice";
  // Localised text shown when the saved zone cannot be built.
  static constexpr std::string_view kZoneMissingTextKey = "realm_zone_missing";
  static constexpr std::string_view kLoadRefusedTextKey = "maze_load_refused";

  // Metres the leader walks back along its trail after a battle.
  static constexpr float battleEndRegressDistance = 5.0f;
  // Unscaled seconds between location reports while exploring.
  static constexpr float updateToServerInterval = 10.0f;
  // Seconds of game time waited after the fade to black starts.
  static constexpr float transitionToBlackDuration = 0.8f;
  // Seconds of game time between two season-end checks.
  static constexpr float checkInterval = 1.0f;
  // Unscaled seconds of encounter cooldowns: on contact, after a battle, after a revive.
  static constexpr float engageCooldown = 0.5f;
  static constexpr float battleEndCooldown = 1.0f;
  static constexpr float reviveCooldown = 3.0f;
  // Unscaled seconds the game-over process waits for the talent picker to show before it
  // leaves for the castle without it.
  static constexpr float talentPickerWait = 2.0f;

  // The zone the save names (its chapter key through the chapter table); null without a
  // controller or zone list.
  static const RealmZoneInfo* GetCurZone();

  // ---- The run (the shared steps are MapRunMode's)
  // The battle entrance recorded a granted Maze battle: the map turns into the battle.
  void MazeBattleStart() { StartMapBattle(); }
  // The season-end notice, once per run.
  void UpdateCheckTimeout();
  // The event figure or large treasure of the zone's group, when the zone on show is the
  // furthest reached.
  void SetupEventAgent();
  void SetupZoneEnemys();
  void SetupZonePortals();
  void SetupZoneObjects();
  // The portal leading to that zone, or null.
  GameObject* GetPortalByZoneId(int32_t zoneId) const;
  // The event group changed (the event select screen's confirmed choice).
  void MazeGroupUpdate();

  GameObject* SpawnEventAgent();
  // A portal to the next zone; a null next zone gives a portal that is not set up.
  GameObject* SpawnPortal(const RealmZoneInfo* nextZone);

  // ---- Read back by the map's parts and by tests
  bool gameTimeout() const { return mGameTimeout; }

  // ---- Scene settings beside the shared ones (set by the base scene)
  std::string eventAgentTemplate;

  // ---- Message handlers of the Maze's own messages (the rest are MapRunMode's)
  void HandleMazeSelectSkill(NetReader& reader) { HandleSelectSkill(reader); }
  void HandleMazeZoneEnter(NetReader& reader) { HandleRealmZoneEnter(reader); }
  void HandleMazeGameReset(NetReader& reader) { HandleRealmGameOver(reader); }

  static void Register();

 protected:
  void Start() override;
  void Update() override;

 private:
  friend class MapRunMode;

  // ---- What the shared run asks of the Maze
  using Cache = LocalMaze;
  using Hooks = MazeModeHooks;
  static constexpr CastleSession::FromSessionType kFromSession = CastleSession::FromSessionType::Maze;
  static constexpr PlayerMessage kLoadBattleMessage = PlayerMessage::MazeLoadBattle;
  static constexpr std::string_view kTeleportRefusedTextKey = "maze_teleport_refused";
  // The map goes 0.3 s into the battle wipe.
  static constexpr bool kMapStaysUntilFrozen = false;
  static void ShowTalentPicker(const std::vector<DataStructure::TalentInstance>& options);
  static bool TalentPickerOpen();
  static std::optional<std::vector<std::shared_ptr<Wrapper::Pawn>>> EnemyPawns(
      const DataStructure::MazeEnemyInfo& enemy);
  void SubscribeMessages();
  // The leader is put beside the enemy it touched.
  void PushOffEnemy(MazeAgent& leader, MazeEncounter& encounter);
  // The engaged encounter after its battle: a treasure in the group room under the
  // leader, the event figure after a clearing win, the leader pushed off after a loss.
  void OnBattleReturn(MazeEncounter& engaged, const DataStructure::MazeEnemyInfo& shown, MazeAgent* leader);
  // A chosen skill may bring the group's figure or large treasure.
  void OnSkillChosen() { SetupEventAgent(); }
  const RealmZoneInfo* SavedZoneInfo() const;
  // Spawns what the enemy record shows on the map (none for some states), set up.
  GameObject* SpawnEnemyObject(const DataStructure::MazeEnemyInfo& enemy);
  // Whether an object of the enemy already stands (a group update spawns only the new).
  bool EnemyObjectStands(int32_t enemyId) const;
  // The encounter of the group's first Idle enemy of the zone, or null.
  MazeEncounter* FirstIdleEncounter() const;
  Routine GroupUpdateProcess();

  bool mGameTimeout = false;
  std::map<int32_t, Ref<GameObject>> mObjectPortals;
};
