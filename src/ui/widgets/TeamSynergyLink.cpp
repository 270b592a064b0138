/*
 * Packs the first three non-null synergy kinds into the viewer's arguments without gaps: null, A,
 * B gives value0 = A and value1 = B.
 */
#include "ui/widgets/TeamSynergyLink.h"

#include "ui/framework/RegisteredScreen.h"

namespace TeamSynergyLink {

void OpenViewer(std::span<const std::shared_ptr<TeamSynergyTable::Data>> active) {
  RegisteredScreen::ShowArguments arguments;
  int32_t* slots[3] = {&arguments.value0, &arguments.value1, &arguments.value2};
  // Slots not reached keep the defaults of ShowArguments.
  std::size_t filled = 0;
  for (const auto& synergy : active)
    if (synergy && filled < 3) *slots[filled++] = synergy->mKind;
  (void)RegisteredScreen::OpenScene("UISystemTeamSynergyViewer", "TeamSynergyViewer", arguments);
}

}  // namespace TeamSynergyLink
