#pragma once
// RechargeMissionSubType: which quests of a mission shop event a quest sub type names.

#include <cstdint>

enum class RechargeMissionSubType : int32_t {
  None = 0,
  Golden = 1,
  Silver = 2,
};
