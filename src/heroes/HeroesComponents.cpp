#include "heroes/HeroesComponents.h"

#include "heroes/UIModulePawnAttrPannel.h"
#include "heroes/UIModulePawnAttribute.h"
#include "heroes/UISystemBarracks.h"
#include "heroes/UISystemBarracksFullPopup.h"
#include "heroes/UISystemFaction.h"
#include "heroes/UISystemPawn.h"

void RegisterHeroesComponents() {
  UISystemBarracks::Register();
  UISystemBarracksFullPopup::Register();
  UISystemFaction::Register();
  UIModulePawnAttrPannel::Register();
  UISystemPawn::Register();
  UIModulePawnAttribute::Register();
}
