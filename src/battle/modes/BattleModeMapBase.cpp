/*
 * Holds the steps the map-mode battles share: taking the encounter, spawning its scaled enemies,
 * confirming the end reply and tearing the battle down. Init copies the encounter before any
 * spawning needs it, and RefreshEncounter can replace that copy later. After the battle, control
 * goes back to the map first and the objects are destroyed afterwards.
 */
#include "battle/modes/BattleModeMapBase.h"

#include <vector>

#include "battle/BattlePawnView.h"
#include "battle/BattlePersistentInfo.h"
#include "battle/BattleStatics.h"
#include "battle/modes/BattleModeHooks.h"
#include "model/PawnBattleInfoAggregation.h"
#include "net/NetReader.h"
#include "net/PlayerMessage.h"
#include "net/ServerProxyManager.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/SceneManager.h"
#include "tables/RealmLevelTable.h"

void BattleModeMapBase::Init() {
  mEncounter = BattleModeHooks::MapEncounter(BattlePersistentInfo::mode());
  ServerProxyManager::worldServerProxy().Subscribe(PlayerMessage::RealmBattleEnd, this,
                                                   &BattleModeMapBase::HandleRealmBattleEnd);
}

void BattleModeMapBase::RefreshEncounter() {
  if (auto now = BattleModeHooks::MapEncounter(BattlePersistentInfo::mode())) mEncounter = std::move(now);
}

void BattleModeMapBase::HandleMapEndReply(NetReader& reader) {
  const auto result = static_cast<BattleResult>(reader.ReadI16());
  if (!EndReplyExpected("Map-mode battle end", result)) return;
  ConfirmResult(result, endDelay);
}

void BattleModeMapBase::NoEncounterRow(const char* table) const {
  Log::Warning("{0}: no {1} row for the encounter {2}; the enemies keep model scale 1", gameObject().name(), table,
               mEncounter ? mEncounter->mKind : 0);
}

// Both lists start neutral and are filled per occupied slot. With model scales 1.2, 1.5, 0.8, 2
// and slot 1 empty in a team of three, the models become 1.2, 1, 0.8, 1.
void BattleModeMapBase::SpawnEncounterEnemies(const std::optional<std::array<float, 4>>& modelScales,
                                              bool levelScaled) {
  std::vector<std::optional<DataStructure::BattleAttributeGroup>> attributes(4);
  std::vector<float> models(4, 1.0f);
  const BattlePersistentInfo::Team* team = BattlePersistentInfo::enemyTeam();
  // Without an enemy team the loop never runs and the defaults are passed on; a team longer than
  // four is cut at the fourth slot.
  for (std::size_t i = 0; team && i < team->size() && i < models.size(); ++i) {
    const BattlePersistentInfo::Member& member = (*team)[i];
    if (!member || member->mPawnInstance.mKind < 1) continue;  // an empty slot keeps 1 and no scale
    if (modelScales) models[i] = (*modelScales)[i];
    if (!levelScaled) continue;
    const int16_t level = member->mPawnInstance.mLevel;
    // A level without a row leaves this slot's attributes empty; the other slots are still scaled.
    if (const auto row = RealmLevelTable::Get(level)) attributes[i] = row->mEnemyScale;
    else
      Log::Warning("{0}: no RealmLevelTable row for the enemy level {1}; slot {2} is not scaled", gameObject().name(),
                   level, i);
  }
  // Null, not a list of empty entries, tells the spawner that no attribute scaling was asked for.
  SpawnEnemyPawns(levelScaled ? &attributes : nullptr, &models);
}

void BattleModeMapBase::CleanUpBattle(const std::string& scene) {
  // The cast from the view to Component gives null for a pawn already gone or not a component, and
  // such entries are skipped.
  for (const BattlePawnHandle& handle : BattleStatics::pawns())
    if (auto* unit = dynamic_cast<Component*>(handle.Get())) Object::Destroy(&unit->gameObject());
  (void)SceneManager::UnloadScene(scene);
  // The battle's objects went under its persistent root, which outlives the scene.
  BattleStatics::DestroyBattleObjects();
}

// The scene name is taken by value because the coroutine outlives the call that started it. At
// least 2 s pass before the map's return.
Routine BattleModeMapBase::ReturnAfterResultScreen(std::string scene) {
  co_await WaitSeconds(0.5f);
  if (BattleModeHooks::ResultScreenOpen()) co_await WaitUntil([] { return !BattleModeHooks::ResultScreenOpen(); });
  co_await WaitSeconds(1.5f);
  BattleModeHooks::TransitionToExploreFromBattle(BattlePersistentInfo::mode(), mBattleResult);
  CleanUpBattle(scene);
}
