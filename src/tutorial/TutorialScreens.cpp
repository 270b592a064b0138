#include "tutorial/TutorialScreens.h"

#include "tutorial/UISystemGuide.h"
// INCLUDE-LINES

void RegisterTutorialScreens() {
  UISystemGuide::Register();
  // REGISTER-LINES
}
