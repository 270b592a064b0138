#include "mapmode/maze/MazeMapObject.h"

#include "mapmode/RealmModeState.h"
#include "mapmode/maze/MazeController.h"
#include "mapmode/maze/MazeEncounter.h"
#include "mapmode/maze/MazeMode.h"
#include "mapmode/maze/UISystemMazeMarkers.h"

UISystemMazeMarkers* MazeMapObject::Markers() { return UISystem::Get<UISystemMazeMarkers>(); }

UISystemMapMarkers* MazeMapObject::MarkersScreen() const { return Markers(); }

bool MazeMapObject::IsParty(const Collider& other) const { return MazeEncounter::IsParty(other); }

void MazeMapObject::RouteTowards(const glm::vec3& position) const { MazeController::SetTargetRoutingTowards(position); }

bool MazeMapObject::Exploring() const { return MazeMode::state() == RealmModeState::Explore; }

void MazeMapObject::RefreshParty() const {
  if (MazeMode* mode = MazeMode::instance()) mode->RefreshPlayerParty();
}
