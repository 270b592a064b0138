#pragma once
// PedestalModel: a hero model shown in a viewer rig rather than fought with. The model,
// already instantiated under its pedestal, gets the pawn rig set up with the hero and its
// weapon, stands in its battle stance without running, takes the pedestal's layer (so
// that only the viewer's camera films it) and stands at the pedestal's origin.

#include "tables/GearTable.h"

class GameObject;
class PawnModelLayout;
namespace Wrapper {
class Pawn;
}

namespace PedestalModel {

// A model without a parent keeps its own layer. A rig that cannot be set up (no
// PawnGeneralInfo on the model) leaves the model in its bind pose.
void Stand(GameObject& model, const Wrapper::Pawn* hero, const GearTable::Data* weapon);

// Stand in two steps, for a viewer that loads the stance's clip before posing: Place
// sets the rig up, takes the pedestal's layer and puts the model at the pedestal's
// origin, and gives the rig (null when it cannot be set up); Pose enters the battle
// stance without running.
PawnModelLayout* Place(GameObject& model, const Wrapper::Pawn* hero, const GearTable::Data* weapon);
void Pose(PawnModelLayout& layout);

}  // namespace PedestalModel
