/*
 * Fills the shared leading columns; each read takes the next field, so the order must match the
 * text.
 */
#include "tables/TarotCardRow.h"

#include "tables/TableReader.h"

void TarotCardRow::ReadColumns(TableReader& row) {
  mKeyId = row.ReadInt32();
  mTypeId = row.ReadInt32();
  mKindId = row.ReadInt32();
  mSubId = row.ReadInt32();
  mCount = row.ReadInt32();
}

std::shared_ptr<MerchInfo> TarotCardRow::merch() const { return MerchInfo::OfColumns(this); }
