#pragma once
// LocalMerchants: the account's slot merchants (black market and the Arena, guild,
// Legion and Xarena stores, nine goods each until the next restock), its simple
// merchants (single goods with a buy count) and the one-off bundles it bought. The
// server decides the stock and the restock times; the merchant screens read them here.
//
// State is process-wide and static. The component comes with the scenes: when its
// object wakes it empties everything and subscribes its handlers on the world
// connection; logout empties everything too, the simple merchants included, so a second
// account never sees the first one's counts. No event is raised. Main thread only.

#include <cstdint>
#include <vector>

#include "model/BundlePurchaseRecord.h"
#include "model/MerchantInstance.h"
#include "model/MerchantSimpleInstance.h"
#include "platform/Component.h"

class NetReader;

class LocalMerchants : public Component {
 public:
  // A load appends: two loads leave two merchants of a type, and lookups find the first.
  static const std::vector<DataStructure::MerchantInstance>& merchants() { return mMerchants; }
  static const std::vector<DataStructure::MerchantSimpleInstance>& merchantSimples() { return mMerchantSimples; }
  static const std::vector<DataStructure::BundlePurchaseRecord>& purchasedBundles() { return mPurchasedBundles; }

  // The first merchant of the type, or null.
  static const DataStructure::MerchantInstance* GetMerchant(MerchantType type);
  // The first simple merchant of the kind, or null.
  static const DataStructure::MerchantSimpleInstance* GetMerchantSimple(int32_t kind);
  static bool IsBundlePurchased(int32_t bundleKind);

  static void Clear();

  void HandleMerchantLoad(NetReader& reader);
  void HandleMerchantUpdate(NetReader& reader);
  void HandleBundleLoad(NetReader& reader);
  void HandleBundleAdd(NetReader& reader);
  void HandleMerchantSimpleLoad(NetReader& reader);
  void HandleMerchantSimpleUpdate(NetReader& reader);
  void OnLogout();

  static void Register();

 protected:
  void Awake() override;

 private:
  // Written only by the handlers above and Clear.
  static inline std::vector<DataStructure::MerchantInstance> mMerchants;
  static inline std::vector<DataStructure::MerchantSimpleInstance> mMerchantSimples;
  static inline std::vector<DataStructure::BundlePurchaseRecord> mPurchasedBundles;
};
