// The guild leaderboards built from their scene over the sample tables, on a world
// connection to a loopback server that answers the two board requests (2061, 2062).
// Guild records are handed to GuildInfoCache as its reply would.

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "WorldScreenFixture.h"
#include "core/Localization.h"
#include "guild/GuildComponents.h"
#include "guild/UISystemGuildLeaderboard.h"
#include "model/GuildInfo.h"
#include "net/ServerProxyManager.h"
#include "net/ServerRequest.h"
#include "net/TcpServerProxy.h"
#include "platform/FakeClock.h"
#include "platform/GameObject.h"
#include "platform/Text.h"
#include "state/GuildInfoCache.h"
#include "support/TestServer.h"
#include "support/WorldLink.h"
#include "ui/framework/ScreenFixture.h"
#include "ui/framework/UISystemPopupBox.h"

namespace guild_leaderboard_tests {

// Entry times in the tests are written as offsets from this value, so `kNow - 50` is the earlier
// of `kNow - 50` and `kNow - 5`.
constexpr int64_t kNow = 1'802'000'000;
constexpr uint16_t kChapterBoard = 2061, kWarBoard = 2062;

// One board entry; Board() writes the fields in this order for both boards.
struct Line {
  int32_t guild;
  int32_t value;  // chapter kind or score
  int64_t time;
};

class GuildLeaderboardTest : public WorldScreenTest {
 protected:
  GuildLeaderboardTest() : WorldScreenTest(kNow) {
    Localization::Load(
        "server_disconnect=Lost\nguild_rank=#{0}\nguild_level=Lv.{0}\nguild_member_count={0}/{1}\n"
        "guild_chapter_order_4001001=Boss 1\n");
  }
  // The cache is cleared through a static call, so guilds made known here would otherwise outlive
  // the test. One test names guild 8 while another needs it unknown at first.
  ~GuildLeaderboardTest() override { GuildInfoCache::Clear(); }

  void Push(std::initializer_list<TestFrame> frames) {
    test_support::PushFrames(mWorld, *mClient, frames, [this] { Step(); });
  }
  // Builds a reply body: a 16-bit count, then guild, value and time for each line. The war board
  // has one more 32-bit field before the count, so three war lines take 4 + 2 + 3 * 16 = 54 bytes.
  static TestFrame Board(uint16_t id, const std::vector<Line>& lines) {
    TestFrame frame(id);
    if (id == kWarBoard) frame.I32(0);  // not read by the client
    frame.I16(static_cast<int16_t>(lines.size()));
    for (const Line& l : lines) frame.I32(l.guild).I32(l.value).I64(l.time);
    return frame;
  }
  static void Known(int32_t id, const std::string& name) { KnownGuild(id, name); }
  // Returns null if the screen is not up after three steps, so callers assert on the result before
  // using it.
  UISystemGuildLeaderboard* Open() {
    UISystemGuildLeaderboard::Show();
    Step(3);
    return UISystem::Get<UISystemGuildLeaderboard>();
  }
  // A missing object or component gives a marker text instead of an empty one, so a check for ""
  // passes only when the label exists and is empty.
  static std::string TextAt(const GameObject* root, const std::string& path) {
    const Text* text = root ? root->GetComponentAt<Text>(path) : nullptr;
    return text ? text->text() : "<no text at " + path + ">";
  }
  // Uses the state in the hierarchy: an object that is active itself still counts as hidden under
  // an inactive parent, as does a path that finds nothing.
  static bool Shown(const UISystemGuildLeaderboard& board, const std::string& path) {
    const GameObject* object = board.gameObject().Find(path);
    return object && object->activeInHierarchy();
  }
  std::vector<uint16_t> SentIds() {
    std::vector<uint16_t> ids;
    for (const ReceivedFrame& frame : test_support::SentSinceLastLook(mWorld, *mClient)) ids.push_back(frame.id);
    return ids;
  }
};

TEST_F(GuildLeaderboardTest, WarScoresRankHigherFirstAndEqualScoresByTheEarlierTime) {
  Known(7, "Oaks");
  Known(8, "Elms");
  Known(9, "Ashes");
  UISystemGuildLeaderboard* board = Open();
  ASSERT_NE(board, nullptr);
  const auto sent = SentIds();
  EXPECT_EQ(std::vector<uint16_t>(sent.begin(), sent.begin() + 2), (std::vector<uint16_t>{kChapterBoard, kWarBoard}));
  EXPECT_FALSE(board->loaded());
  // Guilds 8 and 9 tie at 80, and 9 scored 45 seconds earlier, so it leads. Guild 7 is sent first
  // but has 50 and must come last.
  Push({Board(kWarBoard, {{7, 50, kNow - 10}, {8, 80, kNow - 5}, {9, 80, kNow - 50}})});
  // The war reply alone is enough for this; no campaign reply has been pushed.
  ASSERT_TRUE(board->loaded());
  ASSERT_EQ(board->warRows().size(), 3u);
  const char* names[] = {"Ashes", "Elms", "Oaks"};
  const char* scores[] = {"80", "80", "50"};
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    const GameObject* row = board->warRows()[i]->root();
    EXPECT_EQ(TextAt(row, "Rank/Label"), "#" + std::to_string(i + 1));
    EXPECT_EQ(TextAt(row, "Guild/GuildName"), names[i]);
    EXPECT_EQ(TextAt(row, "Score/Score"), scores[i]);
  }
  // The campaign board opens first; the war board is a tab away.
  EXPECT_TRUE(Shown(*board, "Window/Chapter"));
  EXPECT_FALSE(Shown(*board, "Window/War"));
  board->OnTabChange(1);
  EXPECT_TRUE(Shown(*board, "Window/War"));
  board->OnTabChange(5);
  EXPECT_TRUE(Shown(*board, "Window/War")) << "an unknown tab changes nothing";
}

