#include "tutorial/TutorialComponents.h"

#include "platform/ComponentRegistry.h"
#include "tutorial/GuidanceManager.h"
#include "tutorial/GuidanceMask.h"
#include "tutorial/GuideHighLightComponent.h"
#include "tutorial/GuideStepEndBtn.h"
#include "tutorial/GuideWindow.h"

void RegisterTutorialComponents() {
  GuidanceManager::Register();
  GuideWindow::Register();
  GuideHighLightComponent::Register();
  // Armed by the window at run time; registered so a template can carry one.
  ComponentRegistry::Register<GuideStepEndBtn>("GuideStepEndBtn");
  GuidanceMask::Register();
  // REGISTER-LINES
}
