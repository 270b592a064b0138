// The guild war's battle history window built from its template over the sample tables
// (season 1 at war, the guild rewards by rank bands 1, 3, 10, 50 and 200, the member
// rewards by bands 1, 5, 20 and 50), with the guild caches on a world connection to a
// loopback server: the three tabs' requests, the ladder with the guild's rank and the
// rank rewards, the member ranking's order and rewards, the battles in parts and their
// replay, the replies it refuses, and the castle's return after a battle or replay.

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "GuildWarPanelFixture.h"
#include "battle/BattlePersistentInfo.h"
#include "core/Localization.h"
#include "guild/GuildComponents.h"
#include "guild/UIModuleGuildWarBattleHistory.h"
#include "model/BattleMode.h"
#include "model/GuildInfo.h"
#include "model/GuildWarParticipant.h"
#include "model/ReplayType.h"
#include "net/NetPacket.h"
#include "net/NetReader.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/Resources.h"
#include "platform/Template.h"
#include "platform/Text.h"
#include "state/AccountBriefCache.h"
#include "state/GuildInfoCache.h"
#include "state/LocalGuild.h"
#include "state/LocalGuildWar.h"
#include "state/LocalPlayer.h"
#include "support/TestServer.h"
#include "support/WorldLink.h"
#include "ui/framework/RegisteredScreen.h"
#include "ui/framework/ScreenFixture.h"

namespace guild_war_history_tests {

constexpr int64_t kNow = 1'802'100'000;  // season 1's war period, the fixture's clock
constexpr int32_t kGuild = 7, kSeason = 1;
constexpr uint16_t kWarInfo = 4001, kEntries = 4007, kLadder = 4005, kMemberLadder = 4006, kBattles = 4018,
                   kReplay = 178;
const std::string kContent = "Window/Content/";

using Panel = UIModuleGuildWarBattleHistory;

// One battle as the server sends it, without the season, which the frame builder adds. The scores
// are signed changes, one for each side, and winner is a guild id, not a side number.
struct Battle {
  int64_t time;
  int32_t attackerGuild, defenderGuild, attacker, defender, attackerScore, defenderScore;
  bool hidden;
  int32_t winner;
};

// Adds message builders and text readers to the panel fixture. A test usually loads the guild,
// opens the window, picks a tab and only then pushes the replies, because the open window is what
// handles them.
class GuildWarBattleHistoryTest : public GuildWarPanelTest {
 protected:
  GuildWarBattleHistoryTest() {
    // A battle's score line is put together from two patterns: 3600 seconds and a gain of 30 first
    // give "1h" and "up 30", then "1h ago|up 30". The separator makes a swap of the two visible.
    Localization::Load(
        "guild_war_rank=No. {0}\nguild_war_rank_none=Unranked\nguild_war_player_rank=#{0}\n"
        "guild_war_total_score_2={0} pts\nguild_war_reward_none=No reward\n"
        "guild_war_battle_history_score={0} ago|{1}\nguild_war_battle_history_score_up=up {0}\n"
        "guild_war_battle_history_score_down=down {0}\nguild_war_player_name_hidden=Hidden\n"
        "guild_war_result_win=Victory\nguild_war_result_defence_win=Held\n"
        "82001=Master\n82002=Vice\n82003=Junior\nspan_day=d\nspan_hour=h\nspan_min=m\nspan_sec=s\n");
  }

