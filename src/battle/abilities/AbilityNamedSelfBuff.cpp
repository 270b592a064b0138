/*
 * Grants a unit lasting bonuses once, while it is being set up; nothing here ticks or takes them
 * back. Passives that need only their own unit act in OnInit, while those that look at team-mates'
 * hero rows or gear act in PostInit, so the team has to be in place by then. Whatever is counted
 * across the team, the effects land on the passive's own unit.
 */
#include "battle/abilities/AbilityNamedSelfBuff.h"

#include "battle/BattleEffectApplier.h"
#include "battle/BattleStatics.h"
#include "battle/abilities/PassiveEffect.h"
#include "battle/pawn/BattlePawn.h"
#include "model/GearView.h"
#include "tables/GearTable.h"
#include "tables/GearType.h"
#include "tables/PawnTable.h"

namespace {

// A lasting, unpurgeable effect of the passive on its own unit, not recorded: a replay
// runs the same hook again.
void ApplySelfBuff(BattleAbility& ability, BattlePawn& pawn, BattleEffectType type, float value) {
  (void)PassiveEffect::Apply(ability, pawn, pawn, type, BattleEffectSpan::ControlledByScript, value, false, false);
}

// Every unit of the team in the battle, living or dead, the unit itself included.
template <class Visit>
void ForEachTeamMember(const BattlePawn& pawn, Visit visit) {
  const BattleStatics::PawnList team = BattleStatics::GetListOfPawnInTeam(pawn.battleInfo().mTeam, false);
  for (BattlePawnView* view : team) {
    // Views that are not a BattlePawn are skipped.
    if (auto* member = dynamic_cast<BattlePawn*>(view)) visit(*member);
  }
}

}  // namespace

void AbilityCalmMind::OnInit() {
  if (!mPawn) return;
  // The blocks take no value: the applier's input stays what its last user left.
  for (BattleEffectType type : {BattleEffectType::BlockNegative, BattleEffectType::BlockPositive}) {
    const float kept = BattleStatics::reusableBattleEffectApplier().mInputValue;
    ApplySelfBuff(*this, *mPawn, type, kept);
  }
}

AbilityAmplifier::AbilityAmplifier() : mAmplifyValue(AddParam("amplifier")) {}

void AbilityAmplifier::OnInit() {
  if (mPawn) ApplySelfBuff(*this, *mPawn, BattleEffectType::EffectAmplifier, mAmplifyValue.Evaluate(this));
}

AbilityTwinBase::AbilityTwinBase(BattleEffectType secondEffect)
    : mSecondEffect(secondEffect),
      mTeammate1(AddParam("teammate1")),
      mBuffValue1(AddParam("value1")),
      mTeammate2(AddParam("teammate2")),
      mBuffValue2(AddParam("value2")) {}

void AbilityTwinBase::PostInit() {
  if (!mPawn) return;
  // Formulas yield floats, while the table's kinds are compared as integers.
  const int32_t kind1 = PassiveEffect::Truncated(mTeammate1.Evaluate(this));
  const int32_t kind2 = PassiveEffect::Truncated(mTeammate2.Evaluate(this));
  ForEachTeamMember(*mPawn, [&](BattlePawn& member) {
    const PawnTable::Data* row = member.heroData();
    if (!row) return;
    // Applied once per matching member, the unit itself included: two members of the first kind
    // give two separate effects of "value1". If both kinds are equal, one member triggers both
    // lines.
    if (row->mKind == kind1) ApplySelfBuff(*this, *mPawn, BattleEffectType::WisdomUp, mBuffValue1.Evaluate(this));
    if (row->mKind == kind2) ApplySelfBuff(*this, *mPawn, mSecondEffect, mBuffValue2.Evaluate(this));
  });
}

AbilitySpeedster::AbilitySpeedster() : mDexPerGem(AddParam("dex")), mRequiredElement(AddParam("element")) {}

void AbilitySpeedster::PostInit() {
  if (!mPawn) return;
  const int32_t element = PassiveEffect::Truncated(mRequiredElement.Evaluate(this));
  int32_t count = 0;
  ForEachTeamMember(*mPawn, [&](BattlePawn& member) {
    for (const auto& gear : member.listOfGears()) {
      // Empty gear entries and gear without a table row are not counted.
      const GearTable::Data* row = gear ? gear->data().get() : nullptr;
      if (row && row->mType == GearType::Gem && row->mFaction == element) ++count;
    }
  });
  // One effect carries the whole sum: four matching gems across the team at "dex" 3 give 12. With
  // no match it is still applied, with a value of 0.
  ApplySelfBuff(*this, *mPawn, BattleEffectType::DexterityUp, static_cast<float>(count) * mDexPerGem.Evaluate(this));
}
