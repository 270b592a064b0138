// The Paralogue screen drawn by the client against the scripted server's Paralogue
// (data/transcripts/paralogue.txt), reached as a player reaches it: the hub's adventure tab
// opens the mode selection, whose Paralogue button opens the screen. Its first state
// against its golden (tickets 3/7, the chapter tabs' texts and marks, one ticket refresh
// asked for); the refusals of the purchase, challenge and sweep buttons; a first clear
// fought with no ticket left and the way back to its chapter (paralogue-battle.txt); and
// a sweep allowed by the VIP level, its loot added up (paralogue-sweep.txt).

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "ClientRunSupport.h"

namespace paralogue_screen_tests {

const std::string kParalogue = GAME_SOURCE_DIR "/data/transcripts/paralogue.txt";
const std::string kBattle = GAME_SOURCE_DIR "/data/transcripts/paralogue-battle.txt";
const std::string kSweep = GAME_SOURCE_DIR "/data/transcripts/paralogue-sweep.txt";
const std::string kToTheScreen =
    "--tap 900:Canvas/SystemTray/ButtonLayout/ButtonAdventure "
    "--tap 1000:Canvas/ModeSelection/Scroll/Viewport/WorldRoot/ButtonParalogue/Button ";
const std::string kScreen = "Canvas/Paralogue/";
const std::string kInfo = kScreen + "Content/Bg/Info/";
const std::string kOK = "PopupBox(Clone)/Window/ButtonLayout/ButtonOK";

ClientRun RunParalogue(const std::string& options, const std::vector<std::string>& transcripts = {kParalogue}) {
  return RunClient(
      "--await-network --random-seed 3 --battle-seed 7 --size 640x360 " + kLoginTap + kToTheScreen + options,
      ScriptedServerCommand(transcripts));
}

// A tap at a frame, quoted for the shell (popup paths hold parentheses).
std::string Tap(int frame, const std::string& path) { return "--tap '" + std::to_string(frame) + ":" + path + "' "; }

size_t Count(const std::string& text, const std::string& part) {
  size_t n = 0;
  for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size())) ++n;
  return n;
}

// The first dump at or after the frame showing the text; empty when none does.
std::string FirstDumpWith(const std::map<int, std::string>& dumps, const std::string& text, int from = 0) {
  for (const auto& [frame, dump] : dumps)
    if (frame >= from && dump.find(text) != std::string::npos) return dump;
  return {};
}

// Catalog 1 at its first chapter: S1-1 to S1-3 cleared (their marks, no text), S1-4 free
// to clear first, S1-5 locked behind S1-4; the locked catalog 3 names the campaign chapter
// that opens it; three tickets of five plus VIP 3's two. The refresh was due at the login:
// the first tick asks for it once, however many ticks follow.
TEST(ParalogueScreenTest, TheScreenFromTheModeSelectionFirstStateMatchesItsGolden) {
  TempFolder folder("paralogue-picture");
  const std::string picture = folder / "paralogue.png";
  const ClientRun run =
      RunParalogue("--frames 1500 --dump-screens --screenshot '" + picture + "' --when-settled Canvas/Paralogue");
  ASSERT_EQ(run.exitCode, 0) << Failure(run);
  EXPECT_NE(run.log.find("opening UISystemParalogue (0, 0, 0)"), std::string::npos) << run.log;
  EXPECT_EQ(run.log.find("is missing"), std::string::npos) << "every sprite, texture and font is there: " << run.log;
  EXPECT_EQ(Count(run.out, ": await SyncTicketRefresh\n"), 1u) << run.out;
  EXPECT_EQ(run.out.find("left unanswered: SyncTicketRefresh"), std::string::npos) << "one refresh: " << run.out;

  const std::map<int, std::string> dumps = Dumps(run.out);
  ASSERT_FALSE(dumps.empty());
  const std::string& dump = dumps.rbegin()->second;
  EXPECT_NE(dump.find("text Content/Bg/Info/ParalogueTicket/Label \"3/7\""), std::string::npos) << dump;
  EXPECT_NE(dump.find("text Catalog/Viewport/Content/Tab3/Bg/Text \"首通免費\""), std::string::npos) << dump;
  EXPECT_NE(dump.find("text Catalog/Viewport/Content/Tab4/Bg/Text \"先通關 S1-4\""), std::string::npos) << dump;
  EXPECT_EQ(dump.find("Tab1/Bg/Text"), std::string::npos) << "a cleared chapter keeps no text: " << dump;
  EXPECT_NE(dump.find("text Chapters/Viewport/Content/Catalog3/Text \"通關主線 3-3 解鎖\""), std::string::npos) << dump;
  EXPECT_NE(dump.find("text Content/Bg/BgTitle/Title \"布倫娜的初獵\""), std::string::npos) << dump;
  ExpectPictureMatchesGolden(picture, "paralogue");
}

