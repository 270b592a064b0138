#include "heroes/advancement/HeroesAdvancementComponents.h"

void RegisterHeroesAdvancementComponents() {
}
