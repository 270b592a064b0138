#include "mapmode/explore/UISystemExploreMapViewer.h"

#include "state/LocalExplore.h"

int16_t UISystemExploreMapViewer::PartyZoneId() const { return static_cast<int16_t>(LocalExplore::saveData().mZoneId); }

std::optional<UISystemMapViewer::ZoneRecord> UISystemExploreMapViewer::VisitedZone(int16_t zoneId) const {
  // The cache reads an id below 1 as the current zone, which no other zone may stand for.
  return zoneId < 1 ? std::nullopt : RecordOf(LocalExplore::GetZoneInfo(zoneId));
}
