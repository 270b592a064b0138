/*
 * Fills one entry per text row and answers queries by scanning the stored rows in order, either
 * for the first exact match or for a group gathered into a shared list.
 */
#include "tables/UIHelperTable.h"

#include "tables/TableReader.h"

std::shared_ptr<UIHelperTable::Data> UIHelperTable::ReadRow(TableReader& row) {
  auto data = std::make_shared<Data>();
  data->mType = row.ReadEnum<UIHelperType>();
  data->mMerchType = row.ReadInt32();
  data->mMerchData = row.ReadInt32();
  data->mGuideID = row.ReadInt32();
  data->mLockedDescID = row.ReadInt32();
  data->mActionType = row.ReadInt32();
  data->mActionData = row.ReadInt32();
  data->mUnlockFeature = row.ReadInt32();
  data->mUnlockParam = row.ReadInt32();
  return data;
}

std::shared_ptr<UIHelperTable::Data> UIHelperTable::Get(UIHelperType type, int32_t merchType, int32_t merchData) {
  return FirstWhere(
      [&](const Data& row) { return row.mType == type && row.mMerchType == merchType && row.mMerchData == merchData; });
}

const UIHelperTable::List& UIHelperTable::GetList(UIHelperType type, int32_t merchType) {
  // The static list still holds the previous query's rows; without this they would stay in front
  // of the new ones.
  mReturnList.clear();
  for (const auto& data : storage()) {
    if (data->mType == type && data->mMerchType == merchType) mReturnList.push_back(data);
  }
  return mReturnList;
}
