#include "tables/ChapterLevelTable.h"

#include "tables/TableReader.h"

void ChapterLevelTable::Load(std::string_view text, bool ignoreMeta) {
  Clear();
  TableReader::ForEachRow(text, ignoreMeta, [](TableReader& row) {
    auto data = std::make_shared<Data>();
    data->mChapter = row.ReadInt32();
    data->mLevel = row.ReadInt32();
    mDataList.AddOrUpdate(data->mChapter, data);
  });
}
