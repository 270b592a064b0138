#pragma once
// ChapterDialogueTable ("ChapterDialogueData"): the opening and ending dialogue of a
// chapter. Each row (chapter, kind, line) adds one entry: kind 1 to the opening, 2 to
// the ending, in file order; any other kind still creates the chapter's entry.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "tables/KeyedTable.h"

enum class DialogueType : int32_t {
  Opening = 1,
  Ending = 2,
};

class ChapterDialogueTable : public KeyedTable<ChapterDialogueTable, int32_t> {
 public:
  struct Data {
    int32_t mChapter = 0;
    std::vector<std::string> mOpeningSequence;
    std::vector<std::string> mEndingSequence;
  };

  static constexpr std::string_view kAsset = "ChapterDialogueData";
  static constexpr auto kKey = &Data::mChapter;
  static void ReadLine(TableReader& row);
};
