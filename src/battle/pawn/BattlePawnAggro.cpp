// BattlePawn: the aggro list, its half-second decay and strategy evaluation, and the
// choice of the enemy to attack.

#include <algorithm>
#include <array>
#include <cmath>

#include "battle/BattleAggroOffset.h"
#include "battle/BattleEffect.h"
#include "battle/BattleStatics.h"
#include "battle/StrategyConfig.h"
#include "battle/pawn/AIController.h"
#include "battle/pawn/BattleAbility.h"
#include "battle/pawn/BattlePawn.h"
#include "battle/presentation/PawnModelLayout.h"
#include "core/MathU.h"
#include "model/GearView.h"
#include "model/PawnView.h"
#include "platform/Mathf.h"
#include "platform/Time.h"
#include "tables/BattleTargetPolicy.h"
#include "tables/ClassTable.h"
#include "tables/WeaponType.h"

namespace {

// Living before dead; equal aggro (within the float tolerance) by the lower battle id;
// else the higher aggro first.
bool ComesBefore(const BattlePawn::AggroEntry& a, const BattlePawn::AggroEntry& b) {
  // An entry's reference can come back null, and such an entry counts as dead, so it sorts behind
  // the living ones.
  const BattlePawn* pa = a.mPawn.Get();
  const BattlePawn* pb = b.mPawn.Get();
  const bool aliveA = pa && pa->alive();
  const bool aliveB = pb && pb->alive();
  if (aliveA != aliveB) return aliveA;
  if (Mathf::Approximately(a.mAggro, b.mAggro)) {
    // A null pawn compares as id 0. Between living pawns the id decides, which keeps units with
    // near-equal aggro from swapping places over tiny float differences.
    const int32_t idA = pa ? pa->battleInfo().mID : 0;
    const int32_t idB = pb ? pb->battleInfo().mID : 0;
    return idA < idB;
  }
  return a.mAggro > b.mAggro;
}

// A stable insertion sort: the list is short and nearly sorted, and it must not
// allocate (the standard stable sort takes a buffer).
void SortAggro(std::vector<BattlePawn::AggroEntry>& list) {
  for (std::size_t i = 1; i < list.size(); ++i) {
    // Each entry moves forward one swap at a time and stops at the first neighbour it doesn't
    // strictly precede, so ties keep their order. With living pawns at 5, 3, 8, the 8 passes 3 and
    // then 5, giving 8, 5, 3.
    for (std::size_t j = i; j > 0 && ComesBefore(list[j], list[j - 1]); --j) std::swap(list[j], list[j - 1]);
  }
}

float ModelRadius(const BattlePawn& pawn) {
  const PawnModelLayout* layout = pawn.modelLayout();
  // Without a layout the radius is 0, so that model is measured from its centre.
  return layout ? layout->radius() : 0.0f;
}

bool HoldsBarrierOrShield(const BattlePawn& pawn) {
  for (const auto& effect : pawn.battleEffects()) {
    if (effect->mType == BattleEffectType::Barrier || effect->mType == BattleEffectType::Shield) return true;
  }
  return pawn.hasBarrier();
}

// The living allies (the unit itself is not among them) whose AI fights the enemy,
// counting only allies that choose targets of their own: a first policy of Default or
// TargetOfAlly follows rather than leads.
int32_t AlliesTargeting(const BattlePawn& self, const BattlePawn& enemy) {
  int32_t count = 0;
  for (const BattlePawn* ally : self.allies()) {
    if (!ally || ally == &self || !ally->alive()) continue;
    // Only the first policy slot decides whether an ally leads; what its later slots hold makes no
    // difference here.
    const auto lead = static_cast<BattleTargetPolicy>(ally->teamStrategy().mPolicies[0]);
    if (lead == BattleTargetPolicy::Default || lead == BattleTargetPolicy::TargetOfAlly) continue;
    const AIController* controller = ally->aiController();
    if (controller && controller->targetOpponent() == &enemy) ++count;
  }
  return count;
}

// What every policy reads of an enemy: the gap between the two models and the
// enemy's hit point fraction. The evaluation reads only, so one reading serves every
// policy of a pass.
struct EnemyReading {
  float mGap = 0.0f;
  float mFraction = 0.0f;
};

EnemyReading ReadEnemy(const BattlePawn& self, const BattlePawn& enemy) {
  const float distance = glm::length(enemy.position() - self.position());
  // The gap runs from edge to edge: centres 3 apart with radii 1 and 0.5 leave 1.5. Overlapping
  // models give 0 rather than a negative gap, which would otherwise reach the distance falloff.
  const float gap = std::max(0.0f, distance - ModelRadius(enemy) - ModelRadius(self));
  const float maximum = enemy.attributes().mMaxHitpoints;
  // The check avoids dividing by a zero maximum; such an enemy reads as having no hit points left.
  const float fraction = maximum > 0.0f ? std::clamp(enemy.hitpoints() / maximum, 0.0f, 1.0f) : 0.0f;
  return {gap, fraction};
}

// Scores one enemy under one policy, before any slot weight. Most policies answer between 0 and 1,
// but Default scales with the enemy's weapon rate and TargetOfAlly returns a head count. The data
// argument matters only to WeaponType and Class.
float ScorePolicy(const BattlePawn& self, const BattlePawn& enemy, const EnemyReading& reading, int32_t policy,
                  int32_t data) {
  const float gap = reading.mGap;
  const float fraction = reading.mFraction;
  switch (static_cast<BattleTargetPolicy>(policy)) {
    case BattleTargetPolicy::Default:
      // The falloff is 1 at contact and drops linearly with the gap until it meets the floor, so a
      // distant enemy still draws some aggro. If the divisor were 10, a gap of 4 would give 0.6.
      return enemy.defaultWeaponAggroRate() * StrategyConfig::DefaultAggroUniformScale *
             std::clamp(1.0f - gap / StrategyConfig::DistanceAggroFormulaA, StrategyConfig::DistanceAggroFormulaB,
                        1.0f);
    case BattleTargetPolicy::Objective:
      return enemy.isBoss() ? 1.0f : 0.0f;
    case BattleTargetPolicy::Minion:
      return enemy.isBoss() ? 0.0f : 1.0f;
    case BattleTargetPolicy::LowHitpoint:
      // Squaring favours the badly hurt: at 20% hit points the score is 0.64, at 50% only 0.25.
      return (1.0f - fraction) * (1.0f - fraction);
    case BattleTargetPolicy::HighHitpoint:
      return fraction * fraction;
    case BattleTargetPolicy::WeaponType:
      return enemy.weaponSubType() == data ? 1.0f : 0.0f;
    case BattleTargetPolicy::TargetOfAlly:
      // Two leading allies on the same enemy score 2, so this policy can outweigh a yes-or-no
      // policy in a slot of equal weight.
      return static_cast<float>(AlliesTargeting(self, enemy));
    case BattleTargetPolicy::Class: {
      const PawnTable::Data* row = enemy.heroData();
      return row && row->mBaseClass == data ? 1.0f : 0.0f;
    }
    case BattleTargetPolicy::NotHaveBarrier:
      return HoldsBarrierOrShield(enemy) ? 0.0f : 1.0f;
    case BattleTargetPolicy::HasBarrier:
      return HoldsBarrierOrShield(enemy) ? 1.0f : 0.0f;
    case BattleTargetPolicy::Stackable: {
      const BattleAbility* ultra = self.ultra();
      // A pawn without an ultra scores every enemy 0 here.
      return ultra && ultra->CanStackFurtherOn(enemy) ? 1.0f : 0.0f;
    }
    default:
      return 0.0f;
  }
}

}  // namespace

