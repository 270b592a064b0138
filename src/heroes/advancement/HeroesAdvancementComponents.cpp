#include "heroes/advancement/HeroesAdvancementComponents.h"

#include "heroes/advancement/UISystemPawnMerge.h"

void RegisterHeroesAdvancementComponents() {
  UISystemPawnMerge::Register();
}
