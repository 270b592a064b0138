#include "mapmode/maze/UISystemMazeMapViewer.h"

#include "state/LocalMaze.h"

int16_t UISystemMazeMapViewer::PartyZoneId() const { return static_cast<int16_t>(LocalMaze::zoneId()); }

std::optional<UISystemMapViewer::ZoneRecord> UISystemMazeMapViewer::VisitedZone(int16_t zoneId) const {
  // The map numbers zones within the chapter; the cache keys them by the chapter table
  // (and reads a key below 1 as the current zone, which no other zone may stand for).
  if (zoneId < 1) return std::nullopt;
  return RecordOf(LocalMaze::GetZoneInfo(LocalMaze::switchZoneId(zoneId, false)));
}