float BattlePawn::aggroLevel() const {
  const int32_t level = mPawnWrapper ? mPawnWrapper->level() : 1;
  return static_cast<float>(std::max(1, level));
}

void BattlePawn::UpdateAggro(float dt) {
  mAggroUpdateTimer += dt;
  if (!(mAggroUpdateTimer > StrategyConfig::EvaluateInterval)) return;
  // Subtracting the interval instead of resetting to zero carries the remainder over: with an
  // interval of 0.5, a timer at 0.62 keeps 0.12. One call runs at most one tick, so a long frame
  // is caught up over later calls.
  mAggroUpdateTimer -= StrategyConfig::EvaluateInterval;
  // Evaluation comes before the decay, so aggro added in this tick is already reduced once by it.
  EvaluateStrategy();
  for (AggroEntry& entry : mAggroList) {
    const BattlePawn* pawn = entry.mPawn.Get();
    if (!(entry.mAggro > 0.0f) || !pawn) continue;
    if (pawn->attributes().mCannotBeTargeted) {
      // The entry stays in the list with no aggro, so the pawn can build aggro again once it can
      // be targeted.
      entry.mAggro = 0.0f;
    } else {
      entry.mAggro = std::max(0.0f, entry.mAggro - entry.mAggro * StrategyConfig::AggroDecayPerTick);
    }
  }
  // The dead go before the sort, which then orders living pawns only.
  std::erase_if(mAggroList, [](const AggroEntry& entry) {
    const BattlePawn* pawn = entry.mPawn.Get();
    return !pawn || !pawn->alive();
  });
  SortAggro(mAggroList);
}

