#pragma once
// ShopBundlesTable: the product index, from a store product identifier to the shop
// type and the bundle kind that sell it. It is not a table text of its own: the
// bundle tables fill it while they load (each after storing a row), and Table::AddAll
// empties it before any table loads, so each login rebuilds it. One entry per
// identifier: a later registration replaces an earlier one, so of two tables selling
// the same identifier the one registered later wins (the material bundles ask first
// and register only an identifier not yet present).

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "tables/ShopType.h"
#include "tables/TableRows.h"

class ShopBundlesTable {
 public:
  struct Data {
    ShopType mShopType = ShopType::GoldShop;
    int32_t mKind = 0;  // the bundle's key in the table of its shop type
    std::string mProductId;
  };

  using Map = TableRows<std::string, Data>;

  // Stores a new entry under the identifier, replacing any entry held for it.
  static void AddData(ShopType shopType, int32_t kind, std::string_view productId);
  // Adds a prepared entry under its identifier; an identifier already present is a
  // TableError.
  static void AddData(const std::shared_ptr<Data>& data);
  // The entry; null when absent.
  static std::shared_ptr<Data> GetByProductId(std::string_view productId);
  static const Map& GetAll() { return mDataList; }
  static void Clear() { mDataList.Clear(); }

 private:
  static inline Map mDataList;
};
