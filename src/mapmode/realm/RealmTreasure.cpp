#include "mapmode/realm/RealmTreasure.h"

#include "net/ServerProxyManager.h"
#include "net/ServerRequest.h"
#include "platform/ComponentRegistry.h"
#include "platform/GameObject.h"

void RealmTreasure::Register() { ComponentRegistry::Register<RealmTreasure>("RealmTreasure"); }

void RealmTreasure::Awake() {
  RealmMapObject::Awake();
  ServerProxyManager::worldServerProxy().Subscribe(PlayerMessage::RealmOpenTreasure, this,
                                                   &RealmTreasure::HandleOpenTreasure);
  BindChestParts();
}

void RealmTreasure::OnTapped() { ServerRequest::RealmOpenTreasure(); }

void RealmTreasure::HandleOpenTreasure(NetReader& reader) {
  (void)reader;
  Open();
}
