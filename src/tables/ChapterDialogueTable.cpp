/*
 * Adds each row's line to its chapter's dialogue, fetching the chapter's group before testing the
 * kind so that unknown kinds create it too.
 */
#include "tables/ChapterDialogueTable.h"

#include "tables/TableReader.h"

void ChapterDialogueTable::ReadLine(TableReader& row) {
  const int32_t chapter = row.ReadInt32();
  const auto kind = row.ReadEnum<DialogueType>();
  std::string line = row.ReadString();
  const auto data = GroupOf(chapter);
  if (kind == DialogueType::Opening) data->mOpeningSequence.push_back(std::move(line));
  if (kind == DialogueType::Ending) data->mEndingSequence.push_back(std::move(line));
}
