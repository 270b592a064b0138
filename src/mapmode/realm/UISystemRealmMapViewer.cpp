#include "mapmode/realm/UISystemRealmMapViewer.h"

#include "mapmode/realm/RealmCheater.h"
#include "state/LocalRealm.h"

int16_t UISystemRealmMapViewer::PartyZoneId() const { return LocalRealm::saveState().mCurrentZone; }

std::optional<UISystemMapViewer::ZoneRecord> UISystemRealmMapViewer::VisitedZone(int16_t zoneId) const {
  return RecordOf(LocalRealm::GetZoneInstance(zoneId));
}

void UISystemRealmMapViewer::CheatRecruit(int16_t zoneId) {
#ifdef GAME_DEVELOPER_BUILD
  RealmCheater::RecruitPawnOnZone(zoneId);
#else
  (void)zoneId;
#endif
}

void UISystemRealmMapViewer::CheatTeleport(int16_t zoneId) {
#ifdef GAME_DEVELOPER_BUILD
  RealmCheater::TeleportToZone(zoneId);
#else
  (void)zoneId;
#endif
}
