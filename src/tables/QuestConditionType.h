#pragma once
// QuestConditionType: how a quest compares its progress with its requirement.
// Written as its i32 value.

#include <cstdint>

enum class QuestConditionType : int32_t {
  Equal = 0,
  EqualOrGreater = 1,
  EqualOrLess = 2,
  Greater = 3,
  Less = 4,
};
