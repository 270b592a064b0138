#include "tutorial/TutorialComponents.h"

#include "tutorial/GuidanceManager.h"

void RegisterTutorialComponents() {
  GuidanceManager::Register();
  // REGISTER-LINES
}
