#include "tutorial/TutorialScreens.h"

#include "tutorial/UISystemGotoGuide.h"
#include "tutorial/UISystemGuide.h"
#include "tutorial/UISystemHelpManual.h"
#include "tutorial/UISystemInstruction.h"
// INCLUDE-LINES (dialogue)
// INCLUDE-LINES (help guides)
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
  // REGISTER-LINES (intro)
}