// With tickets left and none used up, the purchase button says so; VIP 3 cannot sweep and
// is told the level that can (4); an uncleared chapter cannot be swept at all.
TEST(ParalogueScreenTest, PurchaseAndSweepRefusalsNameTheirRules) {
  const ClientRun run = RunParalogue("--frames 1800 --dump-screens " + Tap(1200, kInfo + "ParalogueTicket/Icon") +
                                     Tap(1300, kOK) + Tap(1400, kInfo + "ButtonUseTicket") + Tap(1500, kOK));
  ASSERT_EQ(run.exitCode, 0) << Failure(run);
  const std::map<int, std::string> dumps = Dumps(run.out);
  EXPECT_FALSE(FirstDumpWith(dumps, "text Window/TextField \"你還有剩餘的門票。\"").empty()) << run.out;
  EXPECT_FALSE(FirstDumpWith(dumps, "text Window/TextField \"VIP 4 開啟掃蕩。\"").empty()) << run.out;
  EXPECT_EQ(run.out.find("await BattleUseTicket"), std::string::npos) << "nothing sent: " << run.out;
}

// The tickets used up and the day's purchases spent: the purchase button refuses, a
// cleared chapter asks to buy gold; S1-4's first clear is free: the team entry starts the
// paralogue battle (8) of 1001004, the battle is won, and the castle's return opens the
// screen again at that chapter, now cleared.
TEST(ParalogueScreenTest, AFirstClearWithoutTicketsIsFoughtAndTheScreenComesBackAtItsChapter) {
  const ClientRun run = RunParalogue(
      "--frames 6500 --dump-screens " + Tap(1200, kInfo + "ParalogueTicket/Icon") + Tap(1260, kOK) +
          Tap(1320, kInfo + "ButtonChallenge") + Tap(1400, "PopupBox(Clone)/Window/ButtonLayout/ButtonCancel") +
          Tap(1500, kScreen + "Catalog/Viewport/Content/Tab3/InActive") + Tap(1600, kInfo + "ButtonChallenge") +
          Tap(1800, "BattleEntrance2/Window/ButtonLayout/ButtonChallenge") +
          Tap(2500, "BattleResult/ButtonLayout/ButtonConfirm"),
      {kParalogue, kBattle});
  ASSERT_EQ(run.exitCode, 0) << Failure(run);
  const std::map<int, std::string> dumps = Dumps(run.out);
  EXPECT_FALSE(FirstDumpWith(dumps, "text Window/TextField \"今日無法再購買門票。\"").empty()) << run.out;
  EXPECT_FALSE(FirstDumpWith(dumps, "text Window/TextField \"外傳券不足，是否購買金幣？\"").empty()) << run.out;
  ASSERT_TRUE(InOrder(run.out, {": await BattleStart mode=8 chapter=1001004 team=0\n", ": await BattleEnd result=1\n",
                                "the transcript is done"}));
  const size_t battleEnd = run.log.find("castle session: from Battle to Nothing");
  ASSERT_NE(battleEnd, std::string::npos) << run.log;
  EXPECT_NE(run.log.find("opening UISystemParalogue (1001004, 0, 0)", battleEnd), std::string::npos) << run.log;
  const std::string& last = dumps.rbegin()->second;
  EXPECT_NE(last.find("\ntop Paralogue"), std::string::npos) << last;
  EXPECT_NE(last.find("text Content/Bg/BgTitle/Title \"艾洛溫的提燈\""), std::string::npos) << last;
  EXPECT_EQ(last.find("Tab3/Bg/Text"), std::string::npos) << "S1-4 cleared: " << last;
  EXPECT_NE(last.find("text Catalog/Viewport/Content/Tab4/Bg/Text \"首通免費\""), std::string::npos) << last;
  // The stamina box shows what a paralogue battle costs, the 6 the server charged.
  EXPECT_NE(last.find("Stamina/Label \"6\""), std::string::npos) << last;
}

