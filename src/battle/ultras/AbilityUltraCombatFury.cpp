/*
 * Trigger goes straight to ApplyEffect, which walks handles to the caster's team and puts two
 * timed effects on each living member through the support applier.
 */
#include "battle/ultras/AbilityUltraCombatFury.h"

#include "battle/ultras/AbilityUltraSupportApplier.h"

AbilityUltraCombatFury::AbilityUltraCombatFury()
    : AbilityUltra(InstantStrikeSlowMotion(true)),
      mDefAndResUpRatio(AddParam("def_and_res_up_ratio")),
      mDuration(AddParam("duration")) {}

void AbilityUltraCombatFury::Trigger() {
  Reset();
  ApplyEffect();
}

void AbilityUltraCombatFury::ApplyEffect() {
  if (!mPawn) return;
  for (const Ref<BattlePawn>& handle : AbilityUltraSupportApplier::Handles(mPawn->teamList())) {
    for (const BattleEffectType type : {BattleEffectType::DefenseUp, BattleEffectType::ResistanceUp}) {
      // The handle is read again for each type, so a member that is gone or dead after the first
      // effect does not get the second.
      BattlePawn* member = handle.Get();
      if (!Lives(member)) break;
      (void)AbilityUltraSupportApplier::Timed(type, mApplyDuration, mApplyDefAndResUpRatio, true)
          .ApplyTo(*this, *mPawn, *member);
    }
  }
}
