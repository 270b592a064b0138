/*
 * Turns short text codes into merchandise objects and merchandise types into localised resource
 * names.
 */
#include "tables/MerchHelper.h"

#include <vector>

#include "core/Localization.h"
#include "core/TextFormat.h"
#include "platform/TextParse.h"
#include "tables/MerchInfo.h"
#include "tables/MerchType.h"
#include "tables/TableReader.h"

std::shared_ptr<MerchInfo> MerchHelper::GetMerchFromStr(std::string_view code, int32_t amount) {
  auto merch = std::make_shared<MerchInfo>();
  const std::vector<std::string_view> pieces = TableReader::Split(code, '_');
  // A code without two parts gives a default object, not null. With amount 10, "3_25" sets type 3
  // and kind 25; parts after the second are ignored.
  if (pieces.size() < 2) return merch;
  const int32_t type = TableReader::ParseInteger<int32_t>(pieces[0]);
  const int32_t kind = TableReader::ParseInteger<int32_t>(pieces[1]);
  merch->Set(type, kind, amount);
  return merch;
}

std::string MerchHelper::GetLocalizeResourceName(MerchType merchType) {
  switch (merchType) {
    case MerchType::Money0:
      return Localization::Get("money_0");
    case MerchType::Money1:
      return Localization::Get("money_1");
    case MerchType::Summon:
      return MerchHelper::SummonResourceName(0);
    case MerchType::SummonByproduct:
      return MerchHelper::SummonResourceName(1);
    case MerchType::FriendPoint:
      return Localization::Get("friend_point");
    default:
      // Types without a case give an empty name, so a caller has to handle that.
      return {};
  }
}

std::string MerchHelper::SummonResourceName(int32_t index) {
  const std::string text = Localization::Get(TextFormat::Format("summon_resource_{0}", index));
  // The text is itself a template: its placeholder is filled with nothing and the space left at
  // the edge is trimmed, so "{0} Ticket" becomes "Ticket".
  return std::string(TextParse::Trim(TextFormat::Format(text, "")));
}
