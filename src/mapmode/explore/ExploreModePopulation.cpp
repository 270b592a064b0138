// ExploreMode: the zone's objects (enemies each in a room of their own, their treasures,
// the facility, the revive instrument, the large treasure, the doors).
#include "mapmode/explore/ExploreAgent.h"
#include "mapmode/explore/ExploreEncounter.h"
#include "mapmode/explore/ExploreMode.h"
#include "mapmode/explore/ExplorePortal.h"
#include "mapmode/explore/ExploreZone.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Object.h"
#include "state/LocalExplore.h"
#include "tables/ExploreEnemyTable.h"

GameObject* ExploreMode::SpawnPortal(const RealmZoneInfo* nextZone) {
  GameObject* object = SpawnPropObject(portalTemplate);
  if (!object || !nextZone) return object;
  if (ExplorePortal* portal = object->GetComponent<ExplorePortal>()) portal->Setup(*nextZone);
  return object;
}

GameObject* ExploreMode::SpawnEnemyObject(const DataStructure::ExploreEnemyInfo& enemy) {
  const bool fought = enemy.mType == RealmEncounterType::Enemy || enemy.mType == RealmEncounterType::Boss;
  if (!fought) return nullptr;
  if (enemy.mState == RealmEncounterState::ClearedWithLoot) return SpawnTreasure();
  if (enemy.mState != RealmEncounterState::Idle) return nullptr;
  const auto row = ExploreEnemyTable::Get(enemy.mKind);
  const ExploreEnemyTable::EnemyDesc* leader = row ? row->leader() : nullptr;
  if (!leader) {
    Log::Error("ExploreMode: enemy {0} has no leader in its party {1}; no walker is spawned.", enemy.mID, enemy.mKind);
    return nullptr;
  }
  if (enemy.mType == RealmEncounterType::Boss) return SpawnBossAgent(leader->mPawnKind);
  return SpawnEnemyAgent(leader->mPawnKind, leader->mModelScale);
}

void ExploreMode::SetupZoneEnemys() {
  ExploreZone* builder = zone.Get();
  if (!builder) return;
  for (const DataStructure::ExploreEnemyInfo* enemy : LocalExplore::GetZoneEnemys(0)) {
    if (!enemy) continue;
    GameObject* object = SpawnEnemyObject(*enemy);
    ExploreAgent* walker = object ? object->GetComponent<ExploreAgent>() : nullptr;
    // Every enemy claims a room, with or without an object; one beyond the free rooms
    // (logged by the zone) is not placed: its object goes rather than stand at the
    // zone's centre over another's room.
    const int32_t room = builder->PlaceEncounter(object, enemy->mID, enemy->mType);
    if (room < 0) {
      if (object) {
        if (walker) RemoveEnemyAgent(walker);
        Object::DestroyImmediate(object);
      }
      continue;
    }
    if (!object) continue;
    if (ExploreEncounter* encounter = object->GetComponent<ExploreEncounter>()) encounter->Setup(*enemy);
    if (!walker) continue;
    walker->SetInhabitRoom(room);
    if (enemy->mType != RealmEncounterType::Boss) walker->SetPatroling();
  }
}

void ExploreMode::SetupZoneObjects() {
  SetupZoneEnemys();
  ExploreZone* builder = zone.Get();
  if (!builder) return;
  const DataStructure::ExploreZoneInfo* current = LocalExplore::currentZone();
  if (current && current->mFacilityUnlocked)
    if (GameObject* facility = SpawnFacility()) builder->PlaceFacility(facility);
  // The revive instrument and the large treasure stand in their zones until the zone's
  // level is raised past its base level.
  const bool atBaseLevel = mZoneInfo && current && current->mZoneLevel == mZoneInfo->mBaseLevel;
  if (atBaseLevel && mZoneInfo->isReviveZone())
    if (GameObject* spring = SpawnReviveInstrument()) builder->PlaceAtCenter(*spring);
  if (atBaseLevel && mZoneInfo->isTreasureZone())
    if (GameObject* treasure = SpawnLargeTreasure()) builder->PlaceAtCenter(*treasure);
  SpawnConnectorPortals();
}
