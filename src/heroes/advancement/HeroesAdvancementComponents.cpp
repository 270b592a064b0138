#include "heroes/advancement/HeroesAdvancementComponents.h"

#include "heroes/advancement/RarityUpgradeShowcase.h"
#include "heroes/advancement/UIModuleMergeConfirm.h"
#include "heroes/advancement/UIModuleMergeResult.h"
#include "heroes/advancement/UISystemLoadoutEditor.h"
#include "heroes/advancement/UISystemPawnBatchMergeConfirm.h"
#include "heroes/advancement/UISystemPawnLevelResetor.h"
#include "heroes/advancement/UISystemPawnLimitBreakPointAllocator.h"
#include "heroes/advancement/UISystemPawnMerge.h"
#include "heroes/advancement/UISystemPawnMergePreview.h"
#include "heroes/advancement/UISystemRarityUpgrade.h"
#include "heroes/advancement/UISystemResonatingCrystal.h"
#include "heroes/advancement/UISystemTempleOfAscension.h"
#include "heroes/advancement/UIModuleTalentViewer.h"
#include "heroes/advancement/UISystemCharacter.h"
#include "heroes/advancement/UISystemTalentTree.h"

void RegisterHeroesAdvancementComponents() {
  UISystemPawnLimitBreakPointAllocator::Register();
  UISystemLoadoutEditor::Register();
  UISystemPawnLevelResetor::Register();
  UISystemPawnMergePreview::Register();
  UISystemRarityUpgrade::Register();
  UISystemPawnBatchMergeConfirm::Register();
  UISystemTempleOfAscension::Register();
  UIModuleMergeConfirm::Register();
  UIModuleMergeResult::Register();
  UISystemPawnMerge::Register();
  UISystemResonatingCrystal::Register();
  UISystemTalentTree::Register();
  UIModuleTalentViewer::Register();
  UISystemCharacter::Register();
#ifdef GAME_DEVELOPER_BUILD
  RarityUpgradeShowcase::Register();
#endif
}
