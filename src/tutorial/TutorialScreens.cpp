#include "tutorial/TutorialScreens.h"

#include "tutorial/UISystemGuide.h"
// INCLUDE-LINES
#include "tutorial/UISystemHelpManual.h"
#include "tutorial/UISystemInstruction.h"

void RegisterTutorialScreens() {
  UISystemGuide::Register();
  // REGISTER-LINES
  UISystemHelpManual::Register();
  UISystemInstruction::Register();
}
