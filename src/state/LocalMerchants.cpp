/*
 * Turns messages from the world connection into three static lists of merchants, simple merchants
 * and bought bundles, and answers lookups from them. Awake empties the lists, then subscribes one
 * handler per message. Merchant and bundle loads add to what is held, a simple merchant load
 * replaces it, and merchant updates edit the first match or append. Lookups hand out pointers to
 * list entries, so use them before the next message or Clear can move or drop the entries.
 */
#include "state/LocalMerchants.h"

#include "core/Events.h"
#include "model/WireRecord.h"
#include "net/NetReader.h"
#include "net/ServerProxyManager.h"
#include "net/TcpServerProxy.h"
#include "platform/ComponentRegistry.h"
#include "state/FirstRecord.h"

namespace {

// Shared by the two loads that add to their list. New records go behind the held ones with no
// check for duplicates: 2 held and 3 loaded make 5.
template <class R>
void AppendLoad(NetReader& reader, std::vector<R>& records) {
  const auto loaded = WireRecord::ReadI16List<R>(reader);
  records.insert(records.end(), loaded.begin(), loaded.end());
}

}  // namespace

const DataStructure::MerchantInstance* LocalMerchants::GetMerchant(MerchantType type) {
  return FirstRecord(mMerchants, &DataStructure::MerchantInstance::mMerchantType, type);
}

const DataStructure::MerchantSimpleInstance* LocalMerchants::GetMerchantSimple(int32_t kind) {
  return FirstRecord(mMerchantSimples, &DataStructure::MerchantSimpleInstance::mKind, kind);
}

bool LocalMerchants::IsBundlePurchased(int32_t bundleKind) {
  return FirstRecord(mPurchasedBundles, &DataStructure::BundlePurchaseRecord::mKind, bundleKind) != nullptr;
}

void LocalMerchants::Clear() {
  mMerchants.clear();
  mMerchantSimples.clear();
  mPurchasedBundles.clear();
}

// Every handler reads its whole body before it changes anything.
void LocalMerchants::HandleMerchantLoad(NetReader& reader) { AppendLoad(reader, mMerchants); }

void LocalMerchants::HandleMerchantUpdate(NetReader& reader) {
  DataStructure::MerchantInstance update;
  update.Read(reader);
  // Matched by type. The three fields below are the ones taken from the update; the rest of the
  // held record stays as it was.
  if (auto* held = FirstRecord(mMerchants, &DataStructure::MerchantInstance::mMerchantType, update.mMerchantType)) {
    held->mNextRefreshTime = update.mNextRefreshTime;
    held->mMerchKind = update.mMerchKind;
    held->mStatus = update.mStatus;
    return;
  }
  // A type not held yet is kept whole, so an update needs no load before it.
  mMerchants.push_back(update);
}

void LocalMerchants::HandleBundleLoad(NetReader& reader) { AppendLoad(reader, mPurchasedBundles); }

void LocalMerchants::HandleBundleAdd(NetReader& reader) {
  DataStructure::BundlePurchaseRecord record;
  record.Read(reader);
  // A repeated kind is stored again, which leaves the answer of IsBundlePurchased the same, since
  // it asks just for a first match.
  mPurchasedBundles.push_back(record);
}

void LocalMerchants::HandleMerchantSimpleLoad(NetReader& reader) {
  auto loaded = WireRecord::ReadI16List<DataStructure::MerchantSimpleInstance>(reader);
  // The move replaces the whole list, so an empty load leaves no simple merchants.
  mMerchantSimples = std::move(loaded);
}

void LocalMerchants::HandleMerchantSimpleUpdate(NetReader& reader) {
  DataStructure::MerchantSimpleInstance update;
  update.Read(reader);
  if (auto* held = FirstRecord(mMerchantSimples, &DataStructure::MerchantSimpleInstance::mKind, update.mKind)) {
    held->Copy(update);
    return;
  }
  mMerchantSimples.push_back(update);
}

void LocalMerchants::OnLogout() { Clear(); }

void LocalMerchants::Awake() {
  Clear();
  TcpServerProxy& world = ServerProxyManager::worldServerProxy();
  world.Subscribe(PlayerMessage::MerchantLoad, this, &LocalMerchants::HandleMerchantLoad);
  world.Subscribe(PlayerMessage::MerchantUpdate, this, &LocalMerchants::HandleMerchantUpdate);
  world.Subscribe(PlayerMessage::BundleLoad, this, &LocalMerchants::HandleBundleLoad);
  world.Subscribe(PlayerMessage::BundleAdd, this, &LocalMerchants::HandleBundleAdd);
  world.Subscribe(PlayerMessage::MerchantSimpleLoad, this, &LocalMerchants::HandleMerchantSimpleLoad);
  world.Subscribe(PlayerMessage::MerchantSimpleUpdate, this, &LocalMerchants::HandleMerchantSimpleUpdate);
  Events::Subscribe(EventEnum::Logout, this, &LocalMerchants::OnLogout);
}

void LocalMerchants::Register() { ComponentRegistry::Register<LocalMerchants>("LocalMerchants"); }
