// MazeMode: the battle round trip: contact with an enemy opens the battle entrance with
// the enemy party, a granted battle turns the map into the battle scene, and the end of
// the battle brings the map back with its outcome.
#include <memory>
#include <vector>

#include "battle/BattleEntrance.h"
#include "battle/BattlePersistentInfo.h"
#include "battle/presentation/UISystemBattleMenu.h"
#include "battle/screens/UISystemBattleEntrance2.h"
#include "core/EventEnum.h"
#include "core/Events.h"
#include "mapmode/MapRunSupport.h"
#include "mapmode/maze/MazeAgent.h"
#include "mapmode/maze/MazeEncounter.h"
#include "mapmode/maze/MazeMode.h"
#include "mapmode/maze/MazeModeHooks.h"
#include "mapmode/maze/MazeZone.h"
#include "model/MazeEnemyInfo.h"
#include "model/MazeZoneInfo.h"
#include "model/PawnBattleInfoAggregation.h"
#include "net/NetReader.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/SceneManager.h"
#include "platform/Time.h"
#include "state/LocalMaze.h"
#include "state/LocalPlayer.h"
#include "tables/BattleAttributeGroup.h"
#include "ui/framework/UISystem.h"

namespace {

bool CurrentZoneFacilityUnlocked() {
  const DataStructure::MazeZoneInfo* current = LocalMaze::currentZone();
  return current && current->mFacilityUnlocked;
}

}  // namespace

// ---- To battle -------------------------------------------------------------------------

void MazeMode::TransitionToBattle(MazeEncounter& encounter) {
  if (LocalMaze::gameOver() || mState != RealmModeState::Explore) return;
  // One entrance at a time: the group room's objects stand together, and the pushes off
  // them can carry the leader into another enemy's trigger while the entrance is loading
  // or up. The engage cooldown holds for the whole run, not for the one encounter alone.
  if (Time::unscaledTime() < mEntranceHeldUntil) return;
  if (const auto* open = UISystem::Get<UISystemBattleEntrance2>(); open && !open->closing()) return;
  mEntranceHeldUntil = Time::unscaledTime() + engageCooldown;
  mPreBattleZoneFacilityUnlocked = CurrentZoneFacilityUnlocked();
  mEngagedEncounter = Ref<MazeEncounter>(&encounter);
  mEngagedEnemyAgent = Ref<MazeAgent>(encounter.agent());
  encounter.SetCooldown(engageCooldown);
  if (MazeAgent* walker = playerAgent.Get()) walker->MoveBackFromAgent(&encounter.gameObject(), 1.0f, 1.6f);

  UISystemBattleEntrance2::Show(BattleMode::Maze, 0, 0);
  const auto pawns = LocalMaze::GetEnemyPawns(encounter.instance().mKind);
  if (!pawns) {
    Log::Error("MazeMode: enemy {0} has no party {1}; the entrance shows no enemies.", encounter.instance().mID,
               encounter.instance().mKind);
    return;
  }
  const std::vector<UISystemBattleEntrance2::PawnPtr> enemies(pawns->begin(), pawns->end());
  UISystemBattleEntrance2::SetEnemyPawns(enemies);
}

bool MazeMode::EnterCombat(const char* how) {
  // A second start while a battle is on (a repeated message) would load a second battle
  // over the first and hide the map for good.
  if (mState != RealmModeState::Explore) {
    Log::Warning("MazeMode: a {0} came while the run was not exploring (state {1}); it is ignored.", how,
                 static_cast<int32_t>(mState));
    return false;
  }
  SetState(RealmModeState::PreCombat);
  StartRoutine(TransitionToBattleProcess());
  SetState(RealmModeState::Combat);
  return true;
}

void MazeMode::MazeBattleStart() {
  if (!EnterCombat("battle start")) return;
  Log::Info("MazeMode: the battle is fought on the map (scene {0})", kBattleSceneName);
  SceneManager::LoadScene(std::string(kBattleSceneName), LoadSceneMode::Additive);
}

