#include "tutorial/TutorialComponents.h"

void RegisterTutorialComponents() {
  // REGISTER-LINES
}
