#include "mapmode/MapCheater.h"

#include "model/RealmPawnView.h"
#include "net/ServerRequest.h"
#include "platform/Log.h"
#include "state/LocalRealm.h"

// The request exists only in developer builds; a player's build does nothing here.
#ifdef GAME_DEVELOPER_BUILD

namespace {

constexpr int16_t kRecruitOption = 0;
constexpr int16_t kTeleportOption = 1;

}  // namespace

void MapCheat::RecruitPawnOnZone(int16_t zoneId) {
  int32_t pawnId = 0;
  for (const LocalRealm::PawnPtr& pawn : LocalRealm::pawns())
    if (pawn && !pawn->recruited() && pawn->recruitZone() == zoneId) pawnId = pawn->realm().mInstance.mID;
  if (pawnId == 0) return;
  ServerRequest::RealmCheat(kRecruitOption, pawnId, 0);
}

void MapCheat::TeleportAlong(const std::vector<int16_t>& route, int16_t zoneId) {
  if (route.size() < 2 || route.back() != zoneId) {
    Log::Info("MapCheater: zone {0} cannot be reached from the party's zone; no teleport.", zoneId);
    return;
  }
  Log::Info("MapCheater: teleport to zone {0} over a route of {1} zones.", zoneId, route.size());
  ServerRequest::RealmCheat(kTeleportOption, zoneId, route[route.size() - 2]);
}

#else

void MapCheat::RecruitPawnOnZone(int16_t) {}
void MapCheat::TeleportAlong(const std::vector<int16_t>&, int16_t) {}

#endif
