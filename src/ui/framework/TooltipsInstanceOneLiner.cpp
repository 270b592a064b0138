#include "ui/framework/TooltipsInstanceOneLiner.h"

#include "platform/Text.h"

namespace {
constexpr float kLineFrame = 52.0f;  // the margins beside the line
}  // namespace

void TooltipsInstanceOneLiner::Init(GameObject& panel) {
  mContent = FindLabel(panel, "Content");
  mBaseSize = {kLineFrame, PanelSize().y};
}

void TooltipsInstanceOneLiner::Layout() { SetPanelSize(mBaseSize.x + FitWidth(mContent.Get()), mBaseSize.y); }
