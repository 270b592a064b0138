/*
 * Picks its victims, hits them and only then shows the effects, all within Trigger. The list holds
 * handles rather than pointers, and every use checks again that the unit lives, because an earlier
 * hit may change who is left.
 */
#include "battle/ultras/AbilityUltraShadowErupt.h"

#include <algorithm>

#include "battle/abilities/AbilityNamedTimedProgramme.h"
#include "battle/pawn/BattlePawn.h"
#include "platform/GameObject.h"
#include "platform/Random.h"

AbilityUltraShadowErupt::AbilityUltraShadowErupt()
    : AbilityUltra({0.15f, 1.0f, 0.8f, true}),
      mAtkRatio(AddParam("atk_ratio")),
      mAtkRatioEx(AddParam("atk_ratio_extra")) {}

void AbilityUltraShadowErupt::Warmup() { mEffectAsset = PrepareEffect("E_ShadowErupt"); }

int32_t AbilityUltraShadowErupt::ConsumedAmulets() const {
  const auto* witch = mPawn ? mPawn->GetBattleAbility<AbilityAmuletWitch>() : nullptr;
  return witch ? witch->consumedNum() : 0;
}

void AbilityUltraShadowErupt::Trigger() {
  Reset();
  if (!mPawn) return;
  KeptList<Ref<BattlePawn>> chosen;
  for (const Ref<BattlePawn>& handle : EnemyHandles()) {
    if (Lives(handle.Get())) chosen.push_back(handle);
  }
  // Surplus enemies are erased one at a time at random: with four living, two draws leave two.
  // With two or fewer nothing is drawn and the list keeps its order.
  if (chosen.size() > kMaxTargets) {
    std::reverse(chosen.begin(), chosen.end());
    while (chosen.size() > kMaxTargets) {
      const int index = Random::Range(0, static_cast<int>(chosen.size()));
      chosen.items().erase(chosen.begin() + index);
    }
  }
  if (chosen.empty()) return;
  // With a ratio of 2.0, an extra of 0.5 and 3 consumed amulets the multiplier is 2.0 + 3 * 0.5 =
  // 3.5.
  const float multiplier = mApplyAtkRatio + static_cast<float>(ConsumedAmulets()) * mApplyAtkRatioEx;
  for (const Ref<BattlePawn>& handle : chosen) {
    if (BattlePawn* victim = handle.Get(); Lives(victim)) Hit(*victim, multiplier, false, true);
  }
  // A separate pass after all the hits, so a victim killed by them shows no effect.
  for (const Ref<BattlePawn>& handle : chosen) {
    if (BattlePawn* victim = handle.Get(); Lives(victim)) {
      EffectAt(mEffectAsset, GroundSocket(*victim), *victim, GroundRotation(*victim), 1.5f);
    }
  }
}
