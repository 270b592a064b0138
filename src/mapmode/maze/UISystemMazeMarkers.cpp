/*
 * Supplies the shared run markers with the Maze's zone descriptor and the level text of a portal.
 */
#include "mapmode/maze/UISystemMazeMarkers.h"

#include "mapmode/maze/MazeAgent.h"
#include "mapmode/maze/MazeMode.h"
#include "platform/ComponentRegistry.h"
#include "state/LocalMaze.h"
#include "state/LocalRealm.h"
#include "tables/MazeChapterTable.h"
#include "ui/widgets/UIRuntimeSpriteHolder.h"

// Pairs with the header's extern template declaration: the shared code is instantiated here once,
// and other units that include the header link against it.
template class MapRunMarkers<MazeMode, LocalMaze>;

void UISystemMazeMarkers::Register() {
  auto r = ComponentRegistry::Register<UISystemMazeMarkers>("UISystemMazeMarkers");
  AddMarkerProperties(r);
}

std::string UISystemMazeMarkers::PortalDescription(int32_t zoneB) const {
  const auto row = MazeChapterTable::Get(zoneB);
  if (!row) return {};
  // The zone's level comes from the chapter table, but the party's level it is set against comes
  // from LocalRealm's saved state.
  return LevelPreview(row->mLevel, LocalRealm::saveState().mLevel);
}

const RealmZoneInfo* UISystemMazeMarkers::CurrentZoneInfo() const { return MazeMode::GetCurZone(); }
