#include "heroes/advancement/HeroesAdvancementComponents.h"

#include "heroes/advancement/RarityUpgradeShowcase.h"
#include "heroes/advancement/UISystemPawnMergePreview.h"
#include "heroes/advancement/UISystemRarityUpgrade.h"

void RegisterHeroesAdvancementComponents() {
  UISystemPawnMergePreview::Register();
  UISystemRarityUpgrade::Register();
#ifdef GAME_DEVELOPER_BUILD
  RarityUpgradeShowcase::Register();
#endif
}
