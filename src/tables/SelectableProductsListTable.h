#pragma once
// SelectableProductsListTable ("SelectableProductsListData"): products whose items the
// player picks: up to five item slots, each with its own list of choice kinds, plus a
// purchase limit, a sale window and display texts. The player's offers themselves
// come from the server; this is the fixed side. A kind given twice keeps the later
// row; hot-fix rows are dropped.
//
// Columns: kind, type (i16), store product identifier ("0" marks a free product),
// gold figure, purchase limit (i16), start and end of the sale window (i64 server
// seconds, both exclusive), name key, description key, value text, style text, slot
// count s (i16, 0 to 5), then s columns, one per slot, each the slot's choice kinds
// cut at ";". Text columns are trimmed of surrounding white space. A slot of more
// than 100 kinds, an empty or unparsable kind and a slot count above 5 fail the load.

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "tables/KeyedTable.h"
#include "tables/TableRows.h"

class MerchInfo;

class SelectableProductsListTable : public KeyedTable<SelectableProductsListTable, int32_t> {
 public:
  static constexpr size_t kSlotCount = 5;
  static constexpr size_t kChoiceCount = 100;
  // Per slot, its choice kinds in order; the first 0 ends the slot's list.
  using ChoiceGrid = std::array<std::array<int32_t, kChoiceCount>, kSlotCount>;

  struct Data {
    int32_t mKind = 0;
    int16_t mType = 0;  // kept with the row; the screens test the server record's type
    std::string mProductId;
    int32_t mGold = 0;  // the gold the product gives beside its items
    int16_t mPurchaseLimit = 0;
    int64_t mStartTime = 0;
    int64_t mEndTime = 0;
    std::string mNameKey;
    std::string mDescKey;
    std::string mValue;  // inserted into "selectable_product_value_text"
    std::string mStyle;
    int16_t mSelectableItemNum = 0;
    ChoiceGrid mChoices{};
  };

  using Map = TableRows<int32_t, Data>;

  static constexpr std::string_view kAsset = "SelectableProductsListData";
  static constexpr auto kKey = &Data::mKind;
  static constexpr DuplicateKeys kDuplicates = DuplicateKeys::Replace;
  static std::shared_ptr<Data> ReadRow(TableReader& row);

  static std::shared_ptr<Data> getData(int32_t kind) { return storage().Get(kind); }
  static const Map& getDataList() { return storage(); }
  // Whether choiceKind is one of the choices of slot itemIndex (0 to 4) of the
  // product. Kind 0 is never a choice: it only ends a slot's list.
  static bool isChoiceValid(int32_t kind, int32_t itemIndex, int32_t choiceKind);
  // The choice kind of slot itemIndex whose merchandise is this very object (the one
  // SelectableProductChoicesTable::getMerch hands out, not an equal copy); 0 when
  // none is, for a missing product, a slot outside 0 to 4 or a null object.
  static int32_t getChoiceKindByMerch(int32_t kind, int32_t itemIndex, const MerchInfo* merchInfo);
  // Whether the product exists and its identifier, trimmed, is "0".
  static bool isFree(int32_t kind);
};
