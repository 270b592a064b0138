#include "heroes/advancement/HeroesAdvancementComponents.h"

#include "heroes/advancement/UISystemPawnLevelResetor.h"

void RegisterHeroesAdvancementComponents() {
  UISystemPawnLevelResetor::Register();
}
