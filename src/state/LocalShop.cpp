/*
 * Keeps the shop's items and the selectable products as the server sends them, and answers lookups
 * and bubble checks from them. Items sit in a list, which keeps load order, and in a map by
 * product id; AddShopItem fills both and Clear empties both, so they hold the same items. Load
 * messages fill the stores, and logout or a new Awake empties them. Apart from that, Update asks
 * the server for a product refresh at intervals while an account is loaded.
 */
#include "state/LocalShop.h"

#include <algorithm>

#include "core/Defines.h"
#include "core/Events.h"
#include "model/WireRecord.h"
#include "net/NetReader.h"
#include "net/ServerProxyManager.h"
#include "net/ServerRequest.h"
#include "net/TcpServerProxy.h"
#include "platform/ComponentRegistry.h"
#include "platform/Log.h"
#include "platform/Time.h"
#include "state/LocalPlayer.h"
#include "tables/SelectableProductsListTable.h"

namespace {

using DataStructure::SelectableProductData;
using DataStructure::ShopItemInfo;

// The yuan id and the two store ids the build offers.
bool HasStoreId(const ShopItemInfo& item, const std::string& productId) {
  // The build's company decides which pair of store ids counts; an id from the other pair does not
  // match here unless it equals one of the ids compared below.
  const bool brasko = Defines::BuildForCompany == Company::Brasko;
  const std::string& android = brasko ? item.mProductId_AND_Brasko : item.mProductId_AND;
  const std::string& ios = brasko ? item.mProductId_IOS_Brasko : item.mProductId_IOS;
  return item.mProductId_CNY == productId || android == productId || ios == productId;
}

}  // namespace

std::vector<LocalShop::ItemPtr> LocalShop::GetShopItems(ShopType type) {
  // Count is not a shop of its own here but stands for all of them. Either way the caller gets its
  // own list, so a later load or Clear does not change it.
  if (type == ShopType::Count) return mShopItems;
  std::vector<ItemPtr> items;
  for (const ItemPtr& item : mShopItems)
    if (item->mShopNum == static_cast<int16_t>(type)) items.push_back(item);
  return items;
}

// If several items share the shop and kind, the one loaded first is returned.
LocalShop::ItemPtr LocalShop::GetShopItem(ShopType type, int32_t itemKind) {
  for (const ItemPtr& item : mShopItems)
    if (item->mShopNum == static_cast<int16_t>(type) && item->mItemKind == itemKind) return item;
  return nullptr;
}

LocalShop::ItemPtr LocalShop::GetShopItem(const std::string& productId) {
  // The item's own product id takes precedence: a match here wins even if an earlier item carries
  // the same text as a store id. Only the store ids need the slower scan, as the map is not keyed
  // by them.
  if (const auto it = mShopItemsMap.find(productId); it != mShopItemsMap.end()) return it->second;
  for (const ItemPtr& item : mShopItems)
    if (HasStoreId(*item, productId)) return item;
  return nullptr;
}

void LocalShop::AddShopItem(ItemPtr item) {
  if (!item) return;
  // The first item with an id stays and later ones are dropped. This also holds across messages,
  // since a load does not clear first: sending an id again does not update its item.
  if (mShopItemsMap.contains(item->mProductId)) {
    Log::Warning("duplicate shop item with product id {0}", item->mProductId);
    return;
  }
  if (item->mShopNum == static_cast<int16_t>(ShopType::SelectableBundle))
    Log::Info("selectable bundle shop item {0}, kind {1}", item->mProductId, item->mItemKind);
  // The map takes its copy of the pointer before the next line moves it into the list. In the
  // opposite order, item would be empty when its product id is read.
  mShopItemsMap.emplace(item->mProductId, item);
  mShopItems.push_back(std::move(item));
}

