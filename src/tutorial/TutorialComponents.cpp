#include "tutorial/TutorialComponents.h"

#include "platform/ComponentRegistry.h"
#include "tutorial/GuidanceMask.h"
#include "tutorial/GuideHighLightComponent.h"
#include "tutorial/GuideStepEndBtn.h"
#include "tutorial/GuideWindow.h"

void RegisterTutorialComponents() {
  GuideWindow::Register();
  GuideHighLightComponent::Register();
  // Armed by the window at run time; registered so a template can carry one.
  ComponentRegistry::Register<GuideStepEndBtn>("GuideStepEndBtn");
  GuidanceMask::Register();
  // REGISTER-LINES
}
