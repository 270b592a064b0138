/*
 * Runs a Realm battle from spawning to clean-up, with a wait for loot and talent pickers in
 * between. The static flags link this battle to the map mode: DoPostBattleSequence arms them, and
 * PostBattleSequenceEnded polls them until the answers arrive or time runs out.
 */
#include "battle/modes/BattleModeRealm.h"

#include "battle/BattlePawnView.h"
#include "battle/BattleStatics.h"
#include "battle/modes/BattleModeHooks.h"
#include "model/ServerRequestBattle.h"
#include "net/NetReader.h"
#include "net/ServerRequest.h"
#include "platform/Log.h"
#include "tables/RealmEncounterTable.h"

namespace {

constexpr const char* kScene = "BattleModeRealm";

}  // namespace

void BattleModeRealm::Init() {
  BattleModeMapBase::Init();
  // Only an answer to this battle's trigger may end its wait.
  mRecvObtainableTrigger = false;
  // The flag is static and a timed-out wait leaves it set, so without this reset one boss battle
  // could hold up the end of the next.
  mWaitOpenTalentUI = false;
}

void BattleModeRealm::PostLoad() {
  const auto row = mEncounter ? RealmEncounterTable::Get(mEncounter->mKind) : nullptr;
  SpawnEncounterEnemies(ModelScales(row ? &row->mEnemyDesc : nullptr, "RealmEncounterTable"), true);
}

void BattleModeRealm::End(BattleResult result) {
  mPendingResult = result;
  ChangeStateTo(BattleState::EndPending);
  // The Realm keeps its heroes' totals over the run.
  for (const BattlePawnHandle& handle : BattleStatics::pawns()) {
    BattlePawnView* pawn = handle.Get();
    if (pawn && pawn->battleInfo().mTeam == 1 && pawn->heroId() > 0)
      BattleModeHooks::RealmAccumulateStats(pawn->heroId(), pawn->battleStats());
  }
  // Sends the Realm's own report in place of the base class's End, which is not called here.
  SendEndTeam([result](std::span<const ServerRequest::BattleEndPawn* const> team) {
    ServerRequest::RealmBattleEnd(result, team);
  });
}

void BattleModeRealm::HandleRealmBattleEnd(NetReader& reader) {
  const auto result = static_cast<BattleResult>(reader.ReadI16());
  if (!EndReplyExpected("RealmBattleEnd", result)) return;
  mBattleResult = result;
  // Set before the state change so the countdown has its end time: at 62.5 s elapsed it becomes
  // 63.5.
  mEndTimeWithDelay = mElapsedTimeUnscaled + endDelay;
  ChangeStateTo(BattleState::EndCountdown);
}

void BattleModeRealm::DoPostBattleSequence() {
  mPostBattleTime = 0.0f;
  mPostBattleTimedOut = false;
  mTriggerSent = false;
  // The loot state may have arrived during the battle, so the copy from Init could be out of date.
  RefreshEncounter();
  if (!mEncounter) return;
  if (mEncounter->mState == RealmEncounterState::ClearedWithLoot) {
    // Cleared before sending; a leftover true would end the wait before this request was answered.
    mRecvObtainableTrigger = false;
    ServerRequest::RealmObtainableTrigger(mEncounter->mID);
    mTriggerSent = true;
  }
  if (mEncounter->mType == RealmEncounterType::Boss) mWaitOpenTalentUI = true;
}

bool BattleModeRealm::PostBattleSequenceEnded(float deltaTime) {
  const bool lootDone = !mTriggerSent || mRecvObtainableTrigger;
  // The flag covers the time until the talent picker opens, the hook the time while it is open;
  // both must be clear.
  if (lootDone && !BattleModeHooks::RealmObtainablePickerOpen() && !mWaitOpenTalentUI &&
      !BattleModeHooks::RealmTalentPickerOpen())
    return true;
  mPostBattleTime += deltaTime;
  // The time adds up across calls: 29.9 s plus a step of 0.2 passes the 30 s limit and ends the
  // wait.
  if (mPostBattleTime < postBattleTimeout) return false;
  Log::Warning("BattleModeRealm: the post-battle wait gave up after {0} s (loot answer {1}, talent picker {2})",
               postBattleTimeout, mRecvObtainableTrigger ? "came" : "missing",
               mWaitOpenTalentUI ? "still to open" : "not awaited");
  mPostBattleTimedOut = true;
  return true;
}

void BattleModeRealm::BattleEnd() {
  // The map's return starts first, because the delayed clean-up relies on its cover.
  BattleModeHooks::TransitionToExploreFromBattle(BattleMode::Realm, mBattleResult);
  RunRoutine(CleanUpLater());
}

Routine BattleModeRealm::CleanUpLater() {
  // Under the map's black cover (it fades in over its first 0.8 s, then shows the party
  // again and fades out): the units go before the party comes back.
  co_await WaitSeconds(cleanUpDelay);
  CleanUpBattle(kScene);
}
