// The text helpers of StringHelper that read the static data.

#include <fmt/format.h>

#include "net/StringHelper.h"
#include "tables/ChapterLayoutTable.h"

std::string StringHelper::CampaignChapterString(int32_t chapter) {
  return fmt::format("{0}-{1}", ChapterLayoutTable::GetCatalog(chapter), ChapterLayoutTable::GetIndex(chapter));
}
