/*
 * Keeps the player's mails in step with the server and records when they last changed. Every mail
 * is one shared object held both in the list mMails and in mMailMap under its id; AddMail,
 * RemoveMail and Clear change the two together, and a status set through the map shows in the
 * list. Handlers decode their message first and then go through those helpers. A reload notice is
 * only noted, whereas a forced reload sends a request at once, and its answer is merged into what
 * is held.
 */
#include "state/LocalMailbox.h"

#include <algorithm>
#include <utility>

#include "core/Events.h"
#include "core/Localization.h"
#include "model/WireRecord.h"
#include "net/NetReader.h"
#include "net/ServerProxyManager.h"
#include "net/ServerReplication.h"
#include "net/ServerRequest.h"
#include "net/TcpServerProxy.h"
#include "platform/ComponentRegistry.h"

namespace {

// One entry of the read-all message: an i32 id and an i16 status, 6 bytes on the wire.
struct MailStatus {
  int32_t mID = 0;
  int16_t mStatus = 0;
};

// i16 n, then n entries of elementBytes each, read by readOne; a count below 1 reads
// nothing and one the message cannot hold fails before anything is allocated.
template <class T, class ReadOne>
std::vector<T> ReadEntries(NetReader& reader, std::size_t elementBytes, ReadOne readOne) {
  const std::size_t n = WireRecord::CheckCount(reader, reader.ReadI16(), elementBytes);
  std::vector<T> entries(n);
  for (T& entry : entries) readOne(entry);
  return entries;
}

}  // namespace

LocalMailbox::MailPtr LocalMailbox::GetMail(int32_t id) {
  const auto it = mMailMap.find(id);
  return it == mMailMap.end() ? nullptr : it->second;
}

bool LocalMailbox::HasUnread() {
  return std::any_of(mMails.begin(), mMails.end(), [](const MailPtr& m) { return !m->IsRead(); });
}

// The last key of the map, so it relies on ascending key order. With ids 3, 8 and 5 held it gives
// 8, and an empty mailbox gives 0.
int32_t LocalMailbox::GetMaxMailID() { return mMailMap.empty() ? 0 : mMailMap.rbegin()->first; }

void LocalMailbox::AddMail(const DataStructure::MailInstance& mail) {
  // A known id is ignored and the held mail keeps its status. This lets HandleMailLoad merge an
  // overlapping list without doubling entries.
  if (mMailMap.contains(mail.mID)) return;
  auto held = std::make_shared<DataStructure::MailInstance>(mail);
  mMailMap.emplace(mail.mID, held);
  mMails.push_back(std::move(held));
}

void LocalMailbox::RemoveMail(int32_t id) {
  const auto it = mMailMap.find(id);
  if (it == mMailMap.end()) return;
  // Compares pointers, which works because list and map share the object. The list goes first,
  // since erasing the map entry invalidates the iterator.
  std::erase(mMails, MailPtr(it->second));
  mMailMap.erase(it);
}

void LocalMailbox::SaveUpdateTime() { mLastUpdateTime = ServerReplication::serverTime(); }

// An id that isn't held is skipped silently, so an update for a mail already removed does no harm.
void LocalMailbox::SetStatus(int32_t id, int16_t status) {
  if (const auto it = mMailMap.find(id); it != mMailMap.end()) it->second->mStatus = status;
}

void LocalMailbox::Clear() {
  mMails.clear();
  mMailMap.clear();
  mLastUpdateTime = 0;
  mLastLoadTime = 0;
  mLastNotifyReloadTime = 0;
  mNotifiedSinceLoad = false;
}

void LocalMailbox::HandleMailLoad(NetReader& reader) {
  const auto mails = WireRecord::ReadI16List<DataStructure::MailInstance>(reader);
  // Loads have their own time stamp and leave mLastUpdateTime alone. Any reload notice received
  // before counts as answered from here on.
  mLastLoadTime = ServerReplication::serverTime();
  mNotifiedSinceLoad = false;
  for (const auto& mail : mails) AddMail(mail);
}

void LocalMailbox::HandleMailAdd(NetReader& reader) {
  DataStructure::MailInstance mail;
  mail.Read(reader);
  AddMail(mail);
  SaveUpdateTime();
}

