/*
 * Turns one enemy description into units on the stage. Setup fills the counters and the first
 * delay, lets the stage layout adjust the description, and starts the model request; TrySpawn then
 * runs the timer down and takes a unit from the preloader or, failing that, from the battle mode.
 * The spawn counter and the unit handles together give the count of enemies left.
 */
#include "battle/EnemyProxy.h"

#include "battle/BattleAssetName.h"
#include "battle/BattleModeBase.h"
#include "battle/BattlePersistentInfo.h"
#include "battle/BattlePreLoader.h"
#include "battle/BattleStatics.h"
#include "battle/StageLayout.h"
#include "model/BattlePawnProxyDesc.h"
#include "platform/TemplateAsset.h"
#include "tables/PawnTable.h"

bool EnemyProxy::Setup(std::shared_ptr<DataStructure::BattlePawnProxyDesc> desc) {
  if (!desc) return false;
  mWaitLoadingCount = 0;
  mDesc = std::move(desc);
  mRemainingSpawns = mDesc->mSpawnCount;
  mEndless = mRemainingSpawns < 1;
  mTimer = mDesc->mFirstSpawnDelay;
  // The layout may overwrite the spawn position, so this comes before the zones are matched
  // against it. The shared_from_this call below needs a shared_ptr to own the proxy already.
  if (StageLayout* layout = BattleStatics::stageLayout()) layout->ModifyDescFile(*mDesc);
  BattleStatics::AssignToSkirmishZone(shared_from_this());

  const auto row = PawnTable::Get(mDesc->mPawnKind);
  if (!row) {
    mFailed = true;
    BattleStatics::AbortSetup("no hero row for enemy kind " + std::to_string(mDesc->mPawnKind));
    return false;
  }
  mModelName = row->mModelBundleName + ": " + row->mModelBundleAssetName;
  if (BattleAssetName::IsBundle(row->mModelBundleName) && BattleAssetName::IsAsset(row->mModelBundleAssetName)) {
    mAssetRequest = ABM::Prepare<TemplateAsset>(row->mModelBundleName, row->mModelBundleAssetName);
  }
  if (!mAssetRequest) {
    mFailed = true;
    BattleStatics::AbortSetup("enemy model not in the bundles: " + mModelName);
    return false;
  }
  return true;
}

int32_t EnemyProxy::remaining() const {
  // An endless proxy starts at 0 or less and loses 1 per spawn, so living units at most cancel
  // that out: from 0, three spawned with two alive give -3 + 2 = -1.
  int32_t count = mRemainingSpawns;
  for (const auto& handle : mSpawns) {
    const BattlePawnView* pawn = handle.Get();
    if (pawn && pawn->alive()) ++count;
  }
  if (mWaitLoadingCount > 0) count += mWaitLoadingCount;
  return count;
}

bool EnemyProxy::InCombat() const {
  for (const auto& handle : mSpawns) {
    const BattlePawnView* pawn = handle.Get();
    if (pawn && pawn->alive() && pawn->hasTargetOpponent()) return true;
  }
  return false;
}

void EnemyProxy::TrySpawn(float dt) {
  if (mFailed || !mDesc) return;
  if (!mEndless && mRemainingSpawns <= 0) return;
  mTimer -= dt;
  // The timer keeps falling while the model loads, so an overdue unit appears on the first tick
  // that finds the request finished.
  if (mTimer > 0.0f || !mAssetRequest || !mAssetRequest->finished()) return;
  if (!mAssetRequest->asset()) {
    // The bundle is listed but lacks the model: nothing of this enemy can be built.
    mFailed = true;
    BattleStatics::AbortSetup("enemy model not in the bundles: " + mModelName);
    return;
  }

  BattlePawnView* pawn = nullptr;
  if (BattlePreLoader* preloader = BattlePreLoader::Instance.Get()) {
    // The preloader holds one unit per description: it serves the first spawn only.
    pawn = preloader->AllocateBattlePawn(*mDesc);
    for (const auto& handle : mSpawns) {
      if (pawn && handle.Is(pawn)) pawn = nullptr;
    }
    if (pawn) pawn->UnlockFromPreload();
  }
  if (!pawn) {
    if (BattleModeBase* mode = BattleStatics::battleMode()) pawn = mode->SpawnFromPawnProxyDesc(mDesc, 2, false);
  }
  if (!pawn) return;  // no mode to spawn with: the spawn waits
  mSpawns.emplace_back(pawn);
  --mRemainingSpawns;
  mTimer = mDesc->mSpawnInterval;
}

void EnemyProxy::CreateForEnemyDescriptions() {
  for (const auto& desc : BattlePersistentInfo::enemyProxyDescList()) {
    // Skipped here because Setup answers false for a null description, which would end the loop.
    if (!desc) continue;
    if (!std::make_shared<EnemyProxy>()->Setup(desc)) return;
  }
}
