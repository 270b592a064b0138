#include "tables/UIHelperTable.h"

#include "tables/TableReader.h"

void UIHelperTable::Load(std::string_view text, bool ignoreMeta) {
  Clear();
  TableReader::ForEachRow(text, ignoreMeta, [](TableReader& row) {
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
    mDataList.push_back(std::move(data));
  });
}

std::shared_ptr<UIHelperTable::Data> UIHelperTable::Get(UIHelperType type, int32_t merchType, int32_t merchData) {
  for (const auto& data : mDataList) {
    if (data->mType == type && data->mMerchType == merchType && data->mMerchData == merchData) return data;
  }
  return nullptr;
}

const UIHelperTable::List& UIHelperTable::GetList(UIHelperType type, int32_t merchType) {
  mReturnList.clear();
  for (const auto& data : mDataList) {
    if (data->mType == type && data->mMerchType == merchType) mReturnList.push_back(data);
  }
  return mReturnList;
}
