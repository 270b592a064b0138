/*
 * Fits a text panel to its wrapped content: Init records the panel's width and the frame, and
 * Layout adds the fitted text height, so 60 of text gives 102.
 */
#include "ui/framework/TooltipsInstanceContentOnly.h"

#include "platform/Text.h"
#include "ui/framework/TooltipsTrigger.h"

namespace {
constexpr float kContentFrame = 42.0f;  // the margins around the text
}  // namespace

void TooltipsInstanceContentOnly::Init(GameObject& panel) {
  mContent = FindLabel(panel, "Content");
  mBaseSize = {PanelSize().x, kContentFrame};
}

void TooltipsInstanceContentOnly::RefreshContent(TooltipsTrigger& trigger) { SetText(mContent, trigger.content()); }

void TooltipsInstanceContentOnly::Layout() { SetPanelSize(mBaseSize.x, mBaseSize.y + FitHeight(mContent.Get())); }
