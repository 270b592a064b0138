/*
 * Keeps the account's talent list in step with the server: a load message replaces the list, an
 * update message changes or adds one entry, and lookups scan it by kind. Waking has to come first,
 * since it empties the list and subscribes the handlers.
 */
#include "state/LocalTalentTree.h"

#include "core/Events.h"
#include "model/WireRecord.h"
#include "net/NetReader.h"
#include "net/ServerProxyManager.h"
#include "net/TcpServerProxy.h"
#include "platform/ComponentRegistry.h"

using DataStructure::TalentInstance;

std::shared_ptr<const TalentInstance> LocalTalentTree::GetTalent(int32_t kind) {
  for (const TalentPtr& talent : mTalents)
    if (talent->mKind == kind) return talent;
  return nullptr;
}

void LocalTalentTree::HandleTalentLoad(NetReader& reader) {
  // Reading completes before the old list is cleared, so a failed read leaves the previous talents
  // in place.
  const auto records = WireRecord::ReadI16List<TalentInstance>(reader);
  mTalents.clear();
  mTalents.reserve(records.size());
  for (const TalentInstance& record : records) mTalents.push_back(std::make_shared<TalentInstance>(record));
}

void LocalTalentTree::HandleTalentUpdate(NetReader& reader) {
  TalentInstance update;
  update.Read(reader);
  for (const TalentPtr& talent : mTalents) {
    if (talent->mKind == update.mKind) {
      // Only the level is written, into the shared object: kind 3 going from level 2 to 5 keeps
      // its place in the list.
      talent->mLevel = update.mLevel;
      return;
    }
  }
  mTalents.push_back(std::make_shared<TalentInstance>(update));
}

void LocalTalentTree::OnLogout() { Clear(); }

void LocalTalentTree::Awake() {
  Clear();
  TcpServerProxy& world = ServerProxyManager::worldServerProxy();
  world.Subscribe(PlayerMessage::TalentLoad, this, &LocalTalentTree::HandleTalentLoad);
  world.Subscribe(PlayerMessage::TalentUpdate, this, &LocalTalentTree::HandleTalentUpdate);
  Events::Subscribe(EventEnum::Logout, this, &LocalTalentTree::OnLogout);
}

void LocalTalentTree::Register() { ComponentRegistry::Register<LocalTalentTree>("LocalTalentTree"); }
