#include "ui/widgets/UIWidgetsComponents.h"

#include "platform/ComponentRegistry.h"
#include "ui/widgets/UIListGridLayout.h"
#include "ui/widgets/UIListScrollView.h"
#include "ui/widgets/UIModuleGridAnimation.h"
#include "ui/widgets/UIModulePageTurner.h"
#include "ui/widgets/UIModulePawnListing.h"
#include "ui/widgets/UIRuntimeSpriteHolder.h"
#include "ui/widgets/UIStateBubble.h"

void RegisterUIWidgetsComponents() {
  UIRuntimeSpriteHolder::Register();
  UIListGridLayout::Register();
  UIListScrollView::Register();
  UIModulePageTurner::Register();
  UIModuleGridAnimation::Register();
  UIModulePawnListing::Register();
  ComponentRegistry::Register<UIStateBubble>("UIStateBubble");
}
