/*
 * Walks the enemy handles once and gives each enemy its own damage multiplier, taken from the hit
 * points it has left at that moment. The damage record is filled in here, with its kind and
 * faction, before it goes to DoDamage.
 */
#include "battle/ultras/AbilityUltraLightOfDestroyDevil.h"

#include "battle/BattleDamageCalc.h"
#include "battle/pawn/BattlePawn.h"
#include "platform/GameObject.h"
#include "tables/Faction.h"

AbilityUltraLightOfDestroyDevil::AbilityUltraLightOfDestroyDevil()
    : AbilityUltra(InstantStrikeSlowMotion(true)),
      mAtkRatio(AddParam("atk_ratio")),
      mHpOnRatio(AddParam("hp_on_ratio")),
      mAtkRatioEx(AddParam("atk_ratio_ex")) {}

void AbilityUltraLightOfDestroyDevil::Warmup() { mEffectAsset = PrepareEffect("E_LightOfDestroyDevil"); }

void AbilityUltraLightOfDestroyDevil::Trigger() {
  Reset();
  if (!mPawn) return;
  for (const Ref<BattlePawn>& handle : EnemyHandles()) {
    BattlePawn* enemy = handle.Get();
    if (!enemy) continue;
    const float share = enemy->hitpoints() / enemy->attributes().mMaxHitpoints;
    // The comparison is strict: with a threshold of 0.5, ratio 1.5 and bonus 0.5, an enemy at 600
    // of 1000 takes 2.0, one at 500 takes 1.5.
    const float multiplier = mAtkRatio.Evaluate(this) + (share > mHpOnDisValue ? mAtkRatioEx.Evaluate(this) : 0.0f);
    DataStructure::BattleDamageCalc& calc = DamageCalc(*enemy, multiplier);
    calc.mMagicDamage = true;
    calc.mContactDamage = false;
    calc.mDamageFaction = static_cast<float>(Faction::Yellow);
    mPawn->DoDamage(calc);
    EffectAt(mEffectAsset, ChestSocket(*enemy), *enemy, GroundRotation(*enemy), 2.5f);
  }
}
