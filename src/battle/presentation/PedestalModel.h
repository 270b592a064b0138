#pragma once
// PedestalModel: a hero model shown in a viewer rig rather than fought with. The model,
// already instantiated under its pedestal, gets the pawn rig set up with the hero and its
// weapon, stands in its battle stance without running, takes the pedestal's layer (so
// that only the viewer's camera films it) and stands at the pedestal's origin.

#include "tables/GearTable.h"

class GameObject;
namespace Wrapper {
class Pawn;
}

namespace PedestalModel {

// A model without a parent keeps its own layer. A rig that cannot be set up (no
// PawnGeneralInfo on the model) leaves the model in its bind pose.
void Stand(GameObject& model, const Wrapper::Pawn* hero, const GearTable::Data* weapon);

}  // namespace PedestalModel
