/*
 * Picks the text of a mail by its type and the name of a team by its id. Fixed mail types use
 * localised texts, some with the mail's numbers or text as arguments; unlisted types show the
 * mail's own words, and Auto mails pass those through MailStringAutoFill. Text that comes from the
 * mail or team is escaped before it is returned or inserted.
 */
#include "model/GeneralHelper.h"

#include <string>

#include "core/Localization.h"
#include "core/TextFormat.h"
#include "model/MailInstance.h"
#include "model/TeamInstance.h"
#include "platform/TextParse.h"
#include "tables/ArenaTierTable.h"

using DataStructure::MailInstance;
using DataStructure::TeamInstance;

namespace {

// The localised text of key used as a format with one argument.
template <class T>
std::string With(std::string_view key, const T& arg) {
  // The localised text is the format here, so arg only ever fills a place in it.
  return TextFormat::Format(Localization::Get(key), arg);
}

std::string Grouped(int32_t value) { return TextFormat::Number(value, "N0"); }

}  // namespace

std::string GeneralHelper::GetMailTitle(const MailInstance& mail) {
  switch (mail.mType) {
    case MailType::ArenaDailyReward:
      return Localization::Get("mail_title_arena_daily");
    case MailType::ArenaTierReward:
      return Localization::Get("mail_title_arena_tier");
    case MailType::ArenaSeasonalReward:
      return Localization::Get("mail_title_arena_seasonal");
    case MailType::NewVersionReward:
      return Localization::Get("mail_title_new_version");
    case MailType::RedeemCodeReward:
      return Localization::Get("mail_title_redeem_code");
    case MailType::GuildChapterFirstClearReward:
      return Localization::Get("mail_title_guild_chapter_first_clear");
    case MailType::GuildChapterRankReward:
      return Localization::Get("mail_title_guild_chapter_rank_reward");
    case MailType::GuildWarGuildReward:
      return Localization::Get("mail_title_guild_war_guild_reward");
    case MailType::GuildWarGuildMemberReward:
      return Localization::Get("mail_title_guild_war_guild_member_reward");
    case MailType::RealmLeaderboardReward:
      return Localization::Get("mail_title_realm_leaderboard_reward");
    case MailType::RealNameRegistrationReward:
      return Localization::Get("real_name_bonus_mail_title");
    case MailType::XarenaSeasonReward:
      return Localization::Get("mail_title_xarena_season_reward");
    case MailType::Auto:
      // Escaping comes before filling, so the filler searches the escaped title and the numbers go
      // in afterwards.
      return MailStringAutoFill(mail, TextParse::EscapeRichText(mail.mTitle));
    default:
      return TextParse::EscapeRichText(mail.mTitle);
  }
}

std::string GeneralHelper::GetMailText(const MailInstance& mail) {
  switch (mail.mType) {
    case MailType::ArenaDailyReward:
      return With("mail_text_arena_daily", mail.mData0);
    case MailType::ArenaTierReward: {
      // A tier the table does not hold names nothing.
      const auto tier = ArenaTierTable::Get(static_cast<int16_t>(mail.mData0));
      // The tier's name is localised on its own first, then placed in the body text as the
      // argument.
      return With("mail_text_arena_tier", tier ? Localization::Get(tier->mNameKey) : std::string());
    }
    case MailType::ArenaSeasonalReward:
      return With("mail_text_arena_seasonal", mail.mData0);
    case MailType::NewVersionReward:
      return Localization::Get("mail_text_new_version");
    case MailType::RedeemCodeReward:
      // The mail's own text is passed as the argument, never as the format, and is escaped first.
      return With("mail_text_redeem_code", TextParse::EscapeRichText(mail.mText));
    case MailType::GuildChapterRankReward:
      return With("mail_text_guild_chapter_rank", mail.mData0);
    case MailType::GuildWarGuildReward:
      return With("mail_text_guild_war_guild_reward", mail.mData0);
    case MailType::GuildWarGuildMemberReward:
      return With("mail_text_guild_war_guild_member_reward", mail.mData0);
    case MailType::RealmLeaderboardReward:
      // This body takes two values, so it calls Format directly instead of With; only the second
      // is grouped.
      return TextFormat::Format(Localization::Get("mail_text_realm_leaderboard_reward"), mail.mData0,
                                Grouped(mail.mData1));
    case MailType::RealNameRegistrationReward:
      return Localization::Get("real_name_bonus_mail_content");
    case MailType::XarenaSeasonReward:
      return With("mail_text_xarena_seasonal", mail.mData0);
    case MailType::Auto:
      return MailStringAutoFill(mail, TextParse::EscapeRichText(mail.mText));
    default:
      return TextParse::EscapeRichText(mail.mText);
  }
}

// One pass from left to right copies characters and swaps tokens, and inserted text is not scanned
// again. With numbers 5 and 20, "{0} of {1}" becomes "5 of 20", while "only {1}" stays as it is.
std::string GeneralHelper::MailStringAutoFill(const MailInstance& mail, std::string_view text) {
  // The text is the mail's own, never a format: only the two tokens are replaced, as
  // text, and any other brace ("{2}", "{{", an unclosed "{") reads as it was written.
  // "{1}" is filled only beside a "{0}".
  const bool withFirst = text.find("{0}") != std::string_view::npos;
  const std::string first = Grouped(mail.mData0);
  // Without a "{0}" the replacement for "{1}" is the token itself, so the loop needs no separate
  // case for it.
  const std::string second = withFirst ? Grouped(mail.mData1) : std::string("{1}");
  std::string filled;
  filled.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    // Near the end substr returns fewer than three characters, which simply fails to match; i is
    // always below size, so it cannot throw.
    if (text.substr(i, 3) == "{0}") {
      filled += first;
      // Together with the loop's own step this moves past all three characters of the token.
      i += 2;
    } else if (text.substr(i, 3) == "{1}") {
      filled += second;
      i += 2;
    } else {
      filled += text[i];
    }
  }
  return filled;
}

bool GeneralHelper::MailHasAttachment(const MailInstance& mail) {
  // Places are checked by type alone, so an empty place before a filled one does not end the
  // search.
  for (const MerchInfo& merch : mail.mAttachments)
    if (merch.mType != MerchType::Nothing) return true;
  return false;
}

std::string GeneralHelper::GetTeamNameString(const TeamInstance& team) {
  // The id range is tested first, so a team in it ignores its own name: id 150 looks up
  // "team_name_150".
  if (team.mID >= 101 && team.mID <= 215) return Localization::Get("team_name_" + std::to_string(team.mID));
  // This comes before the test for team 0, so a working team with a name of its own shows that
  // name.
  if (!team.mName.empty()) return TextParse::EscapeRichText(team.mName);
  // Team 0 is the working team the presets 1 to 10 are copied into: it has no number of
  // its own to show beside them.
  if (team.mID == 0) return Localization::Get("team_name_active");
  return With("default_team_name", team.mID);
}
