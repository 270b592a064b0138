#include "mapmode/maze/MazeStageLayout.h"

#include "mapmode/maze/MazeAgent.h"
#include "mapmode/maze/MazeMode.h"
#include "mapmode/maze/MazeZone.h"
#include "platform/ComponentRegistry.h"
#include "platform/Log.h"

bool MazeStageLayout::Approach(glm::vec3& footprint, glm::vec3& roomCenter) const {
  MazeAgent* party = MazeMode::player();
  const MazeZone* zone = MazeMode::realmZone();
  if (!party || !zone) return false;
  footprint = party->GetFootprint(kFootprintDistance).position;
  if (const MazeAgent* enemy = MazeMode::enemy()) {
    roomCenter = zone->GetRoomCenter(enemy->inhabitRoom());
    return true;
  }
  // The enemy walker is gone (cleared while the battle loaded): the leader's own place.
  Log::Warning("MazeStageLayout: no engaged enemy walker; the stage is laid out at the leader.");
  roomCenter = party->cachedTransform().position();
  return true;
}

void MazeStageLayout::Register() { ComponentRegistry::Register<MazeStageLayout>("MazeStageLayout"); }
