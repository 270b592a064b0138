// MazeMode: the zone's objects (event figure, large treasure, enemies and their
// treasures, portals), the party walkers, and the processes that rebuild a zone: zone
// enter, zone reset and the event group's update.
#include <algorithm>
#include <array>

#include "core/EventEnum.h"
#include "core/Events.h"
#include "mapmode/MapRunSupport.h"
#include "mapmode/MapZoneList.h"
#include "mapmode/maze/MazeAgent.h"
#include "mapmode/maze/MazeEncounter.h"
#include "mapmode/maze/MazeMode.h"
#include "mapmode/maze/MazePortal.h"
#include "mapmode/maze/MazeZone.h"
#include "model/MazeEnemyInfo.h"
#include "model/MazeGroupData.h"
#include "model/MazePawnView.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Object.h"
#include "state/LocalMaze.h"
#include "tables/MazeEnemyTable.h"

// ---- Spawning --------------------------------------------------------------------------

GameObject* MazeMode::SpawnEventAgent() { return SpawnPropObject(eventAgentTemplate); }

GameObject* MazeMode::SpawnPortal(const RealmZoneInfo* nextZone) {
  GameObject* object = SpawnPropObject(portalTemplate);
  if (!object || !nextZone) return object;
  if (MazePortal* portal = object->GetComponent<MazePortal>()) portal->Setup(*nextZone);
  mObjectPortals[nextZone->mZoneId] = Ref<GameObject>(object);
  return object;
}

GameObject* MazeMode::GetPortalByZoneId(int32_t zoneId) const {
  const auto found = mObjectPortals.find(static_cast<int16_t>(zoneId));
  return found == mObjectPortals.end() ? nullptr : found->second.Get();
}

// ---- Population ------------------------------------------------------------------------

void MazeMode::SetupZoneObjects() {
  SetupEventAgent();
  SetupZoneEnemys();
  SetupZonePortals();
  // A cleared zone keeps its camp whenever it is built again (entered anew, reloaded):
  // its services stay in reach, as the won battle that cleared it first placed it.
  const DataStructure::MazeZoneInfo* current = LocalMaze::currentZone();
  if (MazeZone* builder = zone.Get(); builder && current && current->mFacilityUnlocked && !facilityTemplate.empty())
    if (GameObject* facility = SpawnFacility()) builder->PlaceFacility(facility);
}

void MazeMode::SetupEventAgent() {
  MazeZone* builder = zone.Get();
  if (!builder || !LocalMaze::isCurrentZone()) return;
  const DataStructure::MazeGroupData& group = LocalMaze::groupData();
  GameObject* object = nullptr;
  if (group.mState == MazeGroupType::Rewarded) object = SpawnLargeTreasure();
  else if (group.mState == MazeGroupType::Inited) object = SpawnEventAgent();
  if (object) builder->PlaceEventAgent(object, group.mRoomIndex);
}

GameObject* MazeMode::SpawnEnemyObject(const DataStructure::MazeEnemyInfo& enemy) {
  if (enemy.mState == RealmEncounterState::ClearedWithLoot) return SpawnTreasure();
  if (enemy.mState != RealmEncounterState::Idle || enemy.mType == RealmEncounterType::Obtainable) return nullptr;
  const auto row = MazeEnemyTable::Get(enemy.mKind);
  const MazeEnemyTable::EnemyData* leader = row ? row->leader() : nullptr;
  if (!leader) {
    Log::Error("MazeMode: enemy {0} has no leader in its party {1}; no walker is spawned.", enemy.mID, enemy.mKind);
    return nullptr;
  }
  if (enemy.mType == RealmEncounterType::Enemy) return SpawnEnemyAgent(leader->mPawnId, leader->mModelScale);
  if (enemy.mType == RealmEncounterType::Boss || enemy.mType == RealmEncounterType::FinalBoss)
    return SpawnBossAgent(leader->mPawnId);
  return nullptr;
}

bool MazeMode::EnemyObjectStands(int32_t enemyId) const { return MazeEncounter::Get(enemyId) != nullptr; }

void MazeMode::SetupZoneEnemys() {
  MazeZone* builder = zone.Get();
  if (!builder) return;
  const int32_t groupRoom = LocalMaze::groupData().mRoomIndex;
  for (const DataStructure::MazeEnemyInfo* enemy : LocalMaze::GetZoneEnemys(0)) {
    // An enemy whose object stands already (a group update over a live zone) keeps it:
    // a second object would start a second battle and leave a walker behind.
    if (!enemy || EnemyObjectStands(enemy->mID)) continue;
    GameObject* object = SpawnEnemyObject(*enemy);
    MazeAgent* walker = nullptr;
    if (object) {
      if (MazeEncounter* encounter = object->GetComponent<MazeEncounter>()) encounter->Setup(*enemy);
      walker = object->GetComponent<MazeAgent>();
    }
    const int32_t room = builder->PlaceEventAgent(object, groupRoom);
    if (!walker) continue;
    walker->SetInhabitRoom(room);
    if (enemy->mType != RealmEncounterType::Boss) walker->SetPatroling();
  }
}

void MazeMode::SetupZonePortals() {
  mObjectPortals.clear();
  SpawnConnectorPortals();
}

// ---- Zone enter, reset and the group's update ------------------------------------------

void MazeMode::MazeGroupUpdate() { StartRoutine(GroupUpdateProcess()); }

MazeEncounter* MazeMode::FirstIdleEncounter() const {
  for (const DataStructure::MazeEnemyInfo* enemy : LocalMaze::GetZoneEnemys(0))
    if (enemy && enemy->mState == RealmEncounterState::Idle)
      if (MazeEncounter* encounter = MazeEncounter::Get(enemy->mID)) return encounter;
  return nullptr;
}

Routine MazeMode::GroupUpdateProcess() {
  Events::Invoke(EventEnum::MazeGroupUpdate);
  co_await WaitSeconds(0.2f);
  SetupEventAgent();
  SetupZoneEnemys();
  if (LocalMaze::groupData().mState != MazeGroupType::Selected) co_return;
  // The group's chosen fight: the first Idle enemy that stands on the map (an Obtainable
  // one has no object to fight).
  if (MazeEncounter* encounter = FirstIdleEncounter()) TransitionToBattle(*encounter);
  else Log::Warning("MazeMode: the event group chose a fight but no idle enemy stands in the zone.");
}
