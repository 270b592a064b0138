#pragma once
// QuestStatusFlags: the status of the player's record of a quest.

#include <cstdint>

enum class QuestStatusFlags : int32_t {
  None = 0,
  RewardAccepted = 1,  // the reward has been claimed
};
