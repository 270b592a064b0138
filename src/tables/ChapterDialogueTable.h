#pragma once
// ChapterDialogueTable ("ChapterDialogueData"): the opening and ending dialogue of a
// chapter. Each row (chapter, kind, line) adds one entry: kind 1 to the opening, 2 to
// the ending, in file order; any other kind still creates the chapter's entry.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "tables/Table.h"
#include "tables/TableRows.h"

enum class DialogueType : int32_t {
  Opening = 1,
  Ending = 2,
};

class ChapterDialogueTable : public Table {
 public:
  struct Data {
    int32_t mChapter = 0;
    std::vector<std::string> mOpeningSequence;
    std::vector<std::string> mEndingSequence;
  };

  using Map = TableRows<int32_t, Data>;

  std::string_view assetname() const override { return "ChapterDialogueData"; }
  void Load(std::string_view text, bool ignoreMeta) override;

  static std::shared_ptr<Data> Get(int32_t chapter) { return mDataList.Get(chapter); }
  static void Clear() { mDataList.Clear(); }

 private:
  static void AddDialogueFor(int32_t chapter, DialogueType kind, std::string line);

  static inline Map mDataList;
};