void BattlePawn::EvaluateStrategy() {
  if (mEnemyListCache.empty()) return;
  DataStructure::BattleAggroOffset& ao = BattleStatics::reusableAggroOffset();
  // Against this kind of pawn each enemy also adds its weapon's rate every tick, on top of the
  // strategy scores. These offsets pass through the class rate and the ability hooks.
  if (isPvEPawn()) {
    for (std::size_t i = 0; i < mEnemyListCache.size(); ++i) {
      BattlePawn* enemy = mEnemyListCache[i];
      if (!enemy) continue;
      // The offset object is shared, and applying it can change its amount, so every field is set
      // again for each enemy.
      ao.mSource = BattleAggroSource::Default;
      ao.mInstigator = enemy;
      ao.mTarget = this;
      ao.mOffset = enemy->defaultWeaponAggroRate();
      ApplyAggroOffset(ao);
    }
  }
  mStrategyEvaluationCache.fill(0.0f);
  // Scores go into a fixed-size cache; enemies past its end get no strategy aggro.
  const std::size_t count = std::min(mEnemyListCache.size(), mStrategyEvaluationCache.size());
  // The policies are read before the loop: an ability's hook may rewrite the strategy.
  const DataStructure::BattleStrategy strategy = mTeamStrategy;
  std::array<EnemyReading, std::tuple_size_v<decltype(mStrategyEvaluationCache)>> readings;
  for (std::size_t k = 0; k < count; ++k) {
    if (const BattlePawn* enemy = mEnemyListCache[k]) readings[k] = ReadEnemy(*this, *enemy);
  }
  for (std::size_t policy = 0; policy < strategy.mPolicies.size(); ++policy) {
    for (std::size_t k = 0; k < count; ++k) {
      if (const BattlePawn* enemy = mEnemyListCache[k]) {
        // An enemy's total is the weighted sum over the policy slots. Scores of 1 and 0.64 under
        // weights of 0.5 and 0.3 would give 0.692.
        mStrategyEvaluationCache[k] +=
            ScorePolicy(*this, *enemy, readings[k], strategy.mPolicies[policy], strategy.mPolicyData[policy]) *
            StrategyConfig::StrategyWeightByOrder[policy];
      }
    }
  }
  for (std::size_t k = 0; k < count && k < mEnemyListCache.size(); ++k) {
    BattlePawn* enemy = mEnemyListCache[k];
    if (!enemy) continue;
    ao.mSource = BattleAggroSource::Strategy;
    ao.mInstigator = enemy;
    ao.mTarget = this;
    ao.mOffset = mStrategyEvaluationCache[k];
    // A score of 0 is applied too, so a living enemy gets an entry, and can be chosen as a target,
    // even when no policy favours it.
    ApplyAggroOffset(ao);
  }
}

// Gives the raw score for a single policy, without slot weights, and leaves the aggro list
// untouched.
float BattlePawn::EvaluateEnemyUsingPolicy(const BattlePawn& enemy, int32_t policy, int32_t data) const {
  return ScorePolicy(*this, enemy, ReadEnemy(*this, enemy), policy, data);
}

// Runs on the pawn that causes the aggro, not on the one whose list will hold it, and rewrites the
// offset in place.
void BattlePawn::ProcessAggroOffsetInstigating(DataStructure::BattleAggroOffset& ao) {
  const PawnTable::Data* row = heroData();
  const auto classRow = row ? ClassTable::Get(row->mBaseClass) : nullptr;
  // Without a hero row or class row the rate is 0, which wipes out the offset before the hooks see
  // it.
  const float rate = classRow ? classRow->mAggroRate : 0.0f;
  // The floor stops a modifier below -1 from turning aggro negative. An offset of 10 at rate 2
  // with a modifier of 0.5 becomes 30.
  ao.mOffset *= rate * std::max(0.0f, 1.0f + attributes().mAggroDiff);
  for (std::size_t i = 0; i < mBattleAbilities.size(); ++i) mBattleAbilities[i]->OnAggroOffsetInstigator(ao);
}

