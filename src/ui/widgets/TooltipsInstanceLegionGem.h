#pragma once
// The gem-socket tooltip of a Legion hero: socket param3 of the loadout of the Legion
// hero param2. No buttons.

#include "ui/widgets/TooltipsInstanceGemSocket.h"

class TooltipsInstanceLegionGem : public TooltipsInstanceGemSocket {
 protected:
  void RefreshContent(TooltipsTrigger& trigger) override;
};
