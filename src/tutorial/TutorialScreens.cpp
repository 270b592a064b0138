#include "tutorial/TutorialScreens.h"

#include "tutorial/UISystemGotoGuide.h"
#include "tutorial/UISystemGuide.h"
#include "tutorial/UISystemHelpManual.h"
#include "tutorial/UISystemInstruction.h"
// INCLUDE-LINES (dialogue)
// INCLUDE-LINES (help guides)
#include "battle/BattleModeBase.h"
#include "battle/BattleStatics.h"
#include "ui/guidance/PersistentGuides.h"
// INCLUDE-LINES (intro)

void RegisterTutorialScreens() {
  UISystemGuide::Register();
  UISystemHelpManual::Register();
  UISystemInstruction::Register();
  UISystemGotoGuide::Register();
  // A help manual entry opens its guide's pages.
  UISystemHelpManual::openGuide = [](GuideType type) { (void)UISystemGuide::Begin(type); };
  // REGISTER-LINES (dialogue)
  // REGISTER-LINES (help guides)
  // The one-off help guides open the guide pages popup and pause the running battle.
  PersistentGuides::openGuidePages = [](GuideType type) -> UISystem* { return UISystemGuide::Begin(type); };
  PersistentGuides::pauseBattle = [](bool paused) {
    BattleModeBase* mode = BattleStatics::battleMode();
    if (mode) mode->Pause(paused);
    return mode != nullptr;
  };
  // REGISTER-LINES (intro)
}
