#pragma once
// TeamSynergyLink: opens the team synergy viewer by its type name (its library is above
// the screens that link to it) with the kinds of up to three active synergies, the
// arguments its registered Show reads. Null rows are passed over. Main thread only.

#include <memory>
#include <span>

#include "tables/TeamSynergyTable.h"

namespace TeamSynergyLink {

void OpenViewer(std::span<const std::shared_ptr<TeamSynergyTable::Data>> active);

}  // namespace TeamSynergyLink
