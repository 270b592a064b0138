#include "summon/SummonComponents.h"

#include "summon/UISystemSummon.h"

void RegisterSummonComponents() {
  UISystemSummon::Register();
}
