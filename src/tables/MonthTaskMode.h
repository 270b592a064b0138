#pragma once
// MonthTaskMode: the month-card tasks, numbered as their task ids.

#include <cstdint>

enum class MonthTaskMode : int32_t {
  Login = 1,
  Chapter = 2,
  MonthCard = 3,
  Final = 4,
  Count = 5,
};
