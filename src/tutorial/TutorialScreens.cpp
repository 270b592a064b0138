#include "tutorial/TutorialScreens.h"

// INCLUDE-LINES

void RegisterTutorialScreens() {
  // REGISTER-LINES
}
