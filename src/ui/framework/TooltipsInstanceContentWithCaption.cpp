/*
 * Fills two labels but sizes the panel by the content alone. The caption's share is fixed within
 * the frame height, so content 80 high gives a panel 180 high and a longer caption adds nothing.
 */
#include "ui/framework/TooltipsInstanceContentWithCaption.h"

#include "platform/Text.h"
#include "ui/framework/TooltipsTrigger.h"

namespace {
constexpr float kCaptionFrame = 100.0f;  // the caption and the margins around the text
}  // namespace

void TooltipsInstanceContentWithCaption::Init(GameObject& panel) {
  mCaption = FindLabel(panel, "Caption");
  mContent = FindLabel(panel, "Content");
  mBaseSize = {PanelSize().x, kCaptionFrame};
}

void TooltipsInstanceContentWithCaption::RefreshContent(TooltipsTrigger& trigger) {
  SetText(mCaption, trigger.caption());
  SetText(mContent, trigger.content());
}

void TooltipsInstanceContentWithCaption::Layout() {
  SetPanelSize(mBaseSize.x, mBaseSize.y + FitHeight(mContent.Get()));
}