void BattlePawn::ApplyAggroOffset(DataStructure::BattleAggroOffset& ao) {
  BattlePawn* instigator = ao.mInstigator;
  if (!instigator || !instigator->alive()) return;
  // Strategy offsets skip both the class scaling and the hooks, so the policy scores reach the
  // list as computed. For other sources the instigator's changes come first and this pawn's
  // abilities see the result.
  if (ao.mSource != BattleAggroSource::Strategy) {
    instigator->ProcessAggroOffsetInstigating(ao);
    for (std::size_t i = 0; i < mBattleAbilities.size(); ++i) mBattleAbilities[i]->OnAggroOffsetTarget(ao);
  }
  for (AggroEntry& entry : mAggroList) {
    if (entry.mPawn.Get() == instigator) {
      // Adding to a known entry doesn't sort, so the list order can lag behind the amounts until
      // the next tick or the next new entry.
      entry.mAggro += ao.mOffset;
      return;
    }
  }
  mAggroList.push_back({Ref<BattlePawn>(instigator), ao.mOffset});
  SortAggro(mAggroList);
}

BattlePawn* BattlePawn::GetCurrentAggroing() const {
  // A living override target wins outright, even if it cannot be targeted or is marked
  // unreachable. If it is dead or not found, the list decides.
  const int32_t overrideID = attributes().mAggroOverride;
  if (overrideID > 0) {
    BattlePawnView* view = BattleStatics::GetPawn(overrideID);
    if (BattlePawn* pawn = view ? view->AsBattlePawn() : nullptr; pawn && pawn->alive()) return pawn;
  }
  // The first living entry that can be targeted and is not marked unreachable; failing
  // that, the first living entry. One pass finds both.
  BattlePawn* firstAlive = nullptr;
  for (const AggroEntry& entry : mAggroList) {
    BattlePawn* pawn = entry.mPawn.Get();
    if (!pawn || !pawn->alive()) continue;
    if (!firstAlive) firstAlive = pawn;
    if (pawn->attributes().mCannotBeTargeted) continue;
    if (!mUnreachablePawnList.empty()) {
      const auto mark = mUnreachablePawnList.find(pawn->battleInfo().mID);
      // A mark counts only until its expiry time; after that it stays in the map without effect.
      if (mark != mUnreachablePawnList.end() && mark->second > Time::timeAsDouble()) continue;
    }
    return pawn;
  }
  // Null when no listed pawn is alive.
  return firstAlive;
}

float BattlePawn::GetAggroOnPawn(int32_t id) const {
  for (const AggroEntry& entry : mAggroList) {
    const BattlePawn* pawn = entry.mPawn.Get();
    if (pawn && pawn->battleInfo().mID == id) return entry.mAggro;
  }
  return 0.0f;
}

void BattlePawn::AddUnreachable(const BattlePawn& pawn) {
  // Marking the same pawn again restarts the full duration.
  mUnreachablePawnList[pawn.battleInfo().mID] = Time::timeAsDouble() + unreachableDuration;
}

void BattlePawn::ApplySpecialRulesOnStrategy(DataStructure::BattleStrategy& strategy) {
  const bool allDefault = std::all_of(strategy.mPolicies.begin(), strategy.mPolicies.end(), [](int16_t policy) {
    return policy == static_cast<int16_t>(BattleTargetPolicy::Default);
  });
  // The early return comes before the shuffle, so other units draw nothing from the battle's
  // sequence.
  if (!allDefault || weaponSubType() != static_cast<int32_t>(WeaponType::Dagger)) return;
  static constexpr std::array<WeaponType, 3> kRangedWeapons{WeaponType::Bow, WeaponType::Orb, WeaponType::Rod};
  // On the battle's sequence, so that a seeded battle (and its replay) repeats.
  const std::vector<int32_t> order = MathU::GenerateShuffleListSeq(static_cast<int32_t>(kRangedWeapons.size()));
  for (std::size_t i = 0; i < strategy.mPolicies.size(); ++i) {
    strategy.mPolicies[i] = static_cast<int16_t>(BattleTargetPolicy::WeaponType);
    // An order of 2, 0, 1 makes the slots prefer Rod, Bow, Orb. A slot beyond the shuffled list
    // uses its own index, wrapped by the modulo: slot 3 would take Bow.
    const std::size_t pick = i < order.size() ? static_cast<std::size_t>(order[i]) : i;
    strategy.mPolicyData[i] = static_cast<int32_t>(kRangedWeapons[pick % kRangedWeapons.size()]);
  }
}