// The castle's return opens the screen behind the loading screen: with --after-loading
// its picture waits until the loading screen goes, later than the screen itself settles.
TEST(ParalogueScreenTest, TheWayBackIsPicturedOnceTheLoadingScreenHasGone) {
  TempFolder folder("paralogue-back");
  const std::string taps = Tap(1300, kScreen + "Catalog/Viewport/Content/Tab3/InActive") +
                           Tap(1400, kInfo + "ButtonChallenge") +
                           Tap(1600, "BattleEntrance2/Window/ButtonLayout/ButtonChallenge") +
                           Tap(2500, "BattleResult/ButtonLayout/ButtonConfirm");
  const std::string mark = kScreen + "Catalog/Viewport/Content/Tab3/FirstClear";
  const auto settledFrame = [&](const std::string& more) {
    const std::string picture = folder / "back.png";
    const ClientRun run = RunParalogue(
        "--frames 6500 --log-level info " + taps + "--screenshot '" + picture + "' --when-settled " + mark + more,
        {kParalogue, kBattle});
    EXPECT_EQ(run.exitCode, 0) << Failure(run);
    const std::string line = mark + " settled in frame ";
    const size_t at = run.log.find(line);
    EXPECT_NE(at, std::string::npos) << run.log;
    EXPECT_NE(run.log.find("written to " + picture), std::string::npos) << run.log;
    return at == std::string::npos ? -1 : std::stoi(run.log.substr(at + line.size()));
  };
  const int behindLoading = settledFrame("");
  const int afterLoading = settledFrame(" --after-loading");
  EXPECT_GT(behindLoading, 2500) << "after the result's Return";
  EXPECT_GT(afterLoading, behindLoading);
}

// At VIP 5 the sweep of the cleared S1-1 asks for the ticket use of its chapter (1008,
// mode 8); the reply's two portions of scrolls show as one entry of 3 in the ticket result.
TEST(ParalogueScreenTest, ASweepAllowedByTheVipLevelShowsItsLootAddedUp) {
  const ClientRun run =
      RunParalogue("--frames 1800 --dump-screens " + Tap(1300, kInfo + "ButtonUseTicket"), {kParalogue, kSweep});
  ASSERT_EQ(run.exitCode, 0) << Failure(run);
  ASSERT_TRUE(InOrder(run.out, {": await BattleUseTicket mode=8 chapter=1001001\n", ": BattleUseTicket drops="}));
  EXPECT_EQ(run.out.find("left unanswered: BattleUseTicket"), std::string::npos) << "one sweep: " << run.out;
  const std::string result = FirstDumpWith(Dumps(run.out), "\ntop BattleTicketResult");
  ASSERT_FALSE(result.empty()) << run.out;
  EXPECT_NE(result.find("\"3\""), std::string::npos) << "2 + 1 scrolls as 3: " << result;
  EXPECT_EQ(result.find("\"2\""), std::string::npos) << result;
}

}  // namespace paralogue_screen_tests
