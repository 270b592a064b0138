#pragma once
// LootcrateKeyInstance: the stock of one crate key kind.

#include "model/KindAmountRecord.h"

namespace DataStructure {

class LootcrateKeyInstance : public KindAmountRecord {};

}  // namespace DataStructure
