#pragma once
// TarotCardMerchTable ("TarotCardMerchData"): the cards of the tarot board, in text
// order: one Special card (board position 0), the hero cards, and the Normal cards
// with their board positions (0: not on the board) and weights. A line: id, card type,
// the reward as a merchandise triple (for a hero card: hero kind and rarity), weight,
// position, notice flag. The odds of a normal card are its weight over normalRate, the
// weights of every Normal card summed, on the board or not.

#include <tsl/ordered_map.h>

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "tables/KeyedTable.h"
#include "tables/MerchInfo.h"
#include "tables/TarotCardRow.h"

class TarotCardMerchTable : public ListTable<TarotCardMerchTable> {
 public:
  enum class Type : int32_t { Special = 1, Pawn = 2, Normal = 3 };

  // The merchandise is the reward; a hero card's data 0 is its hero kind, data 1 its rarity.
  struct Data : TarotCardRow {
    int32_t mPercent = 0;
    int32_t mPositionId = 0;
    int32_t mNeedNotice = 0;
  };

  using Board = tsl::ordered_map<int32_t, std::shared_ptr<MerchInfo>>;

  static constexpr std::string_view kAsset = "TarotCardMerchData";
  static constexpr auto kLookupKey = &Data::mKeyId;
  static std::shared_ptr<Data> ReadRow(TableReader& row);

  static int32_t normalRate() { return mWholeNormalRate; }
  // A new triple of the row's reward; null when no row has the id.
  static std::shared_ptr<MerchInfo> GetMerch(int32_t id);
  // Board position to reward: the Special card under 0 and each Normal card with a
  // position under it, in table order. A second card for a taken position is left off
  // the board with a logged error.
  static Board GetMerchList();
  // The hero cards, in table order.
  static std::vector<std::shared_ptr<Data>> GetPawnList();
  static void Clear() {
    storage().clear();
    mWholeNormalRate = 0;
  }

 private:
  static inline int32_t mWholeNormalRate = 0;
};
