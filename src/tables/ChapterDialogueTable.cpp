#include "tables/ChapterDialogueTable.h"

#include "tables/TableReader.h"

void ChapterDialogueTable::Load(std::string_view text, bool ignoreMeta) {
  Clear();
  TableReader::ForEachRow(text, ignoreMeta, [](TableReader& row) {
    const int32_t chapter = row.ReadInt32();
    const auto kind = row.ReadEnum<DialogueType>();
    AddDialogueFor(chapter, kind, row.ReadString());
  });
}

void ChapterDialogueTable::AddDialogueFor(int32_t chapter, DialogueType kind, std::string line) {
  std::shared_ptr<Data> data = mDataList.Get(chapter);
  if (!data) {
    data = std::make_shared<Data>();
    data->mChapter = chapter;
    mDataList.AddOrUpdate(chapter, data);
  }
  if (kind == DialogueType::Opening) data->mOpeningSequence.push_back(std::move(line));
  if (kind == DialogueType::Ending) data->mEndingSequence.push_back(std::move(line));
}
