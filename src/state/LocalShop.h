#pragma once
// LocalShop: the offer catalogue the server sends after login (every shop item, at most
// one per product id, in arrival order) and the selectable products (offers whose five
// items the player picks), by kind.
//
// State is process-wide and static. The component comes with the scenes: when its
// object wakes it empties everything and subscribes its handlers on the world
// connection; logout empties everything too. While the account is loaded it asks the
// server every 5 s of unscaled time to refresh the selectable products, so a paused or
// slowed game keeps the offers current. Main thread only.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <tsl/ordered_map.h>

#include "model/SelectableProductData.h"
#include "model/ShopItemInfo.h"
#include "platform/Component.h"
#include "tables/ShopType.h"

class NetReader;

class LocalShop : public Component {
 public:
  using ItemPtr = std::shared_ptr<const DataStructure::ShopItemInfo>;
  using SelectableMap = tsl::ordered_map<int32_t, DataStructure::SelectableProductData>;

  // Seconds of unscaled time between two selectable-product refresh requests.
  static constexpr float kRefreshInterval = 5.0f;

  // Told after each selectable-products load: the recharge events screen, the timed
  // selectable-products screen and the castle's icon redraw. Installed by the screens
  // above this library; empty: nobody is told.
  static inline std::function<void()> selectableProductsListener;

  // The catalogue in arrival order.
  static const std::vector<ItemPtr>& shopItems() { return mShopItems; }
  // The items of the type in catalogue order; for Count, every item.
  static std::vector<ItemPtr> GetShopItems(ShopType type);
  // The first item of the type and row, or null.
  static ItemPtr GetShopItem(ShopType type, int32_t itemKind);
  // The item of the product id; failing that, the first whose yuan id or one of the
  // build's two store ids is that id; null when none is.
  static ItemPtr GetShopItem(const std::string& productId);
  // Enters the item under its product id. A null item is ignored; an item whose product
  // id is held already is dropped with a warning.
  static void AddShopItem(ItemPtr item);

  static const SelectableMap& GetSelectableProducts() { return mSelectableProducts; }
  // Takes the record's five picks for its kind and sends them; nothing when the kind is
  // not held or the picks are those held already.
  static void SetSelectableProduct(const DataStructure::SelectableProductData& data);
  // A free selectable product that can still be taken: the record and its row exist, the
  // row is free and the record's times taken are below the row's limit.
  static bool SelectableProductBuble(const DataStructure::SelectableProductData* data);
  // False while the feature is locked. A kind other than 0 asks about that kind (false
  // when it is not held); kind 0 with a type asks whether any of that type qualifies;
  // both 0, whether any at all does.
  static bool SelectableProductsBubble(int32_t type, int32_t kind);

  static void Clear();

  void HandleShopItemLoad(NetReader& reader);
  void HandleSelectableProductsLoad(NetReader& reader);
  void OnLogout();

  static void Register();

 protected:
  void Awake() override;
  void Update() override;

 private:
  // Written only by AddShopItem, the handlers, SetSelectableProduct and Clear.
  static inline std::vector<ItemPtr> mShopItems;
  static inline tsl::ordered_map<std::string, ItemPtr> mShopItemsMap;
  static inline SelectableMap mSelectableProducts;

  float mRefreshTimer = 0.0f;  // unscaled seconds since the last refresh request
};
