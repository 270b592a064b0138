#include "model/MazeLoadoutView.h"

#include "model/MapModeRoster.h"
#include "model/MazePawnView.h"

namespace MazeWrapper {

std::shared_ptr<Wrapper::Pawn> MapLeader() { return MapModeWrapper::MapModeRoster::current().GetMazeLeader(); }

}  // namespace MazeWrapper
