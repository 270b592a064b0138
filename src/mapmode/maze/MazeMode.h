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
#include <string>
#include <string_view>
#include <vector>

#include "mapmode/Int2.h"
#include "mapmode/MapRunMode.h"
#include "mapmode/RealmModeState.h"
#include "mapmode/RealmZoneInfo.h"
#include "mapmode/maze/MazeAgent.h"
#include "mapmode/maze/MazeEncounter.h"
#include "mapmode/maze/MazeZone.h"
#include "model/BattleResult.h"
#include "model/MazePawnView.h"
#include "model/TalentInstance.h"
#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/Routine.h"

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

using MazeModeState = RealmModeState;

class MazeMode : public MapRunMode<MazeMode, MazeAgent, MazeEncounter, MazeZone, MazeWrapper::Pawn> {
 public:
  // The name the run's log lines carry.
  static constexpr std::string_view kLogOwner = "MazeMode";
  static constexpr std::string_view kSceneName = "MazeBase";
  static constexpr std::string_view kBattleSceneName = "BattleModeMaze";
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

  // Sets the state to Undefined, leaves the castle session and loads "MazeBase" alone.
  static void Begin();
  // Reports the party's cell once more when a controller runs, then loads the castle
  // coming from the Maze with no destination.
  static void Exit();
  // The entrance's participate (the entrance and the developer dialog run it on their
  // own object): the save sync (7101), then the load request (7102), whose reply goes to
  // HandleLoadBattleReply while the owner lives.
  static Routine Participate(Object& owner);
  // The load reply: a body whose leading i32 is non-zero is a refusal and shows the popup
  // "maze_load_refused"; otherwise the loading screen shows and the run begins.
  static void HandleLoadBattleReply(NetReader& reader);
  // Opens the talent picker with the pending options; false when there are none.
  static bool OpenTalentPicker();

  // The zone the save names (its chapter key through the chapter table); null without a
  // controller or zone list.
  static const RealmZoneInfo* GetCurZone();

  // ---- The run
  // The party touched an enemy: refused outside Explore; otherwise the encounter cools
  // down, the leader is pushed back and the battle entrance opens with the enemy party.
  void TransitionToBattle(MazeEncounter& encounter);
  // The battle entrance recorded a granted Maze battle: the map turns into the battle.
  void MazeBattleStart();
  // The Maze battle has ended: fades through black and resumes exploring.
  void TransitionToExploreFromBattle(BattleResult result);
  // The leader's walker is set up again from the cache's leader; followers go.
  void RefreshPlayerParty();
  // Reports the leader's cell to the server (nothing while no zone is built).
  void UpdatePlayerLocationToServer();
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
  void ManuallySetGameOver();

  GameObject* SpawnEventAgent();
  GameObject* SpawnCollectible(int16_t order);
  // A portal to the next zone; a null next zone gives a portal that is not set up.
  GameObject* SpawnPortal(const RealmZoneInfo* nextZone);

  // ---- Read back by the map's parts and by tests
  bool gameTimeout() const { return mGameTimeout; }

  // ---- Scene settings beside the shared ones (set by the base scene)
  std::string eventAgentTemplate;

  // ---- Message handlers (world connection)
  void HandleRealmZoneEnter(NetReader& reader);
  void HandleRealmZoneIncreaseLevel(NetReader& reader);
  void HandleRealmBattleStart(NetReader& reader);
  void HandleRealmGameOver(NetReader& reader);
  void HandleRealmTalentUnlock(NetReader& reader);
  void HandleRealmRevive(NetReader& reader);
  void HandleRealmObtainableObtain(NetReader& reader);
  void HandleRealmArtifactUse(NetReader& reader);
  void HandleMazeSelectSkill(NetReader& reader);
  void HandleMazeZoneEnter(NetReader& reader);
  void HandleMazeGameReset(NetReader& reader);

  static void Register();

 protected:
  void Start() override;
  void Update() override;

 private:
  friend class MapRunMode;

  Routine StartUp();
  // False (the run ends with a notice) when the zone data or the saved zone is missing.
  bool BuildCurrentZone();
  void AbortWithPopup();
  void SubscribeMessages();
  void SetState(RealmModeState state) { mState = state; }
  void RaiseStateChange();
  // Explore turns into the battle; false (logged) outside Explore.
  bool EnterCombat(const char* how);
  // Spawns what the enemy record shows on the map (none for some states), set up.
  GameObject* SpawnEnemyObject(const DataStructure::MazeEnemyInfo& enemy);
  // Whether an object of the enemy already stands (a group update spawns only the new).
  bool EnemyObjectStands(int32_t enemyId) const;
  // The encounter of the group's first Idle enemy of the zone, or null.
  MazeEncounter* FirstIdleEncounter() const;

  Routine TransitionToBattleProcess();
  Routine TransitionFromBattleProcess(bool lost);
  Routine ZoneEnterProcess();
  Routine ZoneResetProcess();
  // What the shared zone rebuild asks of the Maze.
  const RealmZoneInfo* SavedZoneInfo() const;
  bool BuildSavedZone();
  void AbortRun() { AbortWithPopup(); }
  void OnZoneRebuilt(bool enter);
  Routine GroupUpdateProcess();
  Routine GameOverProcess();

  bool mGameTimeout = false;
  float mEntranceHeldUntil = 0.0f;  // unscaled time before which no contact opens an entrance
  std::map<int32_t, Ref<GameObject>> mObjectPortals;
};
