/*
 * Bids for the unit's turn with a fixed priority while the controller has an opponent, and books
 * the act for the hero's base interval divided by the attack-speed modifier. The interval
 * calculation is static and takes any pawn, so TaskAutoHeal books its time with it too.
 */
#include "battle/pawn/TaskAutoAttack.h"

#include <algorithm>

#include "battle/BattleFormula.h"
#include "battle/pawn/AIController.h"
#include "battle/pawn/BattleAbility.h"
#include "battle/pawn/BattlePawn.h"
#include "platform/GameObject.h"

namespace BehaviorTree {

float TaskAutoAttack::EvaluatePriority() {
  mPriority = 0.0f;
  if (BattlePawn* opponent = ai()->targetOpponent()) {
    SetTargetPawn(opponent);
    mPriority = 1.0f;
  }
  return mPriority;
}

float TaskAutoAttack::ActingTime() {
  const BattlePawn* pawn = mAbility ? mAbility->battlePawn() : nullptr;
  return pawn ? AutoAttackInterval(*pawn) : 0.0f;
}

float TaskAutoAttack::AutoAttackInterval(const BattlePawn& pawn) {
  const PawnTable::Data* hero = pawn.heroData();
  const float base = hero ? hero->mAtkBaseInterval : 0.0f;
  const auto& attributes = pawn.attributes();
  // The clamp keeps the divisor above zero. A base of 2 therefore gives an interval between 0.4
  // (divisor 5) and 20 (divisor 0.1), while a pawn without a hero row gets 0.
  const float divisor =
      std::clamp(BattleFormula::CalculateDualModifier(attributes.mAutoAttackSpeedUp, attributes.mAutoAttackSpeedDown),
                 kMinIntervalDivisor, kMaxIntervalDivisor);
  return base / divisor;
}

}  // namespace BehaviorTree
