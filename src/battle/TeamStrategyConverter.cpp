/*
 * Turns a team strategy option into a policy number with its second value. Each kind of policy has
 * a constant table indexed by the option's number, and one shared lookup checks the range.
 * Reordering a table or its option enum without the other changes what the options mean.
 */
#include "battle/TeamStrategyConverter.h"

#include <array>
#include <cstddef>

#include "model/BattleSupportPolicy.h"
#include "model/BattleUltraPolicy.h"
#include "tables/BattleTargetPolicy.h"

namespace {

using Value = TeamStrategyConverter::Value;

template <class Policy>
constexpr Value Of(Policy policy, int32_t data) {
  return Value{static_cast<int16_t>(policy), data};
}

// Indexed by option number. Class data 1, 2, 3 are the class kinds Knight, Rogue, Sage.
constexpr std::array<Value, 8> kTarget{
    Of(BattleTargetPolicy::Default, 0),      Of(BattleTargetPolicy::Objective, 0), Of(BattleTargetPolicy::Minion, 0),
    Of(BattleTargetPolicy::HighHitpoint, 0),  // Strongest
    Of(BattleTargetPolicy::LowHitpoint, 0),   // Weakest
    Of(BattleTargetPolicy::Class, 1),        Of(BattleTargetPolicy::Class, 2),     Of(BattleTargetPolicy::Class, 3),
};
// The data 50 is the hit point percentage that goes with each of the last three policies.
constexpr std::array<Value, 4> kUltra{
    Of(BattleUltraPolicy::UseWhenReady, 0),
    Of(BattleUltraPolicy::UseWhenTargetHasMoreThanSetPercentageOfHitpoints, 50),
    Of(BattleUltraPolicy::UseWhenAllyHasLessThanSetPercentageOfHitpoints, 50),
    Of(BattleUltraPolicy::UseWhenSelfHasMoreThanSetPercentageOfHitpoints, 50),
};
// The data 1 to 3 are class kinds, as in the target table.
constexpr std::array<Value, 4> kSupport{
    Of(BattleSupportPolicy::UseOnMostNeededAlly, 0),
    Of(BattleSupportPolicy::UseOnSetClass, 1),
    Of(BattleSupportPolicy::UseOnSetClass, 2),
    Of(BattleSupportPolicy::UseOnSetClass, 3),
};

template <std::size_t N, class Option>
Value LookUpOption(const std::array<Value, N>& table, Option option) {
  // Converted to a signed type so both bounds can be tested. With the 4 entries of kUltra, option
  // 3 gives the last one, while 4 or -1 gives a default Value.
  const auto index = static_cast<int64_t>(option);
  return index >= 0 && index < static_cast<int64_t>(N) ? table[static_cast<std::size_t>(index)] : Value{};
}

}  // namespace

Value TeamStrategyConverter::GetTargetValue(TargetPolicyOption option) { return LookUpOption(kTarget, option); }
Value TeamStrategyConverter::GetUltraValue(UltraPolicyOption option) { return LookUpOption(kUltra, option); }
Value TeamStrategyConverter::GetSupportValue(SupportPolicyOption option) { return LookUpOption(kSupport, option); }
