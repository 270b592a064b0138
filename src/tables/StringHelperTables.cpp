// The text helpers of StringHelper that read the static data.

#include <fmt/format.h>

#include "core/Localization.h"
#include "net/StringHelper.h"
#include "tables/ChapterLayoutTable.h"
#include "tables/MerchType.h"

std::string StringHelper::CampaignChapterString(int32_t chapter) {
  return fmt::format("{0}-{1}", ChapterLayoutTable::GetCatalog(chapter), ChapterLayoutTable::GetIndex(chapter));
}

std::string StringHelper::GetLocalizeResourceName(MerchType merchType) {
  switch (merchType) {
    case MerchType::Money0:
      return Localization::Get("money_0");
    case MerchType::Money1:
      return Localization::Get("money_1");
    case MerchType::Summon:
      return Localization::Get("summon_resource_0");
    case MerchType::SummonByproduct:
      return Localization::Get("summon_resource_1");
    case MerchType::FriendPoint:
      return Localization::Get("friend_point");
    default:
      return {};
  }
}
