#include "tables/CampaignMapColorTable.h"

#include "tables/ChapterLayoutTable.h"
#include "tables/TableReader.h"

void CampaignMapColorTable::Load(std::string_view text, bool ignoreMeta) {
  Clear();
  TableReader::ForEachRow(text, ignoreMeta, [](TableReader& row) {
    Data data;
    data.mCatalog = row.ReadInt32();
    data.mStartChapter = row.ReadFixed<int32_t, kSteps>(&TableReader::ReadInt32);
    mDataList.push_back(data);
  });
}

int32_t CampaignMapColorTable::GetUseColorType(int32_t id) {
  if (!ChapterLayoutTable::IsValidChapter(id, ChapterCategory::Campaign)) return -1;
  const int32_t position = ChapterLayoutTable::GetCatalog(id) - 1;
  // The list is read by position; a catalog past its end (or a catalog 0) has no steps.
  if (position < 0 || static_cast<size_t>(position) >= mDataList.size()) return -1;
  const Data& data = mDataList[static_cast<size_t>(position)];
  for (int32_t step = static_cast<int32_t>(kSteps) - 1; step >= 0; --step) {
    const int32_t start = data.mStartChapter[static_cast<size_t>(step)];
    if (start != -1 && id >= start) return step;
  }
  return -1;
}
