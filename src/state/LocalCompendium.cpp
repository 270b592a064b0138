/*
 * Mirrors the server's list of owned hero kinds: a load replaces it, an update changes one entry,
 * and Has answers from it. Awake and logout start it empty.
 */
#include "state/LocalCompendium.h"

#include "core/Events.h"
#include "model/WireRecord.h"
#include "net/NetReader.h"
#include "net/ServerProxyManager.h"
#include "net/TcpServerProxy.h"
#include "platform/ComponentRegistry.h"
#include "tables/PawnTable.h"

using DataStructure::CompendiumEntry;

// The pointer leads into the vector; a load, an append or Clear can invalidate it.
const CompendiumEntry* LocalCompendium::GetCompendium(int32_t pawnKind) {
  for (const CompendiumEntry& entry : mEntries)
    if (entry.mPawnKind == pawnKind) return &entry;
  return nullptr;
}

bool LocalCompendium::Has(int32_t pawnKind, int32_t skinKind) {
  const CompendiumEntry* entry = GetCompendium(pawnKind);
  if (!entry) return false;
  if (skinKind == 0) return entry->mCount > 0;
  const int32_t index = PawnTable::SkinIndex(pawnKind, skinKind);
  // The flags hold 32 bits, so a place beyond 31 has none, and a shift by it would be undefined.
  if (index < 0 || index > 31) return false;
  // With flags 8, index 3 gives 1 and index 2 gives 0.
  return (static_cast<uint32_t>(entry->mSkinFlags) >> index & 1u) != 0;
}

void LocalCompendium::HandleCompendiumLoad(NetReader& reader) {
  mEntries = WireRecord::ReadI16List<CompendiumEntry>(reader);
}

void LocalCompendium::HandleCompendiumUpdate(NetReader& reader) {
  CompendiumEntry update;
  update.Read(reader);
  for (CompendiumEntry& held : mEntries) {
    if (held.mPawnKind != update.mPawnKind) continue;
    // The whole entry is overwritten, not added to: count 2 updated with count 3 gives 3.
    held = update;
    return;
  }
  mEntries.push_back(update);
}

void LocalCompendium::OnLogout() { Clear(); }

void LocalCompendium::Awake() {
  Clear();
  TcpServerProxy& world = ServerProxyManager::worldServerProxy();
  world.Subscribe(PlayerMessage::CompendiumLoad, this, &LocalCompendium::HandleCompendiumLoad);
  world.Subscribe(PlayerMessage::CompendiumUpdate, this, &LocalCompendium::HandleCompendiumUpdate);
  Events::Subscribe(EventEnum::Logout, this, &LocalCompendium::OnLogout);
}

void LocalCompendium::Register() { ComponentRegistry::Register<LocalCompendium>("LocalCompendium"); }
