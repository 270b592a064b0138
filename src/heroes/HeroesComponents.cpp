/*
 * Registers the component types of the hero screens and panels in one pass, each through its own
 * static Register. The function keeps no state and checks no results.
 */
#include "heroes/HeroesComponents.h"

#include "heroes/HeroPanelsShowcase.h"
#include "heroes/UIModulePawnAttrPannel.h"
#include "heroes/UIModulePawnAttribute.h"
#include "heroes/UIModulePawnGear.h"
#include "heroes/UIModulePawnJewellery.h"
#include "heroes/UIModulePawnSkill.h"
#include "heroes/UIModuleSkinViewer.h"
#include "heroes/UISystemBarracks.h"
#include "heroes/UISystemBarracksFullPopup.h"
#include "heroes/UISystemFaction.h"
#include "heroes/UISystemPawn.h"
#include "heroes/UISystemPawnHandbook.h"
#include "heroes/UISystemPawnHandbookDetail.h"
#include "heroes/UISystemPawnPreview.h"
#include "heroes/UISystemPawnStory.h"
#include "heroes/UISystemSkillCatalog.h"
#include "heroes/UISystemSkillObtainRedirector.h"
#include "heroes/UISystemSkinShowcase.h"
#include "heroes/UISystemSkinshop.h"

// Including a header registers nothing by itself: a new component needs both its include above and
// a call here.
void RegisterHeroesComponents() {
  UISystemBarracks::Register();
  UISystemBarracksFullPopup::Register();
  UISystemFaction::Register();
  UIModulePawnAttrPannel::Register();
  UISystemPawn::Register();
  UIModulePawnAttribute::Register();
  UIModulePawnGear::Register();
  UIModulePawnJewellery::Register();
  UIModulePawnSkill::Register();
  UISystemPawnStory::Register();
  UISystemPawnPreview::Register();
  UISystemSkillCatalog::Register();
  UISystemSkillObtainRedirector::Register();
  UIModuleSkinViewer::Register();
  UISystemSkinShowcase::Register();
  UISystemSkinshop::Register();
  UISystemPawnHandbook::Register();
  UISystemPawnHandbookDetail::Register();
#ifdef GAME_DEVELOPER_BUILD
  // The header is included in every build, but this call exists only where GAME_DEVELOPER_BUILD is
  // defined; elsewhere this function leaves the type unregistered.
  HeroPanelsShowcase::Register();
#endif
}
