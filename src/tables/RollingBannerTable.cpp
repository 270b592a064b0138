#include "tables/RollingBannerTable.h"

#include <algorithm>

#include "core/Localization.h"
#include "tables/TableReader.h"

void RollingBannerTable::Load(std::string_view text, bool ignoreMeta) {
  Clear();
  TableReader::ForEachRow(text, ignoreMeta, [](TableReader& row) { AddOrUpdate(Parse(row)); });
  Sort();
}

void RollingBannerTable::Hotfix(std::string_view line, bool ignoreMeta) {
  bool changed = false;
  TableReader::ForEachRow(line, ignoreMeta, [&](TableReader& row) {
    AddOrUpdate(Parse(row));
    changed = true;
  });
  if (changed) Sort();
}

std::shared_ptr<RollingBannerTable::Data> RollingBannerTable::Parse(TableReader& row) {
  auto data = std::make_shared<Data>();
  data->mKind = row.ReadInt32();
  data->mType = row.ReadInt32();
  data->mAssetName = row.ReadString();
  data->mAssetName_TW = row.ReadString();
  data->mSubKind = row.ReadInt32();
  data->mOrder = row.ReadInt32();
  data->mStartDay = row.ReadInt32();
  data->mEndDay = row.ReadInt32();
  return data;
}

void RollingBannerTable::AddOrUpdate(const std::shared_ptr<Data>& data) {
  bool replaced = false;
  for (auto& held : mDataList) {
    if (held->mKind == data->mKind) {
      held = data;
      replaced = true;
    }
  }
  if (!replaced) mDataList.push_back(data);
}

void RollingBannerTable::Sort() {
  std::stable_sort(mDataList.begin(), mDataList.end(),
                   [](const auto& a, const auto& b) { return a->mOrder < b->mOrder; });
}

RollingBannerTable::Rows RollingBannerTable::Get(int32_t dayIndex) {
  Rows rows;
  for (const auto& data : mDataList) {
    const bool everyDay = data->mStartDay < 0;
    const bool inWindow = data->mStartDay <= dayIndex && (data->mEndDay < 0 || dayIndex <= data->mEndDay);
    if (everyDay || inWindow) rows.push_back(data);
  }
  return rows;
}

const std::string& RollingBannerTable::Data::GetAssetName(SystemLanguage language) const {
  return language == SystemLanguage::ChineseTraditional ? mAssetName_TW : mAssetName;
}
