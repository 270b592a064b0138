#include "heroes/advancement/HeroesAdvancementComponents.h"

#include "heroes/advancement/UISystemLoadoutEditor.h"
#include "heroes/advancement/UISystemPawnLevelResetor.h"
#include "heroes/advancement/UISystemPawnLimitBreakPointAllocator.h"

void RegisterHeroesAdvancementComponents() {
  UISystemPawnLimitBreakPointAllocator::Register();
  UISystemLoadoutEditor::Register();
  UISystemPawnLevelResetor::Register();
}
