#pragma once
// The type of a merchandise triple. Only the values the client names are listed;
// any other i32 read from a table or a message is stored as it stands.

#include <cstdint>

enum class MerchType : int32_t {
  Nothing = 0,
  Money0 = 1,
  Money1 = 2,
  Badge = 21,
  SummonByproduct = 41,
  Lootcrate = 2001,
  LootcrateKey = 2002,
};
