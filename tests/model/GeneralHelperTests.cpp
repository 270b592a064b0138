/*
 * Checks how mails and teams get the texts shown to the player. Mail titles and texts come from a
 * localization key of the mail's type, from the sent text with its numbers filled in, or from the
 * sent text alone. Team names depend on the ID and on the name the player gave. Text from the
 * server is escaped on the way, so its tags appear as characters. The tests share one loaded set
 * of localization strings, which the fixture installs and removes.
 */
#include "model/GeneralHelper.h"

#include <gtest/gtest.h>

#include "core/Localization.h"
#include "model/MailInstance.h"
#include "model/TeamInstance.h"

using DataStructure::MailInstance;
using DataStructure::TeamInstance;

namespace {

// Localization is global, so the strings are loaded before each test and replaced with an empty
// set afterwards; otherwise they would remain for later tests.
class GeneralHelperTest : public ::testing::Test {
 protected:
  GeneralHelperTest() {
    Localization::Load(
        "mail_title_guild_chapter_first_clear=First clear\n"
        "mail_text_arena_daily=Your daily rank: {0}\n"
        "mail_text_realm_leaderboard_reward=Rank {0}, {1} points\n"
        "mail_text_arena_tier=Tier {0}\n"
        "team_name_150=Guild Team\n"
        "default_team_name=Team {0}\nteam_name_active=Current team\n");
  }
  ~GeneralHelperTest() override { Localization::Load(""); }

  // Builds a mail with recognisable sent texts. Seeing them in a result means that no key replaced
  // them.
  static MailInstance Mail(MailType type, int32_t data0 = 0, int32_t data1 = 0) {
    MailInstance mail;
    mail.mType = type;
    mail.mData0 = data0;
    mail.mData1 = data1;
    mail.mTitle = "Sent title";
    mail.mText = "Sent text";
    return mail;
  }
};

TEST_F(GeneralHelperTest, AutoMailsFillTheirNumbersWithGroupSeparators) {
  MailInstance mail = Mail(MailType::Auto, 1234, 56789);
  mail.mTitle = "You got {0}";
  mail.mText = "{0} of {1}";
  EXPECT_EQ(GeneralHelper::GetMailTitle(mail), "You got 1,234");
  EXPECT_EQ(GeneralHelper::GetMailText(mail), "1,234 of 56,789");
  // Without a {0} in the text nothing is filled in, so {1} stays even though the mail carries a
  // second number.
  EXPECT_EQ(GeneralHelper::MailStringAutoFill(mail, "only {1}"), "only {1}");
}

TEST_F(GeneralHelperTest, TypedMailsUseTheirKeysAndKeepWhatTheTypeDoesNotName) {
  const MailInstance firstClear = Mail(MailType::GuildChapterFirstClearReward);
  EXPECT_EQ(GeneralHelper::GetMailTitle(firstClear), "First clear");
  // This type has a key for its title but none for its text, so the two are resolved separately.
  EXPECT_EQ(GeneralHelper::GetMailText(firstClear), "Sent text");
  EXPECT_EQ(GeneralHelper::GetMailText(Mail(MailType::ArenaDailyReward, 7)), "Your daily rank: 7");
  EXPECT_EQ(GeneralHelper::GetMailText(Mail(MailType::RealmLeaderboardReward, 3, 12500)), "Rank 3, 12,500 points");
  // A tier the table does not hold names nothing rather than failing.
  EXPECT_EQ(GeneralHelper::GetMailText(Mail(MailType::ArenaTierReward, 99)), "Tier ");
  const MailInstance custom = Mail(MailType::Custom);
  EXPECT_EQ(GeneralHelper::GetMailTitle(custom), "Sent title");
  EXPECT_EQ(GeneralHelper::GetMailText(custom), "Sent text");
}

TEST_F(GeneralHelperTest, AttachmentsCountOnlyPlacesHoldingMerchandise) {
  MailInstance mail = Mail(MailType::Custom);
  EXPECT_FALSE(GeneralHelper::MailHasAttachment(mail));
  // Filling a place in the middle, with the ones before it empty, shows that the check does not
  // stop at the first place.
  mail.mAttachments[3].Set(2, 0, 100);
  EXPECT_TRUE(GeneralHelper::MailHasAttachment(mail));
}

TEST_F(GeneralHelperTest, TeamNames) {
  TeamInstance guild;
  guild.mID = 150;
  guild.mName = "Own name";
  // A localized name for the ID takes precedence over the team's own name.
  EXPECT_EQ(GeneralHelper::GetTeamNameString(guild), "Guild Team");
  TeamInstance unnamed;
  unnamed.mID = 3;
  EXPECT_EQ(GeneralHelper::GetTeamNameString(unnamed), "Team 3");
  unnamed.mName = "Vanguard";
  EXPECT_EQ(GeneralHelper::GetTeamNameString(unnamed), "Vanguard");
  // The working team 0 is not numbered among the presets 1 to 10.
  TeamInstance working;
  EXPECT_EQ(GeneralHelper::GetTeamNameString(working), "Current team");
  working.mName = "Main";
  EXPECT_EQ(GeneralHelper::GetTeamNameString(working), "Main");
}

// The server's own texts reach a rich-text label escaped: their tags show as written.
TEST_F(GeneralHelperTest, TextsTheServerWroteAreEscaped) {
  // A zero-width space after the opening bracket stops a rich-text label from recognising the tag
  // while the text looks unchanged.
  const std::string shown = "<\u200Bb>x";
  TeamInstance team;
  team.mID = 3;
  team.mName = "<b>x";
  EXPECT_EQ(GeneralHelper::GetTeamNameString(team), shown);
  MailInstance custom = Mail(MailType::Custom);
  custom.mTitle = custom.mText = "<b>x";
  EXPECT_EQ(GeneralHelper::GetMailTitle(custom), shown);
  EXPECT_EQ(GeneralHelper::GetMailText(custom), shown);
  MailInstance automatic = Mail(MailType::Auto, 5);
  automatic.mTitle = "<b>x {0}";
  // Escaping and filling work together: the tag is broken up and the token still receives its
  // number.
  EXPECT_EQ(GeneralHelper::GetMailTitle(automatic), shown + " 5");
}

// A mail's own text is never a format: beside the two tokens, braces read as typed.
TEST_F(GeneralHelperTest, AutoMailsReplaceTheirTokensAsTextOnly) {
  const MailInstance mail = Mail(MailType::Auto, 1500, 2);
  // Only the exact tokens {0} and {1} are replaced. In "{{0}} {1}" the outer braces survive around
  // the number, and "{0:N2}" is no token, so it stays. A lone brace must not cause a failure
  // either.
  const struct {
    const char* text;
    const char* shown;
  } cases[] = {
      {"{0} gold, {2} left", "1,500 gold, {2} left"},
      {"{0} and {1} {", "1,500 and 2 {"},
      {"{{0}} {1}", "{1,500} 2"},
      {"{0:N2}", "{0:N2}"},
      {"{", "{"},
  };
  for (const auto& c : cases) EXPECT_EQ(GeneralHelper::MailStringAutoFill(mail, c.text), c.shown) << c.text;
  MailInstance custom = Mail(MailType::Custom, 1500);
  // A custom mail is not filled at all, so {0} stays although the mail carries 1500; its tags are
  // still escaped.
  custom.mText = "{0} <i>{2}</i> {";
  EXPECT_EQ(GeneralHelper::GetMailText(custom), "{0} <\u200Bi>{2}<\u200B/i> {");
}

}  // namespace
