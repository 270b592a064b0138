#pragma once
// UltraPolicyDefaultValues: which ultra policies an ultra may use, by the policy group
// of its ability row, with each policy's default data, and the secondary values the
// strategy screens offer. The first policy of a group's list is the group's default.
// Static data, fixed at compile time.

#include <array>
#include <cstdint>
#include <span>

#include "model/BattleUltraPolicy.h"

struct BattleStrategyInfo;

class UltraPolicyDefaultValues {
 public:
  // The mUltraPolicyGroup column of the ability table.
  enum class Group : int32_t {
    Default = 0,
    Attack = 1,
    Heal = 2,
    Buff = 3,
    AoEControl = 4,
    RemoveAggro = 5,
    DrawAggro = 6,
    Expel = 7,
    Purge = 8,
  };

  using P = BattleUltraPolicy;
  static constexpr std::array<P, 1> HealPolicies{P::UseWhenAllyHasLessThanSetPercentageOfHitpoints};
  static constexpr std::array<P, 7> AttackPolicies{P::UseWhenReady,
                                                   P::UseAfterAllyUltra,
                                                   P::UseWhenMoreThanSetAmountOfEnemy,
                                                   P::UseWhenSelfHasMoreThanSetPercentageOfHitpoints,
                                                   P::UseWhenTargetHasMoreThanSetPercentageOfHitpoints,
                                                   P::UseWhenTargetedByEnemy,
                                                   P::UseWhenSetAmountOfAllyBeingTargeted};
  static constexpr std::array<P, 1> ExpelPolicies{P::UseWhenExpellable};
  static constexpr std::array<P, 1> PurgePolicies{P::UseWhenPurgeable};
  static constexpr std::array<P, 2> RemoveAggroPolicies{P::UseWhenTargetedByEnemy, P::UseWhenReady};
  static constexpr std::array<P, 6> DrawAggroPolicies{P::UseWhenSetAmountOfAllyBeingTargeted,
                                                      P::UseWhenReady,
                                                      P::UseAfterAllyUltra,
                                                      P::UseWhenMoreThanSetAmountOfEnemy,
                                                      P::UseWhenTargetHasMoreThanSetPercentageOfHitpoints,
                                                      P::UseWhenSelfHasMoreThanSetPercentageOfHitpoints};
  static constexpr std::array<P, 5> BuffPolicies{P::UseWhenBuffStackable, P::UseWhenReady, P::UseAfterAllyUltra,
                                                 P::UseWhenMoreThanSetAmountOfEnemy,
                                                 P::UseWhenSelfHasMoreThanSetPercentageOfHitpoints};
  static constexpr std::array<P, 5> AoEControlPolicies{P::UseWhenSameEffectIsNotOnField, P::UseWhenReady,
                                                       P::UseAfterAllyUltra, P::UseWhenMoreThanSetAmountOfEnemy,
                                                       P::UseWhenTargetHasMoreThanSetPercentageOfHitpoints};

  // Secondary values offered: enemy counts for policies 2, 7 and 8, percentages for 3,
  // 4 and 9, buffed-enemy or troubled-ally counts for 5 and 6.
  static constexpr std::array<int32_t, 4> PawnAmountTiers{1, 2, 3, 4};
  static constexpr std::array<int32_t, 10> PercentageTiers{10, 20, 30, 40, 50, 60, 70, 80, 90, 100};
  static constexpr std::array<int32_t, 5> PurgeExpelAmountTier{0, 1, 2, 3, 4};

  // The policies an ultra of the group may use, default first; empty for a group
  // outside the enumeration (every known group has at least one).
  static std::span<const BattleUltraPolicy> GetApplicablePolicies(Group group);
  // The policy's default data; 0 for a policy without one.
  static int16_t GetDefaultPolicyData(BattleUltraPolicy policy);
  // Sets the info's ultra policy to the group's default and its data to that policy's
  // default data; leaves the info as it is for a group without policies.
  static void FillDefaultPolicy(Group group, BattleStrategyInfo& info);
};
