#pragma once
// LootcrateInstance: the stock of one crate kind.

#include "model/KindAmount.h"

namespace DataStructure {

class LootcrateInstance : public KindAmount {};

}  // namespace DataStructure
