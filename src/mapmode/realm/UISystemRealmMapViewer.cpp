/*
 * Answers the shared map viewer's two questions, the party's zone and a zone's record, from
 * LocalRealm.
 */
#include "mapmode/realm/UISystemRealmMapViewer.h"

#include "state/LocalRealm.h"

int16_t UISystemRealmMapViewer::PartyZoneId() const { return LocalRealm::saveState().mCurrentZone; }

std::optional<UISystemMapViewer::ZoneRecord> UISystemRealmMapViewer::VisitedZone(int16_t zoneId) const {
  return RecordOf(LocalRealm::GetZoneInstance(zoneId));
}
