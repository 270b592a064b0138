/*
 * Fills merchandise triples, either from given values or from the next three columns of a table
 * row.
 */
#include "tables/MerchInfo.h"

#include "tables/TableReader.h"

void MerchInfo::Set(int32_t type, int32_t data0, int32_t data1) {
  mType = static_cast<MerchType>(type);
  mData0 = data0;
  mData1 = data1;
}

std::shared_ptr<MerchInfo> MerchInfo::Read(TableReader& reader) {
  auto merch = std::make_shared<MerchInfo>();
  // Read into locals first, because the evaluation order of call arguments is unspecified.
  const int32_t type = reader.ReadInt32();
  const int32_t data0 = reader.ReadInt32();
  const int32_t data1 = reader.ReadInt32();
  merch->Set(type, data0, data1);
  return merch;
}
