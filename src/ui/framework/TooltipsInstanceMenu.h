#pragma once
// The option-menu tooltip: one copy of the panel's "Template" per option of the trigger,
// labelled with it; a tap on a copy reports its index to the trigger. The copies are
// rebuilt at every refresh (every frame for a dynamic trigger).

#include <vector>

#include "platform/Ref.h"
#include "ui/framework/TooltipsInstance.h"

class TooltipsInstanceMenu : public TooltipsInstance {
 public:
  // The option objects made by the last refresh, in option order.
  const std::vector<Ref<GameObject>>& buttons() const { return mButtons; }

 protected:
  void Init(GameObject& panel) override;
  void RefreshContent(TooltipsTrigger& trigger) override;

 private:
  void OnMenuTapped(GameObject* option);

  Ref<GameObject> mButtonTemplate;
  std::vector<Ref<GameObject>> mButtons;
};
