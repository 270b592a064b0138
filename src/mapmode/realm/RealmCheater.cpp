#include "mapmode/realm/RealmCheater.h"

#ifdef GAME_DEVELOPER_BUILD

#include <vector>

#include "mapmode/realm/RealmMode.h"
#include "model/RealmPawnView.h"
#include "net/ServerRequest.h"
#include "state/LocalRealm.h"

namespace {

constexpr int16_t kRecruitOption = 0;
constexpr int16_t kTeleportOption = 1;

}  // namespace

void RealmCheater::RecruitPawnOnZone(int16_t zoneId) {
  int32_t pawnId = 0;
  for (const LocalRealm::PawnPtr& pawn : LocalRealm::pawns())
    if (pawn && !pawn->recruited() && pawn->recruitZone() == zoneId) pawnId = pawn->realm().mInstance.mID;
  if (pawnId == 0) return;
  ServerRequest::RealmCheat(kRecruitOption, pawnId, 0);
}

void RealmCheater::TeleportToZone(int16_t zoneId) {
  std::vector<int16_t> route;
  RealmMode::GenerateShortestRoute(LocalRealm::saveState().mCurrentZone, zoneId, route);
  if (route.size() < 2 || route.back() != zoneId) return;
  ServerRequest::RealmCheat(kTeleportOption, zoneId, route[route.size() - 2]);
}

#endif
