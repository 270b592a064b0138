#pragma once
// TeamStrategyConverter: the policy and data each simple team-strategy option stands
// for. The team-strategy screen describes an option by the policy text of its value.

#include <cstdint>

#include "tables/SupportPolicyOption.h"
#include "tables/TargetPolicyOption.h"
#include "tables/UltraPolicyOption.h"

class TeamStrategyConverter {
 public:
  struct Value {
    int16_t mPolicy = 0;  // a value of the section's policy enumeration
    int32_t mPolicyData = 0;
    bool operator==(const Value&) const = default;
  };

  // The option's value; {0, 0} for a number outside the option enumeration.
  static Value GetTargetValue(TargetPolicyOption option);
  static Value GetUltraValue(UltraPolicyOption option);
  static Value GetSupportValue(SupportPolicyOption option);
};
