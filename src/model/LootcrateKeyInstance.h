#pragma once
// LootcrateKeyInstance: the stock of one crate key kind.

#include "model/KindAmount.h"

namespace DataStructure {

class LootcrateKeyInstance : public KindAmount {};

}  // namespace DataStructure
