/*
 * Trigger builds one damage calc for a living target, alters it while the StrongWind boost is
 * active and sends it with DoDamage, so every change must come before that call. The visual at the
 * caster's feet follows even when there is no living target.
 */
#include "battle/ultras/AbilityUltraFastShaut.h"

#include "battle/BattleDamageCalc.h"
#include "battle/pawn/BattlePawn.h"
#include "battle/presentation/PawnModelLayout.h"
#include "core/MathU.h"
#include "platform/GameObject.h"
#include "platform/Transform.h"

namespace {
// The caster's own StrongWind passive, or null.
const BattleAbility* StrongWindOf(const BattlePawn& pawn) {
  for (const auto& ability : pawn.battleAbilities()) {
    if (ability->type() == BattleAbilityType::StrongWind) return ability.get();
  }
  return nullptr;
}
}  // namespace

AbilityUltraFastShaut::AbilityUltraFastShaut()
    : AbilityUltra(InstantStrikeSlowMotion(true)), mAtkRatio(AddParam("atk_ratio")), mOdds(AddParam("odds")) {}

void AbilityUltraFastShaut::Warmup() { mEffectAsset = PrepareEffect("E_FastShaut"); }

void AbilityUltraFastShaut::Trigger() {
  Reset();
  if (!mPawn) return;
  if (BattlePawn* victim = target(); Lives(victim)) {
    DataStructure::BattleDamageCalc& calc = DamageCalc(*victim, mApplyAtkRatio);
    calc.mContactDamage = true;
    calc.mMagicDamage = false;
    calc.mType |= DamageType::Undodgeable;
    const BattleAbility* passive = StrongWindOf(*mPawn);
    // An AttackUp from another source does not count; it must come from the passive found above.
    if (passive && mPawn->GetBattleEffectOfTypeFromAbility(BattleEffectType::AttackUp, passive)) {
      // The draw stands first in the test, so a boss also uses up a number of the seeded sequence;
      // swapping the two would shift later draws. At odds of 0.3 a draw of 0.2 passes and 0.3 does
      // not.
      if (MathU::UnitRandomSeq() < mApplyOdds && !victim->isBoss()) {
        // This replaces the attack from "atk_ratio": a target with 2000 maximum hit points gives
        // 20000 at both ends.
        calc.mMinAttack = victim->attributes().mMaxHitpoints * 10.0f;
        calc.mMaxAttack = calc.mMinAttack;
        calc.mType |= DamageType::Fixed;
      } else {
        // Doubling both ends keeps the spread in proportion: 100 to 120 becomes 200 to 240.
        calc.mMinAttack *= 2.0f;
        calc.mMaxAttack *= 2.0f;
      }
    }
    mPawn->DoDamage(calc);
  }
  const PawnModelLayout* model = mPawn->modelLayout();
  const GameObject* root = model ? model->modelRoot() : nullptr;
  const glm::quat rotation = root ? root->transform().rotation() : mPawn->gameObject().transform().rotation();
  EffectAt(mEffectAsset, GroundSocket(*mPawn), *mPawn, rotation, 1.5f);
}
