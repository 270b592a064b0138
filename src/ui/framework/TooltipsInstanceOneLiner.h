#pragma once
// The one-line tooltip: "Content" from the trigger as the text-only kind shows it, but
// unwrapped; the panel keeps its height and is 52 wider than the line.

#include "ui/framework/TooltipsInstanceContentOnly.h"

class TooltipsInstanceOneLiner : public TooltipsInstanceContentOnly {
 protected:
  void Init(GameObject& panel) override;
  void Layout() override;
};
