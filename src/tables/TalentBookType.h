#pragma once
// TalentBookType: the talent tree of a talent and the talent-point book it spends.

#include <cstdint>

enum class TalentBookType : int32_t {
  CommonTalentBook = 0,
  KnightTalentBook = 1,
  RogueTalentBook = 2,
  SageTalentBook = 3,
  Count = 8,
};
