/*
 * Loads the tarot cards, summing the Normal weights while the rows are read, and builds the board
 * and the hero-card list from the stored rows. The sum is static state beside the rows, which is
 * why Clear resets both.
 */
#include "tables/TarotCardMerchTable.h"

#include <fmt/format.h>

#include "platform/Log.h"
#include "tables/TableError.h"
#include "tables/TableReader.h"

std::shared_ptr<TarotCardMerchTable::Data> TarotCardMerchTable::ReadRow(TableReader& row) {
  auto data = std::make_shared<Data>();
  data->ReadColumns(row);
  data->mPercent = row.ReadInt32();
  data->mPositionId = row.ReadInt32();
  data->mNeedNotice = row.ReadInt32();
  // Weights of 30 and 70 bring the sum to 100; a sum past 2147483647 throws, naming the line.
  if (data->mTypeId == static_cast<int32_t>(Type::Normal) &&
      __builtin_add_overflow(mWholeNormalRate, data->mPercent, &mWholeNormalRate)) {
    throw TableError(fmt::format("line {0}, column 5: the normal card weights overflow the 32-bit range", row.line()));
  }
  return data;
}

std::shared_ptr<MerchInfo> TarotCardMerchTable::GetMerch(int32_t id) { return MerchInfo::OfColumns(Get(id).get()); }

TarotCardMerchTable::Board TarotCardMerchTable::GetMerchList() {
  Board board;
  for (const auto& row : storage()) {
    int32_t position = 0;
    if (row->mTypeId == static_cast<int32_t>(Type::Special)) {
      position = 0;
    } else if (row->mTypeId == static_cast<int32_t>(Type::Normal) && row->mPositionId != 0) {
      position = row->mPositionId;
    } else {
      // Hero cards, unknown types and Normal cards at position 0 get no place.
      continue;
    }
    // emplace leaves an existing entry untouched, so the earlier card in table order keeps the
    // position.
    if (!board.emplace(position, row->merch()).second) {
      Log::Error("TarotCardMerchData: card {0} takes board position {1} a card before it holds", row->mKeyId, position);
    }
  }
  return board;
}

std::vector<std::shared_ptr<TarotCardMerchTable::Data>> TarotCardMerchTable::GetPawnList() {
  return All(&Data::mTypeId, static_cast<int32_t>(Type::Pawn));
}
