#include "tables/PopupBundleTable.h"

#include "tables/TableReader.h"

std::shared_ptr<PopupBundleTable::Data> PopupBundleTable::ReadRow(TableReader& row) {
  auto data = std::make_shared<Data>();
  data->mKind = row.ReadInt32();
  data->mType = row.ReadEnum<PopupBundleType>();
  data->mValue = row.ReadInt32();
  data->mSubId = row.ReadInt32();
  data->mTimeLimit = row.ReadInt32();
  data->mPopLmit = row.ReadInt32();
  row.ReadFloat();  // not kept, but must be a number
  data->mItemKind = row.ReadInt32();
  data->mProductId = row.ReadString();
  data->mNameKey = row.ReadString();
  data->mDescKey = row.ReadString();
  data->mDiscount = row.ReadInt32();
  data->mBackground = row.ReadInt32();
  data->mRewardInfos = row.ReadGroup<std::shared_ptr<MerchInfo>>({}, &MerchInfo::Read);
  return data;
}

void PopupBundleTable::Clear() {
  // The old rows drop their rewards first: a row still held elsewhere keeps no
  // rewards of a text that is gone.
  for (const auto& row : storage()) row->mRewardInfos.clear();
  storage().clear();
}

std::shared_ptr<PopupBundleTable::Data> PopupBundleTable::GetKind(int32_t kind) { return First(&Data::mKind, kind); }

std::shared_ptr<PopupBundleTable::Data> PopupBundleTable::Get(int32_t itemKind) {
  return First(&Data::mItemKind, itemKind);
}
