/*
 * Runs one melee act as a chain of clip events: activation subscribes three handlers, and the
 * middle one sends the contact hit through the base class, which checks the target at that moment.
 */
#include "battle/abilities/AbilityAutoAttack.h"

#include "battle/abilities/AutoAct.h"
#include "battle/pawn/BattlePawn.h"
#include "battle/presentation/PawnModelLayout.h"

void AbilityAutoAttack::OnInit() {
  if (mPawn) (void)LoadClips();
}

void AbilityAutoAttack::OnActivate() {
  mActEnded = false;
  if (!PlayNextClip([this] { OnActBegin(); }, [this] { OnShouldApplyDamage(); }, [this] { OnActEnd(); })) {
    // Nothing to play: the hit lands now and the act is over.
    OnShouldApplyDamage();
    mActEnded = true;
  }
}

void AbilityAutoAttack::OnDeactivate(bool /*abort*/) {
  // The handlers hold a bare `this`, so none may stay subscribed past the act.
  if (mPawn) AutoAct::Unsubscribe(*mPawn, this);
  mActEnded = true;
}

void AbilityAutoAttack::OnActBegin() {
  if (PawnModelLayout* model = mPawn->modelLayout()) model->EmphasizeWeaponHand();
}

void AbilityAutoAttack::OnActEnd() { mActEnded = true; }

void AbilityAutoAttack::OnShouldApplyDamage() { HitTarget(true); }
