/*
 * Judges a battle by comparing what Begin captured, a set of targets or a deadline, with the live
 * state at each Evaluate. Begin has to come first: without it a rout has no targets and reports
 * Victory, and a survival deadline is still 0. Both rules test the time limit before anything
 * else, so an expired limit outweighs a win in the same call. The limit runs on time since
 * kickoff, the survival deadline on the mode's elapsed time.
 */
#include "battle/BattleObjective.h"

#include <algorithm>
#include <cmath>

#include "battle/BattleModeBase.h"
#include "battle/BattlePersistentInfo.h"
#include "battle/BattleStatics.h"
#include "battle/EnemyProxy.h"
#include "battle/SkirmishZone.h"
#include "model/BattlePawnProxyDesc.h"
#include "platform/Log.h"

namespace {

// Battle time of the running mode, or 0 without one.
float ElapsedTime() {
  const BattleModeBase* mode = BattleStatics::battleMode();
  return mode ? mode->elapsedTime() : 0.0f;
}

}  // namespace

std::unique_ptr<BattleObjective> BattleObjective::Create(BattleObjectiveType type) {
  std::unique_ptr<BattleObjective> objective;
  switch (type) {
    case BattleObjectiveType::TimedSurvival:
      objective = std::make_unique<BattleObjectiveTimedSurvival>();
      break;
    case BattleObjectiveType::Rout:
      objective = std::make_unique<BattleObjectiveRout>();
      break;
    default:
      objective = std::make_unique<BattleObjective>();
      break;
  }
  objective->mType = type;
  return objective;
}

bool BattleObjective::IsTimeLimitExceeded() const {
  if (!mHasTimeLimit) return false;
  const BattleModeBase* mode = BattleStatics::battleMode();
  return mode && mTimeLimit < mode->elapsedTimeSinceKickoff();
}

void BattleObjectiveRout::Begin() {
  for (const Ref<SkirmishZone>& zone : BattleStatics::skirmishes()) {
    if (const SkirmishZone* z = zone.Get())
      mEnemyProxys.insert(mEnemyProxys.end(), z->enemyProxys().begin(), z->enemyProxys().end());
  }
  for (const BattlePawnHandle& handle : BattleStatics::pawns()) {
    BattlePawnView* pawn = handle.Get();
    // Units with a description are left out here, as zone enemies are counted through their
    // proxies.
    if (pawn && pawn->battleInfo().mTeam != 1 && pawn->proxyDesc() == nullptr) mAdditionTargets.push_back(handle);
  }
  Log::Info("number of Enemy Proxys: {0}", mEnemyProxys.size());
}

BattleResult BattleObjectiveRout::Evaluate() {
  if (IsTimeLimitExceeded()) return BattleResult::Defeat;

  int64_t left = 0;
  for (const auto& proxy : mEnemyProxys) {
    // The floor of 0 stops a negative remainder from cancelling another proxy's enemies: 2 and -1
    // count as 2.
    if (proxy && proxy->descPtr() && proxy->desc().mIsKeyTarget) left += std::max(proxy->remaining(), 0);
  }
  for (const BattlePawnHandle& handle : mAdditionTargets) {
    const BattlePawnView* pawn = handle.Get();
    if (pawn && (pawn->alive() || pawn->reviving())) ++left;
  }
  // Tested before the player's losses, so both sides falling together is a Victory.
  if (left < 1) return BattleResult::Victory;
  return BattleStatics::NumLivingPawnsOfTeam(1) > 0 ? BattleResult::Undecided : BattleResult::Defeat;
}

void BattleObjectiveTimedSurvival::Begin() { mDeadline = BattlePersistentInfo::objectiveDuration() + ElapsedTime(); }

BattleResult BattleObjectiveTimedSurvival::Evaluate() {
  if (IsTimeLimitExceeded()) return BattleResult::Defeat;
  const float elapsed = ElapsedTime();
  const float remaining = mDeadline - elapsed;
  // Starting from -1, a remaining time of 60 is logged at once, then again just below 55.
  if (std::fabs(remaining - mLastPrint) > 5.0f) {
    Log::Info("Time remaining {0}", remaining);
    mLastPrint = remaining;
  }
  // Comes before the deadline test: a team wiped out as time runs out has lost.
  if (BattleStatics::NumLivingPawnsOfTeam(1) < 1) return BattleResult::Defeat;
  return elapsed >= mDeadline ? BattleResult::Victory : BattleResult::Undecided;
}
