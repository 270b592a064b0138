#include "heroes/advancement/HeroesAdvancementComponents.h"

#include "heroes/advancement/UIModuleMergeConfirm.h"
#include "heroes/advancement/UIModuleMergeResult.h"
#include "heroes/advancement/UISystemTempleOfAscension.h"

void RegisterHeroesAdvancementComponents() {
  UISystemTempleOfAscension::Register();
  UIModuleMergeConfirm::Register();
  UIModuleMergeResult::Register();
}
