/*
 * Decides which explore doors and heroes can be used, sends the explore requests and connects the
 * component to the server's explore messages. The door and hero queries only read the held state,
 * while the location and save requests are passed as functions to shared senders. Awake empties
 * the state before it attaches the handlers that receive the server's updates.
 */
#include "state/LocalExplore.h"

#include "core/Events.h"
#include "model/PawnView.h"
#include "model/ServerRequestBattle.h"
#include "net/ServerProxyManager.h"
#include "net/ServerRequest.h"
#include "net/TcpServerProxy.h"
#include "platform/ComponentRegistry.h"
#include "state/LocalRealm.h"

ExploreDoorState LocalExplore::GetDoorState(int32_t nextZoneId) {
  if (mSaveData.mMaxZoneId >= nextZoneId) return ExploreDoorState::Opened;
  // With a highest zone of 3, the door to zone 3 is Opened by the test above; the door to 4 is
  // Unlocked while the player stands in zone 3 and it is cleared, and Locked from zone 2. This
  // test does not look at nextZoneId.
  if (mSaveData.mZoneId == mSaveData.mMaxZoneId && CurrentZoneCleared()) return ExploreDoorState::Unlocked;
  return ExploreDoorState::Locked;
}

bool LocalExplore::IsPawnEnable(const Wrapper::Pawn& pawn) {
  // The minimum rarity itself qualifies; a hero that is not alive is refused whatever the rarity.
  return pawn.rarity() >= kMinPawnRarity && IsPawnAlive(pawn.id());
}

void LocalExplore::UpdateLocation(int32_t x, int32_t y) { SendLocation(x, y, &ServerRequest::ExploreLocationUpdate); }

void LocalExplore::LoadBattle() {
  // State that is already initialised is kept across the request; only an uninitialised one is
  // emptied first.
  if (!IsHadInit()) ClearAll();
  ServerRequest::ExploreLoadBattle();
}

void LocalExplore::OnCastleSessionStart(int32_t from, int32_t toDest) {
  constexpr int32_t kFromExplore = 4;
  constexpr int32_t kNoDestination = 0;
  // Without an installed opener the return from explore opens nothing.
  if (from == kFromExplore && toDest == kNoDestination && mEntranceOpener) mEntranceOpener();
}

Routine LocalExplore::SyncSaveUpdate() { return SyncSave(&ServerRequest::ExploreSaveUpdate); }

void LocalExplore::Awake() {
  ClearAll();
  LocalRealm::InstallRoster();  // the leader view reads the season level there
  TcpServerProxy& world = ServerProxyManager::worldServerProxy();
  world.Subscribe(PlayerMessage::ExploreSaveUpdate, this, &LocalExplore::HandleSaveUpdate);
  world.Subscribe(PlayerMessage::ExploreZoneUpdate, this, &LocalExplore::HandleZoneUpdate);
  world.Subscribe(PlayerMessage::ExploreEnemyUpdate, this, &LocalExplore::HandleEnemyUpdate);
  world.Subscribe(PlayerMessage::ExploreDataDelete, this, &LocalExplore::HandleDataDelete);
  world.Subscribe(PlayerMessage::ExplorePawnStateUpdate, this, &LocalExplore::HandlePawnStateUpdate);
  world.Subscribe(PlayerMessage::ExploreEnemyStateUpdate, this, &LocalExplore::HandleEnemyStateUpdate);
  world.Subscribe(PlayerMessage::ExploreEnemyStateDelete, this, &LocalExplore::HandleEnemyStateDelete);
  Events::Subscribe(EventEnum::Logout, this, &LocalExplore::OnLogout);
}

void LocalExplore::Register() { ComponentRegistry::Register<LocalExplore>("LocalExplore"); }