void LocalMailbox::HandleMailUpdate(NetReader& reader) {
  // Read into locals in wire order. As arguments of one call, the two reads could happen in either
  // order and swap bytes between id and status.
  const int32_t id = reader.ReadI32();
  const int16_t status = reader.ReadI16();
  SetStatus(id, status);
  SaveUpdateTime();
}

void LocalMailbox::HandleMailRemove(NetReader& reader) {
  RemoveMail(reader.ReadI32());
  SaveUpdateTime();
}

void LocalMailbox::HandleMailReadAll(NetReader& reader) {
  const auto entries = ReadEntries<MailStatus>(reader, 6, [&reader](MailStatus& e) {
    e.mID = reader.ReadI32();
    e.mStatus = reader.ReadI16();
  });
  for (const MailStatus& e : entries) SetStatus(e.mID, e.mStatus);
  SaveUpdateTime();
}

void LocalMailbox::HandleMailAcceptAll(NetReader& reader) {
  struct Accepted {
    int32_t mID = 0;
    MerchInfo mReward;
  };
  // The 20 bytes are 4 for the id, 12 for the reward and 4 for a trailing number. That number is
  // unused but must be read, or the next entry would start 4 bytes too early.
  const auto entries = ReadEntries<Accepted>(reader, 20, [&reader](Accepted& e) {
    e.mID = reader.ReadI32();
    WireRecord::Read(reader, e.mReward);
    reader.ReadI32();
  });
  std::vector<MerchInfo> rewards;
  rewards.reserve(entries.size());
  for (const Accepted& e : entries) {
    rewards.push_back(e.mReward);
    SetStatus(e.mID, 0);
  }
  // The screens are held weakly and may be gone; the statuses are already set by then, so only the
  // loot display is skipped.
  if (const auto screens = mScreens.lock())
    screens->ShowLootCollector(Localization::Get("realm_obtainable_common_title"), rewards);
  SaveUpdateTime();
}

void LocalMailbox::HandleMailRemoveAll(NetReader& reader) {
  const auto ids = ReadEntries<int32_t>(reader, 4, [&reader](int32_t& id) { id = reader.ReadI32(); });
  for (int32_t id : ids) RemoveMail(id);
  SaveUpdateTime();
}

// Sends the highest held id with the request; the mails arrive later through HandleMailLoad.
void LocalMailbox::HandleForceMailboxReload(NetReader&) { ServerRequest::MailLoad(GetMaxMailID(), false); }

void LocalMailbox::HandleNotifyMailboxReload(NetReader&) {
  mLastNotifyReloadTime = ServerReplication::serverTime();
  // Stays set until the next HandleMailLoad or Clear. No request goes out from here.
  mNotifiedSinceLoad = true;
}

void LocalMailbox::Awake() {
  // Emptied before subscribing, so a new scene starts without mails, time stamps or a pending
  // notice from the last one.
  Clear();
  TcpServerProxy& world = ServerProxyManager::worldServerProxy();
  world.Subscribe(PlayerMessage::MailLoad, this, &LocalMailbox::HandleMailLoad);
  world.Subscribe(PlayerMessage::MailAdd, this, &LocalMailbox::HandleMailAdd);
  world.Subscribe(PlayerMessage::MailUpdate, this, &LocalMailbox::HandleMailUpdate);
  world.Subscribe(PlayerMessage::MailRemove, this, &LocalMailbox::HandleMailRemove);
  world.Subscribe(PlayerMessage::MailReadAll, this, &LocalMailbox::HandleMailReadAll);
  world.Subscribe(PlayerMessage::MailAcceptAll, this, &LocalMailbox::HandleMailAcceptAll);
  world.Subscribe(PlayerMessage::MailRemoveAll, this, &LocalMailbox::HandleMailRemoveAll);
  world.Subscribe(PlayerMessage::ForceMailboxReload, this, &LocalMailbox::HandleForceMailboxReload);
  world.Subscribe(PlayerMessage::NotifyMailboxReload, this, &LocalMailbox::HandleNotifyMailboxReload);
  Events::Subscribe(EventEnum::Logout, this, &LocalMailbox::OnLogout);
}

void LocalMailbox::Register() { ComponentRegistry::Register<LocalMailbox>("LocalMailbox"); }
