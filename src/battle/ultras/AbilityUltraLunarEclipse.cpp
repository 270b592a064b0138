/*
 * Lays a field on a fixed spot and lets it pulse from Tick while mOnStatus is set. Begin fixes the
 * spot, Trigger raises the flag and sets the timer that drops it, and each pulse selects its
 * targets anew, strikes them and then cuts their healing. The damage comes back through
 * OnPostDealDamage, which turns a part of it into healing for the team.
 */
#include "battle/ultras/AbilityUltraLunarEclipse.h"

#include <glm/geometric.hpp>

#include "battle/BattleDamage.h"
#include "battle/BattleHelper.h"
#include "battle/pawn/BattlePawn.h"
#include "platform/GameObject.h"

AbilityUltraLunarEclipse::AbilityUltraLunarEclipse()
    : AbilityUltra(InstantStrikeSlowMotion(false)),
      mAtkRatio(AddParam("atk_ratio")),
      mInterval(AddParam("interval")),
      mHealDownRatio(AddParam("heal_down_ratio")),
      mDuration(AddParam("duration")),
      mHealRatio(AddParam("heal_ratio")),
      mRadius(AddParam("radius")) {}

void AbilityUltraLunarEclipse::Begin() {
  // A copy of the position, so the field stays put when the target walks away.
  if (const BattlePawn* aim = target(); Lives(aim)) mPosition = PositionOf(GroundSocket(*aim), *aim);
}

void AbilityUltraLunarEclipse::Trigger() {
  Reset();
  mTimer = 0.0f;
  mOnStatus = true;
  WakeTick();
  AddTimer(mApplyDuration, [this] { mOnStatus = false; });
}

void AbilityUltraLunarEclipse::Tick(float timeslice) {
  AbilityUltra::Tick(timeslice);
  if (!mOnStatus) return;
  mTickRests = false;
  mTimer += timeslice;
  // The first pulse comes a full interval after the trigger. Time past the interval is dropped:
  // with 1 s and ticks of 0.3 s the pulses come 1.2 s apart.
  if (mApplyInterval > mTimer) return;
  const std::vector<Ref<BattlePawn>> targets = SelectTargets(mPosition);
  ApplyDamage(targets);
  ApplyEffect(targets);
  mTimer = 0.0f;
}

std::vector<Ref<BattlePawn>> AbilityUltraLunarEclipse::SelectTargets(const glm::vec3& centre) const {
  std::vector<Ref<BattlePawn>> targets;
  for (const Ref<BattlePawn>& handle : EnemyHandles()) {
    const BattlePawn* enemy = handle.Get();
    if (enemy && glm::distance(enemy->position(), centre) <= mApplyRadius) targets.push_back(handle);
  }
  return targets;
}

void AbilityUltraLunarEclipse::ApplyDamage(const std::vector<Ref<BattlePawn>>& targets) {
  for (const Ref<BattlePawn>& handle : targets) {
    if (BattlePawn* enemy = handle.Get(); mPawn && Lives(enemy)) Hit(*enemy, mApplyAtkRatio, false, true);
  }
}

void AbilityUltraLunarEclipse::ApplyEffect(const std::vector<Ref<BattlePawn>>& targets) {
  for (const Ref<BattlePawn>& handle : targets) {
    // Checked again after ApplyDamage, so an enemy killed by this pulse gets no healing cut.
    if (BattlePawn* enemy = handle.Get(); mPawn && Lives(enemy)) {
      AbilityUltra::ApplyEffect(*enemy, BattleEffectType::HealReceiveDown, BattleEffectSpan::Timed, mApplyInterval,
                                mApplyHealDownRatio, true, false);
    }
  }
}

void AbilityUltraLunarEclipse::OnPostDealDamage(DataStructure::BattleDamage& damage) {
  // Without the check on mAbility the caster's other hits would heal as well.
  if (damage.mAbility == this && BattleHelper::IsEffectiveDamage(damage)) {
    ApplyHeal(damage.mNumber * mApplyHealRatio);
  }
}

void AbilityUltraLunarEclipse::ApplyHeal(float amount) {
  if (!mPawn) return;
  std::vector<Ref<BattlePawn>> living;
  for (BattlePawn* member : mPawn->teamList()) {
    if (Lives(member)) living.emplace_back(member);
  }
  if (living.empty()) return;
  // With 300 damage, a ratio of 0.5 and three living members each gets 50; the share of one who
  // dies during the loop is not passed on.
  const float share = amount / static_cast<float>(living.size());
  for (const Ref<BattlePawn>& handle : living) {
    if (BattlePawn* member = handle.Get(); Lives(member)) {
      AbilityUltra::ApplyEffect(*member, BattleEffectType::Heal, BattleEffectSpan::Instantaneous, 0.0f, share, false,
                                true);
    }
  }
}
