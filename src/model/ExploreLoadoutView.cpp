#include "model/ExploreLoadoutView.h"

#include "model/ExplorePawnView.h"
#include "model/MapModeRoster.h"

namespace ExploreWrapper {

std::shared_ptr<Wrapper::Pawn> MapLeader() { return MapModeWrapper::MapModeRoster::current().GetExploreLeader(); }

}  // namespace ExploreWrapper
