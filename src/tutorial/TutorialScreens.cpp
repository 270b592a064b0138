#include "tutorial/TutorialScreens.h"

// INCLUDE-LINES
#include "tutorial/UISystemGotoGuide.h"

void RegisterTutorialScreens() {
  // REGISTER-LINES
  UISystemGotoGuide::Register();
}