  // "Oaks" with me as master, 5300 as vice and 5301 as junior, registered for the season
  // given; season 1 at war.
  void LoadGuild(int32_t registered = kSeason) {
    // Passing 0 leaves the guild unregistered while the war info still announces season 1, which
    // is how a test gets a war its own guild takes no part in.
    Push({Message("GuildGet", "info={mID=7 mLevel=3 mHeader=4711 mGuildWarSeason=" + std::to_string(registered) +
                                  " mName=\"Oaks\"} members=[{mGuild=7 mID=4711 mPosition=1}, "
                                  "{mGuild=7 mID=5300 mPosition=2}, {mGuild=7 mID=5301 mPosition=3}]"),
          TestFrame(kWarInfo).I32(kSeason)});
  }
  // Entries of the season: player, approved, gained points.
  void Entries(const std::vector<std::tuple<int32_t, bool, int32_t>>& entries) {
    TestFrame frame(kEntries);
    // The count is taken from the list, so it matches the entries that follow.
    frame.U32(1).I16(static_cast<int16_t>(entries.size()));
    for (const auto& [player, approved, points] : entries) {
      frame.I32(kGuild).I32(player).I32(kSeason).Bool(approved).Bool(false).I32(points).I16(0).I32(0);
      // The team block has a fixed size on the wire. Its bytes may be zero but must all be there,
      // or the reader would start the next entry at the wrong place.
      frame.Raw(std::vector<uint8_t>(DataStructure::GuildWarParticipant::kTeamWireSize, 0));
    }
    Push({std::move(frame)});
  }
  void Brief(int32_t player, const std::string& nickname) {
    // The nickname is put between the quotes as it stands, so it must not contain a double quote
    // itself.
    Push({Message("AccountBriefLoad", "mServerID=7 mPlayerID=" + std::to_string(player) + " mNickname=\"" + nickname +
                                          "\" mLevel=30 mGuild=7")});
  }
  // No rank is sent: a guild's rank is its place in the list, so lines must be given best first.
  static TestFrame Ladder(const std::vector<std::pair<int32_t, int32_t>>& lines) {
    TestFrame frame(kLadder);
    frame.I32(static_cast<int32_t>(lines.size()));
    for (const auto& [guild, score] : lines) frame.I32(guild).I32(score).I64(kNow - 100);
    return frame;
  }
  // Here the rank is sent with each player, unlike the guild ladder, and a player left out of the
  // list counts as unranked.
  static TestFrame Ranks(const std::vector<std::pair<int32_t, int32_t>>& pairs) {
    TestFrame frame(kMemberLadder);
    frame.I32(static_cast<int32_t>(pairs.size()));
    for (const auto& [player, rank] : pairs) frame.I32(player).I32(rank);
    return frame;
  }
  // Bit 1 of the flags marks the first part and bit 2 the last: 1 opens a list, 0 continues it, 2
  // closes it, and 3 is a whole list in one message.
  static TestFrame Battles(uint32_t flags, const std::vector<Battle>& battles) {
    TestFrame frame(kBattles);
    frame.U32(flags).I16(static_cast<int16_t>(battles.size()));
    for (const Battle& b : battles)
      frame.I64(b.time)
          .I32(kSeason)
          .I32(b.attackerGuild)
          .I32(b.defenderGuild)
          .I32(b.attacker)
          .I32(b.defender)
          .I32(b.attackerScore)
          .I32(b.defenderScore)
          .Bool(b.hidden)
          .I32(b.winner);
    return frame;
  }
  Panel& Open() { return OpenPanel<Panel>("Prefabs/GuildWar/BattleHistory"); }
  // True only if the text is switched on and all its parents are active. A missing object or text
  // also gives false, so a false result alone does not show that the path exists.
  static bool Enabled(const GameObject* root, const std::string& path) {
    const Text* text = root ? root->GetComponentAt<Text>(path) : nullptr;
    return text && text->enabled() && text->gameObject().activeInHierarchy();
  }
  static std::string GuildRank(const Panel& panel) {
    return TextOf(&panel.gameObject(), "Window/Info/GuildRank/Right/Rank");
  }
  static std::string MyRank(const Panel& panel) {
    return TextOf(&panel.gameObject(), "Window/Info/ScoreRank/Right/Rank");
  }
  // Tab 0 is the ladder, 1 the members and 2 the battles.
  bool TapTab(const Panel& panel, int tab) {
    return Tap(panel.gameObject().Path() + "/" + kContent + "TabBar/Tab" + std::to_string(tab));
  }
};

// ---- Ladder ---------------------------------------------------------------------------------

TEST_F(GuildWarBattleHistoryTest, OpeningAsksForTheLadderAndTheRanksAndShowsTheGuildsWithTheirRankRewards) {
  LoadGuild();
  // Only guilds 8 and 7 are given names; 9 and 10 merely fill the ladder up to rank 4.
  Known(8, "Elms");
  Known(7, "Oaks");
  (void)SentIds();
  // Requests made while loading have been read off just before, so the next look holds those of
  // the opening alone, in their order.
  Panel& panel = Open();
  EXPECT_EQ(SentIds(), (std::vector<uint16_t>{kLadder, kMemberLadder}));
  // Before any reply the rank already reads as unranked, not as an empty text or a 0.
  EXPECT_EQ(GuildRank(panel), "Unranked");
  // Guild 7 stands on the second line, hence rank 2.
  Push({Ladder({{8, 1900}, {7, 700}, {9, 500}, {10, 100}})});
  ASSERT_EQ(panel.ladderRows().size(), 4u);
  EXPECT_EQ(GuildRank(panel), "2");
  const GameObject* first = panel.ladderRows()[0]->root();
  const GameObject* fourth = panel.ladderRows()[3]->root();
  EXPECT_EQ(TextOf(first, "Rank/Label"), "No. 1");
  EXPECT_EQ(TextOf(first, "Score/Score"), "1,900 pts");
  EXPECT_EQ(TextOf(first, "Guild/GuildName"), "Elms");
  // Rank 1's band has two rewards; rank 4 falls in the band up to 10.
  EXPECT_TRUE(Enabled(first, "Reward/Reward_0"));
  EXPECT_TRUE(Enabled(first, "Reward/Reward_1"));
  EXPECT_NE(TextOf(first, "Reward/Reward_0"), TextOf(fourth, "Reward/Reward_0"));
  // The medal stands in for the number of the first three, the badge for the rest.
  EXPECT_TRUE(first->Find("Rank/Medal1")->activeSelf());
  EXPECT_FALSE(first->Find("Rank/Badge")->activeSelf());
  EXPECT_TRUE(fourth->Find("Rank/Badge")->activeSelf());

  // A ladder without the player's guild.
  Push({Ladder({{8, 900}})});
  // A new ladder replaces the rows, and the old rank of 2 must not linger once the guild is
  // missing from it.
  EXPECT_EQ(panel.ladderRows().size(), 1u);
  EXPECT_EQ(GuildRank(panel), "Unranked");
}

TEST_F(GuildWarBattleHistoryTest, ARankBeyondTheLastBandShowsNoReward) {
  LoadGuild();
  Panel& panel = Open();
  std::vector<std::pair<int32_t, int32_t>> lines;
  // Guilds 100 to 300 with falling scores, so the last row is rank 201, one past the last band,
  // while the row at index 199 is rank 200 and still inside it.
  for (int32_t i = 0; i < 201; ++i) lines.emplace_back(100 + i, 1000 - i);
  Push({Ladder(lines)});
  ASSERT_EQ(panel.ladderRows().size(), 201u);
  const GameObject* last = panel.ladderRows().back()->root();
  EXPECT_EQ(TextOf(last, "Reward/Reward_0"), "No reward");
  // The notice takes the place of the first reward, so that text stays on and only the second is
  // switched off.
  EXPECT_TRUE(Enabled(last, "Reward/Reward_0"));
  EXPECT_FALSE(Enabled(last, "Reward/Reward_1"));
  EXPECT_TRUE(Enabled(panel.ladderRows()[199]->root(), "Reward/Reward_0"));
  EXPECT_NE(TextOf(panel.ladderRows()[199]->root(), "Reward/Reward_0"), "No reward");
}

// ---- Members ----------------------------------------------------------------------------------

TEST_F(GuildWarBattleHistoryTest, MembersAreRankedThenUnrankedByPointsFormerMembersLeftBlankAndRewardsByRank) {
  LoadGuild();
  // 6000 left the guild; 5302 was never approved.
  Entries({{5300, true, 40}, {kMe, true, 90}, {5301, true, 70}, {6000, true, 10}, {5302, false, 99}});
  Panel& panel = Open();
  ASSERT_TRUE(TapTab(panel, 1));
  (void)SentIds();
  Push({Ranks({{5300, 3}, {kMe, 1}})});
  ASSERT_EQ(panel.rewardRows().size(), 4u);
  std::vector<int32_t> order;
  for (const auto& row : panel.rewardRows()) order.push_back(row->player());
  // The ranked come first by rank (1, then 3), then the unranked by points (70, then 10). Player
  // 5300 with 40 points therefore stands before 5301 with 70.
  EXPECT_EQ(order, (std::vector<int32_t>{kMe, 5300, 5301, 6000}));
  EXPECT_EQ(MyRank(panel), "1");
  const GameObject* me = panel.rewardRows()[0]->root();
  const GameObject* unranked = panel.rewardRows()[2]->root();
  const GameObject* former = panel.rewardRows()[3]->root();
  EXPECT_EQ(TextOf(me, "Rank/Label"), "#1");
  // Points read as on the ladder, with their unit.
  EXPECT_EQ(TextOf(me, "ScoreGroup/Score"), "90 pts");
  EXPECT_EQ(TextOf(me, "Icon/Position/Text"), "Master");
  EXPECT_TRUE(Enabled(me, "Reward/Reward_0"));
  // An approved member with 70 points still gets no reward, since rewards follow the rank and not
  // the points.
  EXPECT_EQ(TextOf(unranked, "Rank/Label"), "Unranked");
  EXPECT_EQ(TextOf(unranked, "Reward/Reward_0"), "No reward");
  // The entry of a former member keeps its row, but its 10 points are not shown.
  EXPECT_EQ(TextOf(former, "ScoreGroup/Score"), "");

  // Ranks arriving while the ladder is shown change only the player's own rank.
  ASSERT_TRUE(TapTab(panel, 0));
  Push({Ranks({{kMe, 4}})});
  // The own rank sits in the window's info area, outside the tabs, so it follows the reply
  // whichever tab is open.
  EXPECT_EQ(MyRank(panel), "4");
  EXPECT_EQ(panel.tab(), Panel::Tab::Ladder);
}

TEST_F(GuildWarBattleHistoryTest, AGuildNotRegisteredForTheSeasonHasNoMemberRows) {
  LoadGuild(0);
  // The entry and the rank below would both be enough for a row; only the missing registration
  // keeps the list empty, while the own rank is still shown.
  Entries({{kMe, true, 90}});
  Panel& panel = Open();
  ASSERT_TRUE(TapTab(panel, 1));
  Push({Ranks({{kMe, 1}})});
  EXPECT_TRUE(panel.rewardRows().empty());
  EXPECT_EQ(MyRank(panel), "1");
}

TEST_F(GuildWarBattleHistoryTest, MemberOrderTable) {
  // The third key does not fit in 32 bits, which shows that the map and its lookup work with the
  // full 64-bit id.
  const Panel::RankMap ranks{{1, 2}, {2, 1}, {5'000'000'000LL, 3}};
  std::vector<DataStructure::GuildWarParticipant> entries(5);
  const int32_t players[] = {3, 1, 4, 2, 5};
  const int32_t points[] = {10, 0, 50, 0, 50};
  for (int i = 0; i < 5; ++i) {
    entries[i].mInfo.mPlayer = players[i];
    entries[i].mInfo.mGainPoints = points[i];
  }
  // The sort moves pointers, not entries, so the entries vector must neither grow nor go away
  // while they are in use.
  std::vector<const DataStructure::GuildWarParticipant*> sorted;
  for (const auto& e : entries) sorted.push_back(&e);
  Panel::SortMembers(sorted, ranks);
  std::vector<int32_t> order;
  for (const auto* e : sorted) order.push_back(e->mInfo.mPlayer);
  // Ranked by rank; unranked by points, equal points keeping their order.
  EXPECT_EQ(order, (std::vector<int32_t>{2, 1, 4, 5, 3}));
  EXPECT_EQ(Panel::GetPlayerRank(5'000'000'000LL, ranks), 3);
  // 5,000,000,000 less 2^32 is 705,032,704. A lookup that narrowed its keys would find rank 3
  // here; 0 means no rank.
  EXPECT_EQ(Panel::GetPlayerRank(705'032'704, ranks), 0);  // the same id cut to 32 bits
}

// ---- Battles ----------------------------------------------------------------------------------

TEST_F(GuildWarBattleHistoryTest, BattlesInPartsAreShownOnceAfterTheLastPart) {
  LoadGuild();
  Panel& panel = Open();
  ASSERT_TRUE(TapTab(panel, 2));
  EXPECT_EQ(SentIds().back(), kBattles);
  const Battle a{kNow - 3600, 7, 8, kMe, 6001, 30, -30, false, 7};
  const Battle b{kNow - 60, 8, 7, 6002, 5300, 20, -20, true, 8};
  // Only the first part has come: the rows stay empty until the closing flag, so a half-received
  // list is never drawn.
  Push({Battles(1, {a})});
  EXPECT_TRUE(panel.battleRows().empty());
  Push({Battles(0, {b})});
  EXPECT_TRUE(panel.battleRows().empty());
  // The closing part repeats battle a, yet three rows are expected: parts are joined as they come,
  // without dropping duplicates.
  Push({Battles(2, {a})});
  ASSERT_EQ(panel.battleRows().size(), 3u);
  EXPECT_EQ(panel.battles().size(), 3u);
  // A single message flagged first and last replaces the list at once.
  Push({Battles(3, {b})});
  ASSERT_EQ(panel.battleRows().size(), 1u);
  // Battle b differs from a in its time, so this tells a replaced list from one cut down to its
  // first row.
  EXPECT_EQ(panel.battleRows()[0]->battle().mTime, b.time);
}

TEST_F(GuildWarBattleHistoryTest, ABattleRowShowsTheSideTheOutcomeTheScoreChangeAndHidesAHiddenDefender) {
  LoadGuild();
  Known(7, "Oaks");
  Known(8, "Elms");
  Panel& panel = Open();
  ASSERT_TRUE(TapTab(panel, 2));
  // Seen from guild 7 these are an attack won, a defence lost and a defence won. The winner's id
  // has to be compared with the own guild, since guild 7 is the attacker only in the first.
  Push({Battles(3, {{kNow - 3600, 7, 8, 5301, 6001, 30, -30, false, 7},
                    {kNow - 60, 8, 7, 6002, 5300, 20, -20, true, 8},
                    {kNow - 30, 8, 7, 6001, 5301, -15, 15, false, 7}})});
  // The nicknames come after the rows were built, so the rows have to take them up late. Player
  // 5300 gets none, as its name is hidden anyway.
  Brief(5301, "Bram");
  Brief(6001, "<b>{0}</b>{");
  Brief(6002, "林小雨");
  ASSERT_EQ(panel.battleRows().size(), 3u);
  const GameObject* won = panel.battleRows()[0]->root();
  const GameObject* lost = panel.battleRows()[1]->root();
  const GameObject* held = panel.battleRows()[2]->root();
  EXPECT_EQ(TextOf(won, "Score/Score"), "1h ago|up 30");
  EXPECT_TRUE(won->Find("Result/Win")->activeSelf());
  EXPECT_FALSE(won->Find("Result/Lose")->activeSelf());
  // Background_1 belongs to a win and Background_0 to a loss, and just one of them may be on.
  EXPECT_TRUE(won->GetComponentAt<Image>("Background_1")->enabled());
  EXPECT_FALSE(won->GetComponentAt<Image>("Background_0")->enabled());
  EXPECT_EQ(TextOf(won, "Guild_0/GuildName"), "Oaks");
  EXPECT_EQ(TextOf(won, "Guild_1/GuildName"), "Elms");
  EXPECT_EQ(TextOf(won, "Guild_0/Player/Nickname"), "Bram");
  // Another player's name reads as typed, never as markup or a pattern.
  EXPECT_EQ(Readable(won, "Guild_1/Player/Nickname"), "<b>{0}</b>{");

  // The player's guild defended (side 1), lost 20 points, against a hidden defender slot.
  EXPECT_EQ(TextOf(lost, "Score/Score"), "1m00s ago|down 20");
  EXPECT_FALSE(lost->Find("Result/Win")->activeSelf());
  EXPECT_TRUE(lost->Find("Result/Lose")->activeSelf());
  EXPECT_TRUE(lost->GetComponentAt<Image>("Background_0")->enabled());
  EXPECT_EQ(TextOf(lost, "Guild_0/Player/Nickname"), "林小雨");
  // The hidden flag covers the defender even when that player belongs to the own guild; the
  // attacker's name stays readable.
  EXPECT_EQ(TextOf(lost, "Guild_1/Player/Nickname"), "Hidden");

  // A win as the attacker reads as a victory, a win as the defender as a defence held,
  // since the attacker column then names the other guild.
  EXPECT_EQ(TextOf(won, "Result/Win"), "Victory");
  EXPECT_TRUE(held->Find("Result/Win")->activeSelf());
  EXPECT_FALSE(held->Find("Result/Lose")->activeSelf());
  EXPECT_EQ(TextOf(held, "Result/Win"), "Held");
  // The own guild defends here, so its gain of 15 is shown and not the attacker's -15.
  EXPECT_EQ(TextOf(held, "Score/Score"), "30s ago|up 15");
}

TEST_F(GuildWarBattleHistoryTest, PlaybackAsksForTheReplayOfThatBattle) {
  LoadGuild();
  Panel& panel = Open();
  ASSERT_TRUE(TapTab(panel, 2));
  Push({Battles(3, {{kNow - 3600, 8, 7, 6002, 5300, 20, -20, false, 8}})});
  ASSERT_EQ(panel.battleRows().size(), 1u);
  (void)test_support::SentSinceLastLook(mWorld, *mClient);
  ASSERT_TRUE(Tap(panel.battleRows()[0]->root()->Path() + "/ButtonPlayback"));
  // Stays empty if no replay request was sent, so the check of its id below fails before any field
  // is read.
  ReceivedFrame replay;
  for (const ReceivedFrame& frame : test_support::SentSinceLastLook(mWorld, *mClient))
    if (frame.id == kReplay) replay = frame;
  ASSERT_EQ(replay.id, kReplay);
  NetReader reader(replay.body());
  // The request names the battle by attacker, defender and time, in this order; no battle id is
  // sent.
  EXPECT_EQ(reader.ReadI32(), 6002);
  EXPECT_EQ(reader.ReadI32(), 5300);
  EXPECT_EQ(reader.ReadI64(), kNow - 3600);
  // The replay type is already set although no reply has come. The return to the castle later
  // reads it to choose the page.
  EXPECT_EQ(BattlePersistentInfo::replayType(), ReplayType::GuildWar);
}

TEST_F(GuildWarBattleHistoryTest, CountsTheRepliesCannotHoldAreRefusedAndChangeNothing) {
  LoadGuild();
  Panel& panel = Open();
  ASSERT_TRUE(TapTab(panel, 2));
  // One good battle is shown first, as the state that each refused reply must leave as it was.
  Push({Battles(3, {{kNow - 60, 7, 8, kMe, 6001, 5, -5, false, 7}})});
  ASSERT_EQ(panel.battles().size(), 1u);
  struct Case {
    const char* what;
    TestFrame frame;
  };
  std::vector<Case> cases;
  // The count claims 2000 battles of more than 40 bytes each, but only 8 bytes follow. Flag 3
  // would replace the list, so the refusal has to come before the old battles are dropped.
  cases.push_back({"battles", std::move(TestFrame(kBattles).U32(3).I16(2000).I64(1))});
  cases.push_back({"ladder", std::move(TestFrame(kLadder).I32(1'000'000).I32(7))});
  // The largest 32-bit count. At 8 bytes a pair its size overflows 32 bits, so a size check done
  // in that width could let it through.
  cases.push_back({"ranks", std::move(TestFrame(kMemberLadder).I32(0x7FFFFFFF).I32(1))});
  for (Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Handed to the window directly: the connection drops a stream with a broken message.
    const std::vector<uint8_t> bytes = c.frame.bytes();
    // The first four bytes are the frame's header; the handlers expect a reader that starts at the
    // body.
    NetReader reader(std::span<const uint8_t>(bytes).subspan(4));
    switch (c.frame.id()) {
      case kBattles:
        EXPECT_ANY_THROW(panel.HandleGuildWarBattleHistoryGet(reader));
        break;
      case kLadder:
        EXPECT_ANY_THROW(panel.HandleGuildWarLadderGet(reader));
        break;
      default:
        EXPECT_ANY_THROW(panel.HandleGuildWarPlayerLadderGet(reader));
        break;
    }
    EXPECT_EQ(panel.battles().size(), 1u);
    EXPECT_EQ(panel.battleRows().size(), 1u);
  }
}

// ---- Return from a battle -----------------------------------------------------------------------

TEST_F(GuildWarBattleHistoryTest, TheCastleReopensTheHubAndTheWarScreenOnThePageOfWhatWasFought) {
  // One return to the castle: what was fought, where the player is headed, whether a season is
  // loaded, and then the screens expected in order with the page handed to the war screen, or -1
  // if it does not open.
  struct Case {
    BattleMode mode;
    ReplayType replay;
    int32_t toDest;
    bool withSeason;
    std::vector<std::string> opened;
    int32_t page;
  };
  // A guild war battle leads to page 0 and its replay to page 3. The replay type counts only when
  // the mode is Replay, so the last case opens nothing, and neither does a destination other than
  // 0. Without a season only the hub opens.
  const std::vector<Case> cases = {
      {BattleMode::GuildWar, ReplayType::Arena, 0, true, {"UISystemGuild", "UISystemGuildWar"}, 0},
      {BattleMode::Replay, ReplayType::GuildWar, 0, true, {"UISystemGuild", "UISystemGuildWar"}, 3},
      {BattleMode::GuildWar, ReplayType::Arena, 0, false, {"UISystemGuild"}, -1},
      {BattleMode::Replay, ReplayType::Arena, 0, true, {}, -1},
      {BattleMode::GuildWar, ReplayType::Arena, 1, true, {}, -1},
      {BattleMode::Arena, ReplayType::GuildWar, 0, true, {}, -1},
  };
  LoadGuild();
  std::vector<std::string> opened;
  int32_t page = -1;
  // Both screens are replaced by recorders, so the test sees the order and the page without
  // building them.
  RegisteredScreen::RegisterShow("UISystemGuild",
                                 [&](const RegisteredScreen::ShowArguments&) { opened.push_back("UISystemGuild"); });
  RegisteredScreen::RegisterShow("UISystemGuildWar", [&](const RegisteredScreen::ShowArguments& a) {
    opened.push_back("UISystemGuildWar");
    page = a.value0;
  });
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.mode));
    opened.clear();
    page = -1;
    // The season is not loaded again afterwards, so a case that expects the war screen must stand
    // before the first one without a season.
    if (!c.withSeason) LocalGuildWar::Clear();
    BattlePersistentInfo::SetBattleInfo(c.mode, 0);
    BattlePersistentInfo::SetReplayType(c.replay);
    Panel::OnCastleSessionStart(2, c.toDest);
    EXPECT_EQ(opened, c.opened);
    EXPECT_EQ(page, c.page);
  }
  // The recorders hold references to local variables of this test and must be unregistered before
  // those go out of scope.
  RegisteredScreen::RegisterShow("UISystemGuild", nullptr);
  RegisteredScreen::RegisterShow("UISystemGuildWar", nullptr);
}

}  // namespace guild_war_history_tests
