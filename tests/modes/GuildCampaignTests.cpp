// The guild campaign's screens built from their scenes over the sample tables (chapters
// 4001001 to 4001005 in challenge order, the first boss with 1,000,000 hit points; rank 1
// earns a 150% bonus), with the guild, campaign and brief caches on a world connection
// to a loopback server. The player (4711) is master of the guild 7 with the members 5300
// and 5301; the day's battles cost 0, 10, 20 and 40 premium currency.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "WorldScreenFixture.h"
#include "battle/screens/UISystemBattleEntrance2.h"
#include "core/Localization.h"
#include "guild/UIModuleGuildChapterRewardPopup.h"
#include "guild/UISystemGuildCampaignChapter.h"
#include "guild/UISystemGuildCampaignHistory.h"
#include "guild/UISystemGuildCampaignSelector.h"
#include "model/BattleMode.h"
#include "model/WireBlob.h"
#include "net/NetReader.h"
#include "net/ServerReplication.h"
#include "platform/GameObject.h"
#include "platform/Preferences.h"
#include "platform/Slider.h"
#include "platform/Text.h"
#include "platform/TextParse.h"
#include "state/AccountBriefCache.h"
#include "state/LocalGuild.h"
#include "state/LocalGuildCampaign.h"
#include "state/LocalPlayer.h"
#include "state/LocalPlayerTestAccess.h"
#include "support/ConfigurationBody.h"
#include "support/TestServer.h"
#include "ui/framework/ButtonPresentation.h"
#include "ui/framework/UISystemPopupBox.h"

namespace guild_campaign_tests {

// Server time in seconds that the world fixture starts from. SetDay builds its later time from it
// as well.
constexpr int64_t kNow = 1'767'000'000;
// kToday is the day of service that SetDay announces. Participation counts sent with the same day
// apply, and those of an earlier day do not.
constexpr int32_t kMe = 4711, kToday = 20450;
constexpr int32_t kFirst = 4001001, kSecond = 4001002, kLast = 4001005;
// Message numbers the client sends. In both, the first value of the body is the chapter, which is
// what Sent returns.
constexpr uint16_t kOpenChapter = 2052, kHistoryQuery = 2055;
const std::string kChallenge = "Window/InfoSection/ChallengeButton";
// Ends in a slash so that a row's name and the path inside it can be appended.
const std::string kRows = "Window/DamageRank/DamageSection/DamageScroll/Viewport/Content/";

// Fixture for the campaign screens. The three caches are components on one object and are filled
// by server messages, as in play. The screens read them through static calls, so the destructor
// clears the caches, the player, the preferences and the entrance's parameters before the next
// test.
class GuildCampaignTest : public WorldScreenTest {
 protected:
  GuildCampaignTest() : WorldScreenTest(kNow) {
    Localization::Load(
        "guild_chapter_order_4001001=Boss 1\nguild_chapter_order_4001002=Boss 2\n"
        "guild_chapter_name_4001001=The Bandit Chief\n"
        "guild_chapter_clear_all=All cleared\nguild_chapter_reach_participate_limit=Limit\n"
        "guild_chapter_participate_not_enough_money=Need {0}\n"
        "guild_chapter_last_battle_notice_win={0} won\nguild_chapter_last_battle_notice_failed={0} lost\n"
        "guild_damage_record_missing=No record\nguild_chapter_open_error_no_permission=No permission\n");
    // The time of the last announced battle is kept in the preferences. In memory they start empty
    // and nothing is written to disk.
    Preferences::OpenInMemory();
    LocalPlayer::Clear();
    LocalPlayer::Setup(kMe, 1);
    GameObject* caches = GameObject::Create("Caches");
    (void)caches->AddComponent<LocalGuild>();
    (void)caches->AddComponent<LocalGuildCampaign>();
    (void)caches->AddComponent<AccountBriefCache>();
    InstallGuildHooks();
    // Costs by the number of battles already fought that day: the first is free, and after one
    // battle the next costs 10.
    SetCosts({0, 10, 20, 40});
    SetDay(kToday);
    ResetEntrance();
  }
  ~GuildCampaignTest() override {
    ResetEntrance();
    LocalGuildCampaign::Clear();
    LocalGuild::Clear();
    LocalPlayer::Clear();
    Preferences::Close();
  }
  // The guild arrives as a GuildGet message instead of being written into the cache. The account's
  // own guild number and money are set by hand, since that message does not carry them.
  void SetUp() override {
    WorldScreenTest::SetUp();
    Push({Message("GuildGet",
                  "info={mID=7 mLevel=3 mHeader=4711 mExp=100 mName=\"Oaks\"} members=[{mGuild=7 mID=4711 "
                  "mPosition=1}, {mGuild=7 mID=5300 mPosition=2}, {mGuild=7 mID=5301 mPosition=3}] events=[]")});
    Account().mGuild = 7;
    // 100 covers the dearest battle at 40, so a shortfall arises only where a test lowers the
    // amount.
    Account().mMoney[1] = 100;
  }

