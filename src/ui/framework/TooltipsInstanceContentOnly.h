#pragma once
// The text-only tooltip: "Content" from the trigger; the panel keeps its width and is
// 42 taller than its wrapped content.

#include <glm/vec2.hpp>

#include "platform/Ref.h"
#include "ui/framework/TooltipsInstance.h"

class TooltipsInstanceContentOnly : public TooltipsInstance {
 protected:
  void Init(GameObject& panel) override;
  void RefreshContent(TooltipsTrigger& trigger) override;
  void Layout() override;

  Ref<Text> mContent;
  glm::vec2 mBaseSize{0.0f};
};
