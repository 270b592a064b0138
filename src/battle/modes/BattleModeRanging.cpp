#include "battle/modes/BattleModeRanging.h"

#include <cmath>
#include <cstdint>

#include "battle/BattlePawnView.h"
#include "battle/BattleStatics.h"
#include "battle/pawn/BattlePawn.h"
#include "net/ServerReplication.h"
#include "net/ServerRequest.h"
#include "platform/GameObject.h"

int64_t BattleModeRanging::mTotalDamge = 0;
int32_t BattleModeRanging::mDropNumber = 0;

namespace {

// A damage total cut toward zero; one that is no finite number or lies beyond the
// 64-bit range counts as nothing.
int64_t WholeDamage(float damage) {
  const double whole = std::trunc(static_cast<double>(damage));
  if (!std::isfinite(whole) || std::fabs(whole) >= 9.2e18) return 0;
  return static_cast<int64_t>(whole);
}

}  // namespace

void BattleModeRanging::Init() {
  const int32_t duration = ServerReplication::rangingModule().mBattleDuration;
  if (duration >= 1) {
    mHasTimeLimit = true;
    mTimeLimit = static_cast<float>(duration);
  }
  mTotalDamge = 0;
  mDropNumber = 0;
}

void BattleModeRanging::End(BattleResult result) {
  const BattleResult reported = result == BattleResult::Undecided ? BattleResult::Defeat : BattleResult::Victory;
  mPendingResult = reported;
  ChangeStateTo(BattleState::EndPending);
  mTotalDamge = 0;
  mDropNumber = 0;
  for (const BattlePawnHandle& handle : BattleStatics::pawns()) {
    BattlePawnView* pawn = handle.Get();
    if (!pawn) continue;
    if (pawn->battleInfo().mTeam == 1 && pawn->heroId() > 0 &&
        __builtin_add_overflow(mTotalDamge, WholeDamage(pawn->battleStats().mDamageDealt), &mTotalDamge))
      mTotalDamge = INT64_MAX;
    const auto* unit = dynamic_cast<const BattlePawn*>(pawn);
    if (unit && unit->multiLifeMonster()) mDropNumber = unit->CurLife() + (unit->alive() ? 0 : 1);
  }
  ServerRequest::BattleReportRangingData(mDropNumber, mTotalDamge);
  // The reported team, with its alive flags copied, and the end report.
  BattleModeBase::End(reported);
}
