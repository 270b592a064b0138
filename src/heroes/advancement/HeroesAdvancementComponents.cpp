/*
 * Gathers the registration of the hero advancement screens, modules and popups in one function,
 * which calls each class's static Register once and creates no component itself.
 */
#include "heroes/advancement/HeroesAdvancementComponents.h"

#include "heroes/advancement/RarityUpgradeShowcase.h"
#include "heroes/advancement/UIModuleMergeConfirm.h"
#include "heroes/advancement/UIModuleMergeResult.h"
#include "heroes/advancement/UIModulePawnConstellation.h"
#include "heroes/advancement/UIModulePawnStarStone.h"
#include "heroes/advancement/UIModuleTalentViewer.h"
#include "heroes/advancement/UISystemChangeGem.h"
#include "heroes/advancement/UISystemChangeSkill.h"
#include "heroes/advancement/UISystemCharacter.h"
#include "heroes/advancement/UISystemCharacterGrowth.h"
#include "heroes/advancement/UISystemGemReinforce.h"
#include "heroes/advancement/UISystemGemUpgrade.h"
#include "heroes/advancement/UISystemLoadoutEditor.h"
#include "heroes/advancement/UISystemPawnAid.h"
#include "heroes/advancement/UISystemPawnBatchMergeConfirm.h"
#include "heroes/advancement/UISystemPawnFetter.h"
#include "heroes/advancement/UISystemPawnFetterSetting.h"
#include "heroes/advancement/UISystemPawnLevelResetor.h"
#include "heroes/advancement/UISystemPawnLimitBreak.h"
#include "heroes/advancement/UISystemPawnLimitBreakPointAllocator.h"
#include "heroes/advancement/UISystemPawnMerge.h"
#include "heroes/advancement/UISystemPawnMergePreview.h"
#include "heroes/advancement/UISystemPawnStarStone.h"
#include "heroes/advancement/UISystemPawnUpgrade.h"
#include "heroes/advancement/UISystemRarityUpgrade.h"
#include "heroes/advancement/UISystemResonatingCrystal.h"
#include "heroes/advancement/UISystemShardSelector.h"
#include "heroes/advancement/UISystemSkillUpgrade.h"
#include "heroes/advancement/UISystemSkinReinforce.h"
#include "heroes/advancement/UISystemStackedItemConsumePopup.h"
#include "heroes/advancement/UISystemStarStoneReinforce.h"
#include "heroes/advancement/UISystemTalentTree.h"
#include "heroes/advancement/UISystemTempleOfAscension.h"

// A new component class of this folder needs both its include above and its call here. Classes
// that are not components in their own right have no entry: HeroPanelTabs and PawnAttributeDisplay
// are plain objects built by the code that uses them, and HeroAdvancementScreen adds its shared
// property to the registration of each derived screen that calls AddScreenProperties.
void RegisterHeroesAdvancementComponents() {
  UISystemPawnLimitBreakPointAllocator::Register();
  UISystemLoadoutEditor::Register();
  UISystemPawnLevelResetor::Register();
  UISystemPawnMergePreview::Register();
  UISystemRarityUpgrade::Register();
  UISystemPawnBatchMergeConfirm::Register();
  UISystemTempleOfAscension::Register();
  // The two merge panels are registered as concrete classes. Their base MergePanel has a pure
  // virtual Initialize, so it cannot be instantiated and has no call of its own.
  UIModuleMergeConfirm::Register();
  UIModuleMergeResult::Register();
  UISystemPawnMerge::Register();
  UISystemResonatingCrystal::Register();
  UISystemPawnLimitBreak::Register();
  UISystemPawnUpgrade::Register();
  UIModulePawnConstellation::Register();
  UISystemChangeGem::Register();
  UISystemGemReinforce::Register();
  UISystemGemUpgrade::Register();
  UISystemChangeSkill::Register();
  UISystemSkillUpgrade::Register();
  UISystemStackedItemConsumePopup::Register();
  UISystemSkinReinforce::Register();
  UISystemShardSelector::Register();
  UISystemCharacterGrowth::Register();
  UISystemPawnFetter::Register();
  UISystemPawnFetterSetting::Register();
  UISystemPawnAid::Register();
  UIModulePawnStarStone::Register();
  UISystemPawnStarStone::Register();
  UISystemStarStoneReinforce::Register();
  UISystemTalentTree::Register();
  UIModuleTalentViewer::Register();
  UISystemCharacter::Register();
#ifdef GAME_DEVELOPER_BUILD
  // The showcase is registered in developer builds only. Its include above is unconditional, so
  // its header has to compile in every build, even where this call is left out.
  RarityUpgradeShowcase::Register();
#endif
}
