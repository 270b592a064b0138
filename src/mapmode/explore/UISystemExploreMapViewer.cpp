#include "mapmode/explore/UISystemExploreMapViewer.h"

#include "platform/Log.h"
#include "state/LocalExplore.h"

int16_t UISystemExploreMapViewer::PartyZoneId() const { return static_cast<int16_t>(LocalExplore::saveData().mZoneId); }

std::optional<UISystemMapViewer::ZoneRecord> UISystemExploreMapViewer::VisitedZone(int16_t zoneId) const {
  // The cache reads an id below 1 as the current zone, which no other zone may stand for.
  return zoneId < 1 ? std::nullopt : RecordOf(LocalExplore::GetZoneInfo(zoneId));
}

void UISystemExploreMapViewer::CheatRecruit(int16_t zoneId) {
  Log::Info("UISystemExploreMapViewer: Explore has no developer recruit; zone {0} is left as it is.", zoneId);
}

void UISystemExploreMapViewer::CheatTeleport(int16_t zoneId) {
  Log::Info("UISystemExploreMapViewer: Explore has no developer teleport; zone {0} is left as it is.", zoneId);
}
