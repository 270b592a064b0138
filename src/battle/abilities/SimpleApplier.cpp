/*
 * Three static helpers turn an ability's numbers into an instant effect on one pawn: each rejects
 * a dead target, works out its amount and hands it to one local function. That function fills the
 * applier shared through BattleStatics and applies it at once, so nothing is kept between calls.
 */
#include "battle/abilities/SimpleApplier.h"

#include "battle/BattleEffectApplier.h"
#include "battle/BattleStatics.h"
#include "battle/pawn/BattleAbility.h"
#include "battle/pawn/BattlePawn.h"
#include "platform/GameObject.h"

namespace {
void ApplyInstant(BattlePawn& target, BattleAbility& ability, BattleEffectType type, float value, bool noVisual,
                  bool record) {
  // This reference is the shared applier, so what the effect needs is written before
  // ApplyBattleEffect and nothing of it is kept afterwards.
  DataStructure::BattleEffectApplier& ap = BattleStatics::reusableBattleEffectApplier();
  ap.mInstigator = ability.battlePawn();
  ap.mTarget = &target;
  ap.mAbility = &ability;
  ap.mType = type;
  ap.mSpan = BattleEffectSpan::Instantaneous;
  ap.mDuration = 0;
  ap.mInputValue = value;
  ap.mInputValueInt = 0;
  ap.mCanBePurgedOrExpelled = false;
  ap.mCriticalRate = 0;
  ap.mCriticalIncreaseRate = 0;
  if (noVisual) ap.mNoVisualEffect = true;
  (void)target.ApplyBattleEffect(ap, record, false);
}
}  // namespace

void SimpleApplier::HealbyAttackRatio(BattlePawn& target, BattleAbility& ability, float attackRatio) {
  if (!target.alive() || !ability.battlePawn()) return;
  const auto& attributes = ability.battlePawn()->attributes();
  // Attack 80 to 120 with ratio 0.5 heals (120 + 80) × 0.5 × 0.5 = 50.
  ApplyInstant(target, ability, BattleEffectType::Heal,
               (attributes.mMaxAttack + attributes.mMinAttack) * attackRatio * 0.5f, false, true);
}

void SimpleApplier::HealByProportion(BattlePawn& target, BattleAbility& ability, float percent) {
  if (!target.alive()) return;
  // The percent is a fraction: 0.1 of 2000 maximum hit points heals 200.
  ApplyInstant(target, ability, BattleEffectType::Heal, target.attributes().mMaxHitpoints * percent, false, true);
}

void SimpleApplier::UltraChargeGain(BattlePawn& target, BattleAbility& ability, float value) {
  if (!target.alive()) return;
  ApplyInstant(target, ability, BattleEffectType::UltraCharge, value, true, false);
}
