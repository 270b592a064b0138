#include "summon/SummonComponents.h"

#include "summon/SummonHelper.h"
#include "summon/UISystemSummon.h"
#include "ui/widgets/UISystemTray.h"

void RegisterSummonComponents() {
  UISystemSummon::Register();
  UISystemTray::summonBatchAvailable = &SummonHelper::IsAnyPoolBatchAvailable;
}
