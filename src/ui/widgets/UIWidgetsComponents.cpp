#include "ui/widgets/UIWidgetsComponents.h"

#include "platform/ComponentRegistry.h"
#include "ui/widgets/UIModuleGridAnimation.h"
#include "ui/widgets/UIModulePageTurner.h"
#include "ui/widgets/UIModulePawnListing.h"
#include "ui/widgets/UIRuntimeSpriteHolder.h"
#include "ui/widgets/UIStateBubble.h"

void RegisterUIWidgetsComponents() {
  UIRuntimeSpriteHolder::Register();
  UIModulePageTurner::Register();
  UIModuleGridAnimation::Register();
  UIModulePawnListing::Register();
  ComponentRegistry::Register<UIStateBubble>("UIStateBubble");
}
