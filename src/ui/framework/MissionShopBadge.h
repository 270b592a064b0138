#pragma once
// MissionShopBadge: the bubble manager's way to the mission shop's reward check, which
// lives in the shop library above this one. The shop's installer fills the slot; left
// empty, the mission shop badge never shows.

#include "core/Hook.h"
#include "tables/RechargeMissionSubType.h"

struct MissionShopBadge {
  // Whether a quest of the running mission's golden or silver sub type waits for its
  // reward.
  static inline Hook<bool(RechargeMissionSubType subType)> canAcceptReward{"MissionShopBadge::canAcceptReward"};
};
