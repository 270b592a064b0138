#pragma once
// ExpeditionBoosterInstance: the boosters of one kind held.

#include "model/KindAmount.h"

namespace DataStructure {

class ExpeditionBoosterInstance : public KindAmount {};

}  // namespace DataStructure
