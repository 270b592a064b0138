#include "ui/guidance/GuidanceComponents.h"

#include "platform/ComponentRegistry.h"
#include "ui/guidance/GuidanceManager.h"
#include "ui/guidance/GuidanceMask.h"
#include "ui/guidance/GuideHighLightComponent.h"
#include "ui/guidance/GuideStepEndBtn.h"
#include "ui/guidance/GuideWindow.h"
#include "ui/guidance/PersistentGuides.h"

void RegisterGuidanceComponents() {
  GuidanceManager::Register();
  GuideWindow::Register();
  GuideHighLightComponent::Register();
  // Armed by the window at run time; registered so a template can carry one.
  ComponentRegistry::Register<GuideStepEndBtn>("GuideStepEndBtn");
  GuidanceMask::Register();
  PersistentGuides::Register();
  // REGISTER-LINES
}
