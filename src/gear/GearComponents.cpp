/*
 * Calls the static Register of the gear library's screens and modules, one call for each header
 * included here. The function keeps no state and returns nothing, so a failed registration is not
 * reported to the caller. A new component type needs both its include and its call.
 */
#include "gear/GearComponents.h"

#include "gear/UIModuleGearRefine.h"
#include "gear/UIModuleGearUpgrade.h"
#include "gear/UISystemChangeGear.h"
#include "gear/UISystemGearAttributeViewer.h"
#include "gear/UISystemGearDetails.h"
#include "gear/UISystemGearRefine.h"
#include "gear/UISystemGearReinforce.h"
#include "gear/UISystemGearUpgrade.h"
#include "gear/UISystemGearViewer.h"
#include "gear/UISystemInventory.h"
#include "gear/UISystemItemDetailGear.h"
#include "gear/UISystemItemDetailGem.h"
#include "gear/UISystemItemDetailResource.h"
#include "gear/UISystemItemDetailShard.h"
#include "gear/UISystemItemDetailShardPawn.h"
#include "gear/UISystemItemDetailSkillScroll.h"
#include "gear/UISystemWorkshop.h"

void RegisterGearComponents() {
  UISystemChangeGear::Register();
  UISystemGearViewer::Register();
  UISystemGearAttributeViewer::Register();
  UISystemGearDetails::Register();
  UISystemGearReinforce::Register();
  UISystemGearRefine::Register();
  UISystemGearUpgrade::Register();
  // The two modules are types of their own, apart from the UISystem screens with similar names
  // above, so registering those does not cover them.
  UIModuleGearRefine::Register();
  UIModuleGearUpgrade::Register();
  UISystemItemDetailGear::Register();
  UISystemItemDetailGem::Register();
  UISystemItemDetailSkillScroll::Register();
  UISystemItemDetailShard::Register();
  UISystemItemDetailShardPawn::Register();
  UISystemItemDetailResource::Register();
  UISystemInventory::Register();
  UISystemWorkshop::Register();
}