TEST_F(GuildLeaderboardTest, ACampaignBoardAfterTheWarBoardFillsTheOpenScreenInTheOrderSent) {
  UISystemGuildLeaderboard* board = Open();
  ASSERT_NE(board, nullptr);
  Push({Board(kWarBoard, {})});
  // Checks the object's own flag, because the war board is behind the campaign tab here and
  // Shown() would be false whatever the flag says.
  EXPECT_TRUE(board->gameObject().Find("Window/War/NoRecord")->activeSelf());
  EXPECT_TRUE(board->warRows().empty());
  // Guild 8 is not known yet: its row waits with an empty card. Kind 99 has no chapter row.
  Known(7, "Oaks");
  // Each row lacks a different half: the first has a known kind but an unknown guild, the second a
  // known guild but an unknown kind.
  Push({Board(kChapterBoard, {{8, 4001001, kNow - 86400}, {7, 99, kNow}})});
  ASSERT_EQ(board->chapterRows().size(), 2u);
  EXPECT_FALSE(Shown(*board, "Window/Chapter/NoRecord"));
  const GameObject* first = board->chapterRows()[0]->root();
  const GameObject* second = board->chapterRows()[1]->root();
  EXPECT_EQ(TextAt(first, "Chapter/Label"), "Boss 1");
  EXPECT_NE(TextAt(first, "FirstClear/Date"), "");
  EXPECT_EQ(TextAt(first, "Guild/GuildName"), "-");
  EXPECT_EQ(TextAt(second, "Chapter/Label"), "");
  EXPECT_EQ(TextAt(second, "Guild/GuildName"), "Oaks");
  Known(8, "Elms");
  // No new board reply is pushed: the existing row, still held in `first`, must pick up the name
  // by itself.
  Step();
  EXPECT_EQ(TextAt(first, "Guild/GuildName"), "Elms");
  // A second reply adds nothing.
  Push({Board(kChapterBoard, {{9, 4001001, kNow}})});
  EXPECT_EQ(board->chapterRows().size(), 2u);
}

TEST_F(GuildLeaderboardTest, GuildNamesShowAsTypedNeverAsMarkupOrAPattern) {
  // The name mixes tags, a placeholder and an unclosed brace, so both markup parsing and pattern
  // filling would alter it.
  Known(7, "<b>{0}</b>{");
  UISystemGuildLeaderboard* board = Open();
  ASSERT_NE(board, nullptr);
  Push({Board(kWarBoard, {{7, 10, kNow}})});
  ASSERT_EQ(board->warRows().size(), 1u);
  const Text* name = board->warRows()[0]->root()->GetComponentAt<Text>("Guild/GuildName");
  ASSERT_NE(name, nullptr);
  // The text as the player reads it, without the escaping's zero-width breaks.
  std::string shown = name->ReadableText();
  // U+200B takes three bytes in UTF-8, hence the erase length; the search repeats until none is
  // left.
  for (auto at = shown.find("\u200B"); at != std::string::npos; at = shown.find("\u200B")) shown.erase(at, 3);
  EXPECT_EQ(shown, "<b>{0}</b>{");
}

TEST_F(GuildLeaderboardTest, ASilentServerClosesTheBoardsAndTellsThePlayer) {
  UISystemGuildLeaderboard* board = Open();
  ASSERT_NE(board, nullptr);
  // Sixteen seconds of frames pass with neither request answered, which must outlast the screen's
  // wait.
  Step(static_cast<int>(16.0f / kFrame));
  // The screen is gone by now, so it is looked up again and `board` is not used past this point.
  EXPECT_EQ(UISystem::Get<UISystemGuildLeaderboard>(), nullptr);
  EXPECT_EQ(PopupText(), "Lost");
}

}  // namespace guild_leaderboard_tests
