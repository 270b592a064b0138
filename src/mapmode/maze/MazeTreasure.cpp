#include "mapmode/maze/MazeTreasure.h"

#include "net/ServerProxyManager.h"
#include "net/ServerRequest.h"
#include "platform/ComponentRegistry.h"
#include "platform/GameObject.h"

void MazeTreasure::Register() { ComponentRegistry::Register<MazeTreasure>("MazeTreasure"); }

void MazeTreasure::Awake() {
  MazeMapObject::Awake();
  ServerProxyManager::worldServerProxy().Subscribe(PlayerMessage::RealmOpenTreasure, this,
                                                   &MazeTreasure::HandleRealmOpenTreasure);
  mModelRoot = Ref<GameObject>(gameObject().Find("Chest"));
  // The opening effect is the template's "Glow", shown when the chest opens.
  mTriggerEffect = Ref<GameObject>(gameObject().Find("Glow"));
}

void MazeTreasure::OnTapped() { ServerRequest::RealmOpenTreasure(); }

void MazeTreasure::HandleRealmOpenTreasure(NetReader& reader) {
  (void)reader;
  Open();
}
