/*
 * Loads banners, swaps in those whose kind is already listed, and picks the ones to show on a day.
 * Loaded sorts the shared list, and Get relies on that order.
 */
#include "tables/RollingBannerTable.h"

#include <algorithm>

#include "core/Localization.h"
#include "tables/TableReader.h"

void RollingBannerTable::Hotfix(std::string_view line, bool ignoreMeta) {
  bool changed = false;
  TableReader::ForEachRow(line, ignoreMeta, [&](TableReader& row) {
    Store(ReadRow(row), true);
    changed = true;
  });
  // One sort serves all rows of the line; replacements count too, since they may carry a new
  // order.
  if (changed) Loaded();
}

std::shared_ptr<RollingBannerTable::Data> RollingBannerTable::ReadRow(TableReader& row) {
  auto data = std::make_shared<Data>();
  data->mKind = row.ReadInt32();
  data->mType = row.ReadInt32();
  data->mAssetName = row.ReadString();
  data->mAssetName_TW = row.ReadString();
  data->mSubKind = row.ReadInt32();
  data->mOrder = row.ReadInt32();
  data->mStartDay = row.ReadInt32();
  data->mEndDay = row.ReadInt32();
  for (auto& held : storage()) {
    if (held->mKind == data->mKind) {
      // held is a reference, so this overwrites the list element itself.
      held = data;
      return nullptr;
    }
  }
  return data;
}

void RollingBannerTable::Loaded() {
  std::stable_sort(storage().begin(), storage().end(),
                   [](const auto& a, const auto& b) { return a->mOrder < b->mOrder; });
}

RollingBannerTable::Rows RollingBannerTable::Get(int32_t dayIndex) {
  Rows rows;
  for (const auto& data : GetAll()) {
    const bool everyDay = data->mStartDay < 0;
    // Days 3 to 7 include both ends; 3 to -1 runs from day 3 on. A negative start shows the banner
    // whatever its end day.
    const bool inWindow = data->mStartDay <= dayIndex && (data->mEndDay < 0 || dayIndex <= data->mEndDay);
    if (everyDay || inWindow) rows.push_back(data);
  }
  return rows;
}

const std::string& RollingBannerTable::Data::GetAssetName(SystemLanguage language) const {
  return language == SystemLanguage::ChineseTraditional ? mAssetName_TW : mAssetName;
}
