#include "heroes/advancement/HeroesAdvancementComponents.h"

#include "heroes/advancement/UISystemResonatingCrystal.h"

void RegisterHeroesAdvancementComponents() {
  UISystemResonatingCrystal::Register();
}
