#pragma once
// ExpeditionBoosterInstance: the boosters of one kind held.

#include "model/KindAmountRecord.h"

namespace DataStructure {

class ExpeditionBoosterInstance : public KindAmountRecord {};

}  // namespace DataStructure