void LocalShop::SetSelectableProduct(const SelectableProductData& data) {
  auto held = mSelectableProducts.find(data.mKind);
  // A kind the server never sent is ignored, and an unchanged choice sends no request.
  if (held == mSelectableProducts.end() || held->second.mItems == data.mItems) return;
  // The local choice changes at once, without waiting for the server's reply, so a second call
  // with the same items stops at the test above.
  held.value().mItems = data.mItems;
  ServerRequest::UpdateSelectableProductItems(data.mKind, data.mItems);
}

bool LocalShop::SelectableProductBuble(const SelectableProductData* data) {
  if (!data) return false;
  const auto row = SelectableProductsListTable::getData(data->mKind);
  // The row is tested first because the limit is read from it. With a purchase limit of 3, a free
  // product shows its bubble at 2 uses and no longer at 3.
  return row && SelectableProductsListTable::isFree(data->mKind) && data->mConsumedTimes < row->mPurchaseLimit;
}

bool LocalShop::SelectableProductsBubble(int32_t type, int32_t kind) {
  if (!LocalPlayer::FeatureCheck(UnlockableFeature::SelectableProducts, 0)) return false;
  // A non-zero kind decides alone and type is then ignored. With kind 0, type narrows the search,
  // and type 0 as well means a bubble on any held product is enough.
  if (kind != 0) {
    const auto it = mSelectableProducts.find(kind);
    return it != mSelectableProducts.end() && SelectableProductBuble(&it->second);
  }
  return std::any_of(mSelectableProducts.begin(), mSelectableProducts.end(), [type](const auto& entry) {
    return (type == 0 || entry.second.mType == type) && SelectableProductBuble(&entry.second);
  });
}

void LocalShop::Clear() {
  mShopItems.clear();
  mShopItemsMap.clear();
  mSelectableProducts.clear();
}

// i16 count, then the items, read whole before the first is entered.
void LocalShop::HandleShopItemLoad(NetReader& reader) {
  // Items are moved out of the temporary list into shared read-only objects, so the list is spent
  // after the loop.
  for (ShopItemInfo& item : WireRecord::ReadI16List<ShopItemInfo>(reader))
    AddShopItem(std::make_shared<const ShopItemInfo>(std::move(item)));
}

// i16 count, then the records, read whole first; a record replaces the one of its kind.
void LocalShop::HandleSelectableProductsLoad(NetReader& reader) {
  for (const SelectableProductData& data : WireRecord::ReadI16List<SelectableProductData>(reader))
    mSelectableProducts.insert_or_assign(data.mKind, data);
  // Called once after all records are in, so the listener sees the finished set, and it is called
  // for an empty list too.
  if (selectableProductsListener) selectableProductsListener();
}

// Needed before another account loads: items left behind would make AddShopItem refuse new ones
// with the same product ids.
void LocalShop::OnLogout() { Clear(); }

void LocalShop::Awake() {
  Clear();
  TcpServerProxy& world = ServerProxyManager::worldServerProxy();
  world.Subscribe(PlayerMessage::ShopItemLoad, this, &LocalShop::HandleShopItemLoad);
  world.Subscribe(PlayerMessage::SelectableProductsLoad, this, &LocalShop::HandleSelectableProductsLoad);
  Events::Subscribe(EventEnum::Logout, this, &LocalShop::OnLogout);
}

// The refresh timer runs on unscaled time and only while an account is loaded; it starts
// again from 0 after each request.
void LocalShop::Update() {
  if (!LocalPlayer::loaded()) {
    // Time from an earlier session does not count, so the first request comes only after a full
    // interval with an account loaded.
    mRefreshTimer = 0.0f;
    return;
  }
  mRefreshTimer += Time::unscaledDeltaTime();
  if (mRefreshTimer <= kRefreshInterval) return;
  // Set to 0 instead of subtracting the interval, so a long stall leads to one request and not a
  // burst of them.
  mRefreshTimer = 0.0f;
  ServerRequest::SelectableProductRefresh(0);
}

void LocalShop::Register() { ComponentRegistry::Register<LocalShop>("LocalShop"); }
