#include "heroes/advancement/HeroesAdvancementComponents.h"

#include "heroes/advancement/UISystemPawnLimitBreakPointAllocator.h"

void RegisterHeroesAdvancementComponents() {
  UISystemPawnLimitBreakPointAllocator::Register();
}
