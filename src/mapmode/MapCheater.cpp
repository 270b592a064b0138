#include "mapmode/MapCheater.h"

#include "core/Localization.h"
#include "core/TextFormat.h"
#include "model/RealmPawnView.h"
#include "net/NetReader.h"
#include "net/PlayerMessage.h"
#include "net/ServerProxyManager.h"
#include "net/ServerRequest.h"
#include "net/TcpServerProxy.h"
#include "platform/Input.h"
#include "platform/Log.h"
#include "state/LocalRealm.h"
#include "ui/framework/UISystemPopupBox.h"

// The request exists only in developer builds; a player's build does nothing here.
#ifdef GAME_DEVELOPER_BUILD

namespace {

enum class RealmCheatOption : int16_t {
  PawnRecruit = 0,
  TeleportToZone = 1,
  ObtainableTrigger = 2,
  RaiseLevel = 3,
  DecreaseLevel = 4,
};

void SendRealmCheat(RealmCheatOption option, int32_t data, int32_t data2) {
  ServerRequest::RealmCheat(static_cast<int16_t>(option), data, data2);
}

}  // namespace

void MapCheat::RecruitPawnOnZone(int16_t zoneId) {
  int32_t pawnId = 0;
  // The last waiting hero in list order wins.
  for (const LocalRealm::PawnPtr& pawn : LocalRealm::pawns())
    if (pawn && !pawn->recruited() && pawn->recruitZone() == zoneId) pawnId = pawn->realm().mInstance.mID;
  if (pawnId <= 0) return;
  SendRealmCheat(RealmCheatOption::PawnRecruit, pawnId, 0);
}

void MapCheat::TeleportAlong(const std::vector<int16_t>& route, int16_t zoneId, int32_t steps) {
  Log::Info("MapCheater: the route to zone {0} takes {1} steps", zoneId, steps);
  // The route lists the party's zone first and the target last; the zone before the
  // target is where the party enters it from.
  if (route.size() < 2 || route.back() != zoneId) return;
  SendRealmCheat(RealmCheatOption::TeleportToZone, zoneId, route[route.size() - 2]);
}

void MapCheat::SubscribeReplies(Component& owner) {
  ServerProxyManager::worldServerProxy().Subscribe(PlayerMessage::RealmCheat, &owner,
                                                   [](NetReader& reader) { HandleRealmCheat(reader); });
}

void MapCheat::SendFunctionKeys() {
  if (Input::GetKeyUp(KeyCode::F1)) SendRealmCheat(RealmCheatOption::ObtainableTrigger, 0, 0);
  if (Input::GetKeyUp(KeyCode::F2)) SendRealmCheat(RealmCheatOption::RaiseLevel, 0, 0);
  if (Input::GetKeyUp(KeyCode::F3)) SendRealmCheat(RealmCheatOption::DecreaseLevel, 0, 0);
}

void MapCheat::HandleRealmCheat(NetReader& reader) {
  if (reader.ReadI16() != 0) return;
  // Copied: a popup's opening must not see the list change under the walk.
  const std::vector<LocalRealm::PawnPtr> pawns = LocalRealm::pawns();
  for (const LocalRealm::PawnPtr& pawn : pawns) {
    if (!pawn || !pawn->checkNewRecruit()) continue;
    UISystemPopupBox::Show(TextFormat::Format(Localization::Get("realm_party_recruit"), pawn->name()), true, false);
  }
}

#else

void MapCheat::RecruitPawnOnZone(int16_t) {}
void MapCheat::TeleportAlong(const std::vector<int16_t>&, int16_t, int32_t) {}
void MapCheat::SubscribeReplies(Component&) {}
void MapCheat::SendFunctionKeys() {}
void MapCheat::HandleRealmCheat(NetReader&) {}

#endif
