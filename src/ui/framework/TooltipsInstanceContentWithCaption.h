#pragma once
// The caption-and-text tooltip: "Caption" and "Content" from the trigger; the panel keeps
// its width and is 100 taller than its wrapped content.

#include <glm/vec2.hpp>

#include "platform/Ref.h"
#include "ui/framework/TooltipsInstance.h"

class TooltipsInstanceContentWithCaption : public TooltipsInstance {
 protected:
  void Init(GameObject& panel) override;
  void RefreshContent(TooltipsTrigger& trigger) override;
  void Layout() override;

 private:
  Ref<Text> mCaption;
  Ref<Text> mContent;
  glm::vec2 mBaseSize{0.0f};
};
