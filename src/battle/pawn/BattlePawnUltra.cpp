// BattlePawn: ultra charge, its payment at activation, and the relay of the
// abilities' activation and ultra notifications to every ability of the unit.

#include "battle/BattleFormula.h"
#include "battle/BattleModeBase.h"
#include "battle/BattleStatics.h"
#include "battle/pawn/BattleAbility.h"
#include "battle/pawn/BattlePawn.h"
#include "battle/pawn/BattlePawnRecorder.h"
#include "battle/presentation/UISystemPartyTag.h"
#include "core/EventEnum.h"
#include "platform/GameObject.h"

// An auto-attack gain is scaled by the speed-up and speed-down attributes and floored at zero,
// then a pause turns the gain into zero. bypassModifier skips both steps, so such a gain lands
// even while charging is paused. No upper limit is applied here. The return value is what was
// added after those steps, not what was asked for.
float BattlePawn::GainUltraCharge(float amount, bool fromAutoAttack, bool bypassModifier) {
  if (!bypassModifier) {
    if (fromAutoAttack) {
      const DataStructure::BattleAttributes& current = attributes();
      amount = std::max(
          0.0f,
          BattleFormula::CalculateDualModifier(current.mUltraChargeSpeedUp, current.mUltraChargeSpeedDown) * amount);
    }
    if (ultraChargePaused()) amount = 0.0f;
  }
  mUltraCharge += amount;
  return amount;
}

float BattlePawn::DecreaseUltraCharge(float amount) {
  mUltraCharge = std::max(0.0f, mUltraCharge - amount);
  return amount;
}

bool BattlePawn::ConsumeSuperCharge(float requirement) {
  // Costs below 0.5 count as free and leave the charge untouched.
  if (requirement < 0.5f) return true;
  // The margin of 0.1 lets a charge just short of the cost pass: for a requirement of 100, 99.95
  // is enough and 99.5 is not. A replay skips the comparison. Paying empties the whole charge, so
  // any surplus above the requirement goes too.
  if (BattleStatics::isReplaying() || mUltraCharge > requirement - 0.1f) {
    mUltraCharge = 0.0f;
    return true;
  }
  return false;
}

bool BattlePawn::ultraChargePaused() const { return attributes().mStopUltraCharge || mUltraChargePausedAtCasting; }

bool BattlePawn::ultraTriggerManually() const {
  const BattleModeBase* mode = BattleStatics::battleMode();
  return mode && mode->ultraTriggerManually() && team() == 1 && !isPvEPawn();
}

void BattlePawn::BattleAbilityActivate(BattleAbility& abi) {
  for (std::size_t i = 0; i < mBattleAbilities.size(); ++i) mBattleAbilities[i]->OnAbilityActivate(abi);
  // The unit's abilities hear of the activation before the event, the party tag and the recorder
  // do. A positive charge requirement alone decides whether the ultra notifications go out.
  if (abi.data() && abi.data()->mSuperChargeRequirement > 0.0f) {
    Events::Invoke<BattleAbility*>(EventEnum::UltraActivate, &abi);
    if (UISystemPartyTag* partyTag = UISystemPartyTag::Instance()) partyTag->OnUltraActivate(*this);
  }
  if (BattlePawnRecorder* recorder = mRecorder.Get()) recorder->AbilityActivate(abi);
}

void BattlePawn::BattleAbilityDeactivate(BattleAbility& abi) {
  for (std::size_t i = 0; i < mBattleAbilities.size(); ++i) mBattleAbilities[i]->OnAbilityDeactivate(abi);
}

void BattlePawn::UltraTrigger(BattleAbility& abi) {
  for (std::size_t i = 0; i < mBattleAbilities.size(); ++i) mBattleAbilities[i]->OnUltraTrigger(abi);
}

void BattlePawn::UltraTriggerOthers(BattleAbility& abi) {
  for (std::size_t i = 0; i < mBattleAbilities.size(); ++i) mBattleAbilities[i]->OnUltraTriggerOthers(abi);
}

void BattlePawn::UltraTriggerComplete(BattleAbility& abi) {
  // The count rises before the callbacks and the time is stamped after them, so a callback sees
  // this ultra counted but still reads the previous completion time.
  mStats.mNumUltra += 1;
  for (std::size_t i = 0; i < mBattleAbilities.size(); ++i) mBattleAbilities[i]->OnUltraTriggerComplete(abi);
  mUltraLastTriggerCompleteTime = BattleTime();
}

bool BattlePawn::IsBattleAbilityActing() const {
  for (const auto& ability : mBattleAbilities) {
    if (ability->activated() && !ability->actEnded()) return true;
  }
  return false;
}
