/*
 * Maps an ability's policy group to the ultra policies it may use and to the number each policy
 * starts with. GetApplicablePolicies indexes a fixed table of views onto the header's static
 * arrays, GetDefaultPolicyData chooses by policy, and FillDefaultPolicy joins the two to write a
 * starting choice into a BattleStrategyInfo.
 */
#include "battle/UltraPolicyDefaultValues.h"

#include "battle/BattleStrategyInfo.h"

namespace {

using Values = UltraPolicyDefaultValues;

// Indexed by group number.
constexpr std::array<std::span<const BattleUltraPolicy>, 9> kGroupPolicies{
    Values::AttackPolicies,       // Default
    Values::AttackPolicies,       // Attack
    Values::HealPolicies,         // Heal
    Values::BuffPolicies,         // Buff
    Values::AoEControlPolicies,   // AoEControl
    Values::RemoveAggroPolicies,  // RemoveAggro
    Values::DrawAggroPolicies,    // DrawAggro
    Values::ExpelPolicies,        // Expel
    Values::PurgePolicies,        // Purge
};

}  // namespace

std::span<const BattleUltraPolicy> UltraPolicyDefaultValues::GetApplicablePolicies(Group group) {
  const auto index = static_cast<int32_t>(group);
  // A cast from an unknown number can give -1 or 9, so both ends are checked before indexing the
  // nine rows.
  if (index < 0 || index >= static_cast<int32_t>(kGroupPolicies.size())) return {};
  return kGroupPolicies[static_cast<std::size_t>(index)];
}

int16_t UltraPolicyDefaultValues::GetDefaultPolicyData(BattleUltraPolicy policy) {
  switch (policy) {
    case P::UseWhenMoreThanSetAmountOfEnemy:
      return 1;
    case P::UseWhenTargetHasMoreThanSetPercentageOfHitpoints:
      return 30;
    // 1000 % of the maximum: by default a heal ultra fires whenever there is a heal target.
    case P::UseWhenAllyHasLessThanSetPercentageOfHitpoints:
      return 1000;
    case P::UseWhenSelfHasMoreThanSetPercentageOfHitpoints:
      return 50;
    case P::UseWhenTargetedByEnemy:
      return 1;
    case P::UseWhenSetAmountOfAllyBeingTargeted:
      return 1;
    default:
      return 0;  // 5 and 6 default to 0 too
  }
}

void UltraPolicyDefaultValues::FillDefaultPolicy(Group group, BattleStrategyInfo& info) {
  const auto policies = GetApplicablePolicies(group);
  if (policies.empty()) return;
  // Policy first, because the data is looked up from it: Heal gives 1000, RemoveAggro gives 1 and
  // Attack gives 0.
  info.mUltraPolicy = policies.front();
  info.mUltraPolicyData = GetDefaultPolicyData(info.mUltraPolicy);
}
