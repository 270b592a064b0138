#pragma once
// LootcrateInstance: the stock of one crate kind.

#include "model/KindAmountRecord.h"

namespace DataStructure {

class LootcrateInstance : public KindAmountRecord {};

}  // namespace DataStructure
