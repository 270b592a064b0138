/*
 * Makes the Maze kind of loadout for a hero view, passing its share of the record on to the new
 * object.
 */
#include "model/MazePawnView.h"

#include <utility>

#include "model/MazeLoadoutView.h"

namespace MazeWrapper {

std::shared_ptr<MapModeWrapper::Loadout> Pawn::MakeLoadout(
    std::shared_ptr<DataStructure::PawnLoadoutInstance> record) const {
  return std::make_shared<Loadout>(std::move(record));
}

}  // namespace MazeWrapper
