#include "heroes/advancement/HeroesAdvancementComponents.h"

#include "heroes/advancement/UISystemPawnBatchMergeConfirm.h"

void RegisterHeroesAdvancementComponents() {
  UISystemPawnBatchMergeConfirm::Register();
}
