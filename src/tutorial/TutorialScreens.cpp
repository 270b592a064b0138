#include "tutorial/TutorialScreens.h"

// INCLUDE-LINES
#include "tutorial/UISystemHelpManual.h"
#include "tutorial/UISystemInstruction.h"

void RegisterTutorialScreens() {
  // REGISTER-LINES
  UISystemHelpManual::Register();
  UISystemInstruction::Register();
}
