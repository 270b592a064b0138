#pragma once
// SummonPoolType: what kind of summon pool a SummonPoolData row describes, which
// decides when it is open and how its weights are gathered. Written as its i32 value.

#include <cstdint>

enum class SummonPoolType : int32_t {
  Normal = 0,
  TimeLimited = 1,
  ShardExchange = 2,
  VipLimited = 3,
  FriendLimited = 4,
  FactionLimited = 5,
  NewComerBonus = 6,
  NormalMercy = 7,
  FactionShardRarity3 = 8,
  AppointQuality = 9,
  FactionShareRandom = 10,
};
