#include "ui/widgets/UIModuleGridAnimation.h"

#include "platform/ComponentRegistry.h"

void UIModuleGridAnimation::PlayTransitionIn(Style style, bool inOrder) {
  mLastStyle = style;
  mLastInOrder = inOrder;
  ++mPlayCount;
}

void UIModuleGridAnimation::Register() {
  auto r = ComponentRegistry::Register<UIModuleGridAnimation>("UIModuleGridAnimation");
  UIModule::AddProperties(r);
}