void MazeMode::HandleRealmBattleStart(NetReader& reader) {
  std::optional<MapRunSupport::MapBattleTeams> teams = MapRunSupport::ReadBattleTeams(kLogOwner, reader);
  if (!teams || !EnterCombat("RealmBattleStart")) return;
  BattlePersistentInfo::Clear();
  BattlePersistentInfo::SetPlayerTeam(std::move(teams->party));
  BattlePersistentInfo::SetPlayerScale(std::move(teams->scales));
  BattlePersistentInfo::SetEnemyTeam(std::move(teams->enemies), true);
  const DataStructure::MazeZoneInfo* current = LocalMaze::currentZone();
  BattlePersistentInfo::SetBattleInfo(BattleMode::Maze, current ? current->mZone : 0);
  SceneManager::LoadScene(std::string(kBattleSceneName), LoadSceneMode::Additive);
}

Routine MazeMode::TransitionToBattleProcess() {
  MapRunSupport::StartWipe(transitionObject());
  co_await WaitSeconds(0.3f);

  Events::Invoke(EventEnum::RealmStateChange, RealmModeState::PreCombat);
  ShowWalkers(false, false);
  MazeModeHooks::MainMenuVisible(false);

  while (!MapRunSupport::WipeFrozen(transitionObject())) co_await NextFrame();
  while (mState == RealmModeState::PreCombat) co_await NextFrame();
  RaiseStateChange();
}

// ---- Back from battle ------------------------------------------------------------------

void MazeMode::TransitionToExploreFromBattle(BattleResult result) {
  StartRoutine(TransitionFromBattleProcess(result == BattleResult::Defeat));
}

namespace {

// Whether every hero of the team the Maze fights with has fallen (none at all counts as
// not fallen: there is no team to end).
bool TeamHasFallen() {
  bool anyHero = false;
  for (const auto& hero : LocalPlayer::pawnsInActiveTeam()) {
    if (!hero) continue;
    anyHero = true;
    if (LocalMaze::IsPawnAlive(hero->id())) return false;
  }
  return anyHero;
}

}  // namespace

Routine MazeMode::TransitionFromBattleProcess(bool lost) {
  MapRunSupport::FadeToBlack(transitionObject());
  co_await WaitSeconds(transitionToBlackDuration);

  SetState(RealmModeState::Transition);
  MazeAgent* walker = playerAgent.Get();
  if (walker) walker->Regress(battleEndRegressDistance);
  RefreshPlayerParty();
  ShowWalkers(true, false);
  MazeModeHooks::MainMenuVisible(true);
  if (UISystemBattleMenu* menu = mBattleMenu.Get()) menu->Hide();
  if (BattleEntrance* entrance = gameObject().GetComponent<BattleEntrance>()) entrance->SubscribeRequests();

  const bool zoneCleared = CurrentZoneFacilityUnlocked() && !mPreBattleZoneFacilityUnlocked;
  if (zoneCleared && zone)
    if (GameObject* facility = SpawnFacility()) zone->PlaceFacility(facility);

  if (MazeEncounter* engaged = mEngagedEncounter.Get()) {
    engaged->SetCooldown(battleEndCooldown);
    // A copy: clearing the encounter below ends the record it hands out.
    const DataStructure::MazeEnemyInfo shown = engaged->instance();
    if (shown.mState == RealmEncounterState::ClearedWithLoot) {
      if (GameObject* chest = SpawnTreasure()) {
        if (MazeEncounter* component = chest->GetComponent<MazeEncounter>()) component->Setup(shown);
        const int32_t room = zone ? zone->PlaceEventAgent(chest, LocalMaze::groupData().mRoomIndex) : -1;
        Log::Info("MazeMode: enemy {0} left its treasure in room {1}", shown.mID, room);
        if (walker) walker->MoveBackFromAgent(chest, 0.0f, -1.0f);
      }
      engaged->Clear();
    } else if (shown.mState == RealmEncounterState::Cleared) {
      SetupEventAgent();
      engaged->Clear();
    } else if (shown.mState == RealmEncounterState::Idle) {
      if (walker) walker->MoveBackFromAgent(&engaged->gameObject(), 0.0f, 1.6f);
    }
  }
  mEngagedEncounter = {};

  SetState(RealmModeState::Explore);
  RaiseStateChange();
  MapRunSupport::FadeOutOfBlack(transitionObject());
  co_await WaitSeconds(0.5f);

  if (zoneCleared) co_await ShowZoneClearBanner();
  // A defeat that felled the whole team leaves nothing to explore with: the run's end
  // offers the team's revive or giving the run up.
  if (lost && TeamHasFallen()) ManuallySetGameOver();
}