  // The callback runs frames while the messages travel through the loopback connection. Tests read
  // the caches and screens right after it.
  void Push(std::initializer_list<TestFrame> frames) {
    test_support::PushFrames(mWorld, *mClient, frames, [this] { Step(); });
  }
  static DataStructure::AccountInfo& Account() { return LocalPlayerTestAccess::account(); }
  // Writes the body field by field in the order the handler reads it, so types and order have to
  // match. It goes straight to the handler and not through the connection, so the new day holds as
  // soon as the call returns.
  static void SetDay(int32_t day) {
    WireBlob body;
    body.I32(day).I64(kNow + 50400).I32(2922).I32(672).I16(3).I16(1);
    NetReader reader(body.bytes());
    ServerReplication().HandleServiceEssentialReplicate(reader);
  }
  // Puts the battle costs into an otherwise empty configuration. Where they lie in the body is
  // searched for, not written down here: the helper looks for the offset at which a value of 1
  // turns up as the first cost.
  static void SetCosts(const std::vector<int32_t>& costs) {
    std::vector<uint8_t> body = test_support::EmptyConfiguration();
    const std::size_t at = test_support::ConfigurationOffset(
        body, [](const ServerConfiguration& c) { return c.mGuildChapterModule.mParticipateCost[0] == 1; });
    // An offset at the end of the body means that the field was not found, and the writes below
    // would run past the buffer.
    ASSERT_LT(at, body.size());
    std::size_t i = at;
    // Four bytes per value, lowest first: 40 becomes 40, 0, 0, 0. The costs follow one another, so
    // the index simply runs on.
    for (int32_t value : costs)
      for (int b = 0; b < 4; ++b) body[i++] = static_cast<uint8_t>(static_cast<uint32_t>(value) >> (8 * b));
    NetReader reader(body);
    ServerReplication().HandleServerConfigurationLoad(reader);
  }
  // The progress is the damage done so far to the last opened chapter's boss, not the hit points
  // left.
  void History(int32_t lastOpen, int64_t progress) {
    Push({Message("GuildChapterHistoryUpdate", "guild=7 history={mLastOpenChapter=" + std::to_string(lastOpen) +
                                                   " mLastChapterProgress=" + std::to_string(progress) + "}")});
  }
  // A clear is a record of its own, apart from the history. The killer given here is the player
  // whose row gets the killer's mark.
  void Cleared(int32_t chapter, int32_t killer) {
    Push({Message("GuildChapterRecordUpdate", "guild=7 record={mChapter=" + std::to_string(chapter) +
                                                  " mClearTime=1766900000 mKiller=" + std::to_string(killer) + "}")});
  }
  // One damage record as message text. Time and attempts are the same for each, so the order of a
  // ranking can come only from the totals.
  static std::string Damage(int32_t chapter, int32_t player, int64_t total) {
    return "{mContributor=" + std::to_string(player) + " mTotalDamage=" + std::to_string(total) +
           " mLastUpdateTime=1766990000 mAttempts=1 mChapter=" + std::to_string(chapter) + "}";
  }
  // Nicknames come in a message of their own, since the damage records hold only player numbers.
  void Brief(int32_t player, const std::string& nickname) {
    Push({Message("AccountBriefLoad", "mServerID=7 mPlayerID=" + std::to_string(player) + " mNickname=\"" + nickname +
                                          "\" mLevel=30 mGuild=7")});
  }
  // Gives what was sent since the last call and uses it up. Tests call it once before a tap to
  // drop what opening the screen may have sent.
  std::vector<int32_t> Sent(uint16_t id) { return SentFirstValues(id); }
  // Gives null if the screen did not open, so callers assert the result before using it.
  UISystemGuildCampaignChapter* OpenChapter(int32_t chapter) {
    UISystemGuildCampaignChapter::Show(chapter);
    Step(3);
    return UISystem::Get<UISystemGuildCampaignChapter>();
  }
  // Leaves the entrance at mode Campaign and chapter 0, which EntranceOpenedFor matches for no
  // guild chapter.
  static void ResetEntrance() {
    UISystemBattleEntrance2::ClearOldParams();
    UISystemBattleEntrance2::mBattleMode = BattleMode::Campaign;
    UISystemBattleEntrance2::mChapter = 0;
  }
  // Reads the static parameters the entrance is opened with, so the entrance screen itself need
  // not be looked up.
  static bool EntranceOpenedFor(int32_t chapter) {
    return UISystemBattleEntrance2::mBattleMode == BattleMode::GuildChapter &&
           UISystemBattleEntrance2::mChapter == chapter;
  }
};

// ---- Challenging --------------------------------------------------------------------------

TEST_F(GuildCampaignTest, WithNoChapterOpenTheChallengeOpensTheFirstAndTheEntranceFollowsTheReply) {
  // No history was sent, so no chapter is open yet and the challenge has to open the first one.
  UISystemGuildCampaignChapter* screen = OpenChapter(kFirst);
  ASSERT_NE(screen, nullptr);
  (void)Sent(kOpenChapter);
  ASSERT_TRUE(TapAt(*screen, kChallenge));
  EXPECT_EQ(Sent(kOpenChapter), std::vector<int32_t>{kFirst});
  // The request alone opens nothing. The entrance waits for the server's word.
  EXPECT_FALSE(EntranceOpenedFor(kFirst));
  // The server tells the history first, then answers.
  History(kFirst, 0);
  Push({Message("GuildOpenChapter", "error=0 chapter=4001001 time=0")});
  EXPECT_TRUE(EntranceOpenedFor(kFirst));
  // With the history already known, the reply leads straight to the entrance and the chapter is
  // not asked for a second time.
  EXPECT_TRUE(Sent(kOpenChapter).empty());
}

// The two messages in the other order. The reply finds no open chapter in the history, so the
// screen has to remember that it is waiting, neither giving up nor sending the request again.
TEST_F(GuildCampaignTest, AHistoryAfterTheReplyOpensTheEntranceOnceWithoutAskingAgain) {
  UISystemGuildCampaignChapter* screen = OpenChapter(kFirst);
  ASSERT_NE(screen, nullptr);
  ASSERT_TRUE(TapAt(*screen, kChallenge));
  (void)Sent(kOpenChapter);
  Push({Message("GuildOpenChapter", "error=0 chapter=4001001 time=0")});
  EXPECT_FALSE(EntranceOpenedFor(kFirst));
  EXPECT_TRUE(Sent(kOpenChapter).empty());
  History(kFirst, 0);
  Step(2);
  EXPECT_TRUE(EntranceOpenedFor(kFirst));
  // Once: a second history update opens nothing more.
  ResetEntrance();
  // With the parameters reset just before, a second opening would show. The pending wait must have
  // been used up by the first.
  History(kFirst, 10);
  Step(2);
  EXPECT_FALSE(EntranceOpenedFor(kFirst));
}

TEST_F(GuildCampaignTest, ARefusedOpeningIsToldAndClosesTheScreenOnOk) {
  UISystemGuildCampaignChapter* screen = OpenChapter(kFirst);
  ASSERT_NE(screen, nullptr);
  ASSERT_TRUE(TapAt(*screen, kChallenge));
  // Error 2 is the refusal for lack of permission. The chapter of 0 in the reply must not reach
  // the entrance.
  Push({Message("GuildOpenChapter", "error=2 chapter=0 time=0")});
  EXPECT_EQ(PopupText(), "No permission");
  TapPopup("ButtonOK");
  // Enough frames for the screen to finish closing and be gone from the lookup.
  Step(150);
  EXPECT_EQ(UISystem::Get<UISystemGuildCampaignChapter>(), nullptr);
  EXPECT_FALSE(EntranceOpenedFor(kFirst));
}

TEST_F(GuildCampaignTest, ClearedChaptersOpenTheNextAndAfterTheLastTellAllCleared) {
  // The progress equals the first boss's full 1,000,000, and the clear record follows separately.
  History(kFirst, 1'000'000);
  Cleared(kFirst, 5300);
  UISystemGuildCampaignChapter* screen = OpenChapter(kSecond);
  ASSERT_NE(screen, nullptr);
  (void)Sent(kOpenChapter);
  ASSERT_TRUE(TapAt(*screen, kChallenge));
  EXPECT_EQ(Sent(kOpenChapter), std::vector<int32_t>{kSecond});

  // The open screen is not rebuilt: the next tap reads the caches afresh. Only the first and the
  // last chapter have clear records here, so "All cleared" follows from the last opened chapter
  // being cleared, without a record for those between.
  History(kLast, 25'000'000);
  Cleared(kLast, 5300);
  ASSERT_TRUE(TapAt(*screen, kChallenge));
  EXPECT_TRUE(Sent(kOpenChapter).empty());
  EXPECT_EQ(PopupText(), "All cleared");
}

TEST_F(GuildCampaignTest, ShortOfPremiumCurrencyNothingIsSentAndTheMoneyIsNamed) {
  History(kFirst, 0);
  // One battle fought today makes the next cost 10, so 9 is short by exactly one.
  Push({Message("GuildChapterParticipateTimesUpdate", "times=1 day=" + std::to_string(kToday))});
  Account().mMoney[1] = 9;
  UISystemGuildCampaignChapter* screen = OpenChapter(kFirst);
  ASSERT_NE(screen, nullptr);
  EXPECT_EQ(TextAt(*screen, "Window/InfoSection/Cost/Label").find("money_1") != std::string::npos, true);
  ASSERT_TRUE(TapAt(*screen, kChallenge));
  // The text names the currency by its sprite tag and gives no amount.
  EXPECT_EQ(PopupText(), "Need <sprite name=\"money_1\">");
  EXPECT_FALSE(EntranceOpenedFor(kFirst));
}

TEST_F(GuildCampaignTest, TheDaysLimitLiftsWithinASecondOfTheDayOfServiceChanging) {
  History(kFirst, 0);
  // Four battles use up the day's four costs. The button is then unusable, and an explanation
  // stands where the cost was.
  Push({Message("GuildChapterParticipateTimesUpdate", "times=4 day=" + std::to_string(kToday))});
  UISystemGuildCampaignChapter* screen = OpenChapter(kFirst);
  ASSERT_NE(screen, nullptr);
  EXPECT_FALSE(Usable(*screen, kChallenge));
  EXPECT_TRUE(Shown(*screen, "Window/InfoSection/ChallengeExplain"));
  EXPECT_FALSE(Shown(*screen, "Window/InfoSection/Cost"));

  // No new count is sent. The stored 4 belongs to the day before and stops counting once the day
  // of service moves on.
  SetDay(kToday + 1);
  // The screen looks at the day about once a second, so a little more than one second is needed.
  Seconds(1.1f);
  EXPECT_TRUE(Usable(*screen, kChallenge));
  EXPECT_FALSE(Shown(*screen, "Window/InfoSection/ChallengeExplain"));
  // The first battle of the day is free: no cost shown, the button usable.
  EXPECT_FALSE(Shown(*screen, "Window/InfoSection/Cost"));
  ASSERT_TRUE(TapAt(*screen, kChallenge));
  EXPECT_TRUE(EntranceOpenedFor(kFirst));
}

// ---- The boss bar -------------------------------------------------------------------------

TEST_F(GuildCampaignTest, TheBossBarFollowsTheOpenChapterAndTheClears) {
  History(kSecond, 1'000'000);  // a quarter of the second boss's 4,000,000
  Cleared(kFirst, 5300);
  // 1 - 1,000,000 / 4,000,000 = 0.75.
  EXPECT_FLOAT_EQ(UISystemGuildCampaignChapter::RemainingHitPoints(kSecond), 0.75f);
  // A cleared chapter is empty by its record, whatever progress the history tells for a later one.
  EXPECT_FLOAT_EQ(UISystemGuildCampaignChapter::RemainingHitPoints(kFirst), 0.0f);
  // A chapter behind the open one has not been fought yet, so its boss is at full strength.
  EXPECT_FLOAT_EQ(UISystemGuildCampaignChapter::RemainingHitPoints(4001003), 1.0f);
  History(kSecond, 9'000'000);  // more than the pool: never below empty
  // 1 - 9,000,000 / 4,000,000 would be -1.25, which is held at 0.
  EXPECT_FLOAT_EQ(UISystemGuildCampaignChapter::RemainingHitPoints(kSecond), 0.0f);

  History(kSecond, 1'000'000);
  UISystemGuildCampaignChapter* screen = OpenChapter(kSecond);
  ASSERT_NE(screen, nullptr);
  // The share is shown as a whole percentage, with the sign in smaller type.
  EXPECT_EQ(TextAt(*screen, "Window/InfoSection/Progression/Boss/Slider/Number"), "75<size=85%>%</size>");
}

TEST_F(GuildCampaignTest, ABossWithoutHitPointsIsNeverDividedBy) {
  // The row is the shared one of the table, so changing it reaches each reader and it has to be
  // put back at the end.
  auto row = GuildChapterTable::Get(kFirst);
  ASSERT_NE(row, nullptr);
  const int64_t saved = row->mBossHitPoints;
  row->mBossHitPoints = 0;
  History(kFirst, 500);
  // 500 of 0 points gives no share. The boss counts as full until a clear record says otherwise,
  // and then as empty.
  EXPECT_FLOAT_EQ(UISystemGuildCampaignChapter::RemainingHitPoints(kFirst), 1.0f);
  Cleared(kFirst, 5300);
  EXPECT_FLOAT_EQ(UISystemGuildCampaignChapter::RemainingHitPoints(kFirst), 0.0f);
  // The checks since the change are EXPECT ones, which do not leave the test when they fail, so
  // this line is reached.
  row->mBossHitPoints = saved;
}

// ---- The damage ranking -------------------------------------------------------------------

TEST_F(GuildCampaignTest, TheRankingListsCurrentMembersByDamageWithTheirNamesAsTyped) {
  History(kFirst, 700);
  // The records come neither sorted nor filtered. 9999 has the highest damage but is not in the
  // guild's member list, so it must take no rank and no bonus.
  Push({Message("GuildBossDamageRecordLoad", "guild=7 records=[" + Damage(kFirst, 5300, 200) + ", " +
                                                 Damage(kFirst, 9999, 900000) + ", " + Damage(kFirst, kMe, 530000) +
                                                 "]")});
  UISystemGuildCampaignChapter* screen = OpenChapter(kFirst);
  ASSERT_NE(screen, nullptr);
  // The briefs arrive after the screen is built, so the rows have to pick up the names later. The
  // first nickname holds both markup and a format placeholder.
  Brief(5300, "<b>Rook{0}</b>");
  Brief(kMe, "Ann");
  const auto& entries = screen->damageSection().entries();
  ASSERT_EQ(entries.size(), 2u);  // 9999 has left the guild
  EXPECT_EQ(entries[0]->contributor(), kMe);
  EXPECT_EQ(entries[1]->contributor(), 5300);
  EXPECT_EQ(TextAt(*screen, kRows + "Row1/TotalDamage"), "530,000") << "grouped";
  EXPECT_EQ(TextAt(*screen, kRows + "Row2/TotalDamage"), "200");
  EXPECT_EQ(TextAt(*screen, kRows + "Row1/Bonus"), "150<size=85%>%</size>");
  // Row1 is at once the top rank and the player's own row. Row2 is neither and has no glow.
  EXPECT_TRUE(Shown(*screen, kRows + "Row1/GlowBackground"));
  EXPECT_FALSE(Shown(*screen, kRows + "Row2/GlowBackground"));
  // No clear record was sent, so there is no killer to mark.
  EXPECT_FALSE(Shown(*screen, kRows + "Row1/Killer"));
  const Text* name = screen->gameObject().GetComponentAt<Text>(kRows + "Row2/PlayerInfo/Nickname");
  ASSERT_NE(name, nullptr);
  // Escaped, never read as markup or as a format pattern.
  EXPECT_EQ(name->text(), TextParse::EscapeRichText("<b>Rook{0}</b>"));
  EXPECT_FALSE(Shown(*screen, "Window/DamageRank/DamageSection/NoChallenger"));
}

TEST_F(GuildCampaignTest, AnEmptyRankingShowsTheNoChallengerTip) {
  History(kFirst, 0);
  // The list from the server is not empty, but its one contributor is not a member. The tip
  // depends on the rows left after filtering.
  Push({Message("GuildBossDamageRecordLoad", "guild=7 records=[" + Damage(kFirst, 9999, 900) + "]")});
  UISystemGuildCampaignChapter* screen = OpenChapter(kFirst);
  ASSERT_NE(screen, nullptr);
  EXPECT_TRUE(screen->damageSection().entries().empty());
  EXPECT_TRUE(Shown(*screen, "Window/DamageRank/DamageSection/NoChallenger"));
}

// ---- The last battle's notice -------------------------------------------------------------

TEST_F(GuildCampaignTest, TheLastResultIsAnnouncedOnceWithItsOwnText) {
  struct Case {
    int16_t result;
    int64_t timestamp;
    std::string text;
  };
  // The first result is told and its time stored. The same message again is silent, a later time
  // is told, and the fourth case with an earlier time than the stored one is silent again.
  for (const Case& c : {Case{1, 1766990000, "Boss 1 lost"}, Case{1, 1766990000, "<no popup>"},
                        Case{2, 1766990100, "Boss 1 won"}, Case{3, 1766990050, "<no popup>"}}) {
    Push({Message("GuildChapterResultLoad", "guild=7 chapter=4001001 result=" + std::to_string(c.result) +
                                                " timestamp=" + std::to_string(c.timestamp))});
    UISystemGuildCampaignSelector::CheckLastBattle();
    Step();
    EXPECT_EQ(PopupText(), c.text) << c.timestamp;
    // An open box would be read as the next case's popup.
    if (UISystem::Get<UISystemPopupBox>()) TapPopup("ButtonOK");
  }
  // The key ends in the player's number, and the value is the latest time told, not the last one
  // received.
  EXPECT_EQ(Preferences::GetString("guild_chapter_time_4711"), "1766990100");
}

TEST_F(GuildCampaignTest, AStoredTimestampThatDoesNotParseCountsAsNone) {
  // Reading just the leading digits would give 12, and the result's time of 5 would then count as
  // already told. The popup shows that the whole value is rejected.
  Preferences::SetString("guild_chapter_time_4711", "12ab");
  Push({Message("GuildChapterResultLoad", "guild=7 chapter=4001001 result=2 timestamp=5")});
  UISystemGuildCampaignSelector::CheckLastBattle();
  Step();
  EXPECT_EQ(PopupText(), "Boss 1 won");
}

// ---- The selector -------------------------------------------------------------------------

TEST_F(GuildCampaignTest, TheSelectorHighlightsTheFirstUnclearedChapterAndLocksThoseBehindIt) {
  History(kSecond, 10);
  Cleared(kFirst, 5300);
  auto* screen = OpenScreen<UISystemGuildCampaignSelector>();
  ASSERT_NE(screen, nullptr);
  // The first chapter is cleared, so the selection moves on to the second, which is open but not
  // cleared.
  EXPECT_EQ(screen->selectedChapter(), kSecond);
  const auto& entries = screen->entries();
  ASSERT_EQ(entries.size(), 5u);
  EXPECT_FALSE(entries[0]->locked());
  EXPECT_FALSE(entries[1]->locked());
  EXPECT_TRUE(entries[2]->locked());
  EXPECT_TRUE(Shown(*screen, "Window/Scroll/Viewport/Content/Chapter4001002/Highlight"));
  EXPECT_FALSE(Shown(*screen, "Window/Scroll/Viewport/Content/Chapter4001001/Highlight"));
  EXPECT_TRUE(Shown(*screen, "Window/Scroll/Viewport/Content/Chapter4001001/ChapterInfo/Detail"));
  // A locked entry is not merely drawn differently: its button is unusable.
  EXPECT_FALSE(Usable(*screen, "Window/Scroll/Viewport/Content/Chapter4001003"));
}

TEST_F(GuildCampaignTest, CentringTheSelectedEntryStaysWithinTheList) {
  struct Case {
    int index, count;
    float expected;
  };
  // Viewport 800, entries 170 tall, 16 apart: five entries make 914.
  for (const Case& c : {Case{0, 5, 1.0f}, Case{4, 5, 0.0f}, Case{2, 5, 0.5f}}) {
    // Five entries make 5 x 170 + 4 x 16 = 914, so 114 can scroll. Entry 2 has its centre at 2 x
    // 186 + 85 = 457, less half the viewport 57, and 1 - 57 / 114 = 0.5. Entry 0 would need -315
    // and entry 4 would need 429, which are held at 0 and 114, the top (1) and the bottom (0).
    EXPECT_NEAR(UISystemGuildCampaignSelector::CenteredScrollPosition(c.index, c.count, 800, 16, 170), c.expected,
                1e-4f)
        << c.index;
  }
  // A list that fits the viewport stays at the top.
  EXPECT_FLOAT_EQ(UISystemGuildCampaignSelector::CenteredScrollPosition(3, 1, 170, 16, 170), 1.0f);
}

// ---- The history and the reward popup -----------------------------------------------------

TEST_F(GuildCampaignTest, AnOlderChaptersHistoryIsAskedForAndMarksAKillerStillInTheGuild) {
  // With the second chapter open, the first is an older one whose damage has to come from the
  // server.
  History(kSecond, 10);
  Cleared(kFirst, 5300);
  (void)Sent(kHistoryQuery);
  UISystemGuildCampaignHistory::Show(kFirst);
  Step(3);
  EXPECT_EQ(Sent(kHistoryQuery), std::vector<int32_t>{kFirst});
  // The smaller total is sent first, so the order of the rows shows that the screen sorts them
  // itself.
  Push({Message("GuildBossDamageHistoryQuery",
                "chapter=4001001 records=[" + Damage(kFirst, kMe, 400) + ", " + Damage(kFirst, 5300, 600000) + "]")});
  Step(3);
  auto* screen = UISystem::Get<UISystemGuildCampaignHistory>();
  ASSERT_NE(screen, nullptr);
  const auto& entries = screen->damageSection().entries();
  ASSERT_EQ(entries.size(), 2u);
  EXPECT_EQ(entries[0]->contributor(), 5300);
  const std::string rows = "Window/DamageScroll/Viewport/Content/";
  EXPECT_EQ(TextAt(*screen, rows + "Row1/TotalDamage"), "600,000");
  // The clear record names 5300, who is also still a member.
  EXPECT_TRUE(Shown(*screen, rows + "Row1/Killer"));
  EXPECT_FALSE(Shown(*screen, rows + "Row2/Killer"));
}

TEST_F(GuildCampaignTest, AHistoryWithoutRecordsIsToldAndClosesOnOk) {
  History(kSecond, 10);
  Cleared(kFirst, 5300);
  UISystemGuildCampaignHistory::Show(kFirst);
  Step(3);
  // An empty answer is still an answer: it brings the notice instead of leaving the screen
  // waiting.
  Push({Message("GuildBossDamageHistoryQuery", "chapter=4001001 records=[]")});
  Step(3);
  EXPECT_EQ(PopupText(), "No record");
  TapPopup("ButtonOK");
  Step(150);
  EXPECT_EQ(UISystem::Get<UISystemGuildCampaignHistory>(), nullptr);
}

TEST_F(GuildCampaignTest, TheRewardPopupTagsEveryRewardOnlyOnceTheChapterIsCleared) {
  History(kFirst, 0);
  UISystemGuildCampaignChapter* screen = OpenChapter(kFirst);
  ASSERT_NE(screen, nullptr);
  // The popup is a part of the chapter screen and not a screen of its own, so it is reached
  // through its owner and found under the owner's path.
  UIModuleGuildChapterRewardPopup* popup = screen->rewardPopup();
  ASSERT_NE(popup, nullptr);
  ASSERT_TRUE(TapAt(*screen, "Window/InfoSection/DetailButton"));
  Step(3);
  EXPECT_TRUE(Shown(*screen, "RewardPopup"));
  EXPECT_EQ(TextAt(*screen, "RewardPopup/Window/Header/Title"), "The Bandit Chief") << "the boss's name";
  EXPECT_EQ(popup->acquiredTags(), 0);
  popup->OnButtonClose();
  // Closing takes some frames, after which the popup is hidden and not destroyed. The same pointer
  // is used again below.
  Step(40);
  EXPECT_FALSE(Shown(*screen, "RewardPopup"));

  Cleared(kFirst, 5300);
  // Shown anew after the clear, so the tags are worked out at this call from the clear record.
  popup->DisplayChapterReward(kFirst);
  Step(3);
  EXPECT_EQ(popup->acquiredTags(), 2);  // the first chapter's two first-clear rewards
  // A boss whose name has no text is titled with its number.
  popup->DisplayChapterReward(kSecond);
  Step(3);
  // The fixture's texts have an order text for the second chapter but no name text.
  EXPECT_EQ(TextAt(*screen, "RewardPopup/Window/Header/Title"), "Boss 2");
}

}  // namespace guild_campaign_tests
