// The chat drawn by the client against the scripted server (data/transcripts/login.txt,
// then social-chat.txt: guild lines, the world history of 22 lines in Latin and Chinese
// script with one holding markup and format tokens, the recruitment notice of "Elms"),
// opened from the castle's chat button as a player opens it. Its first state matches its
// golden; a line typed and sent goes out as 142 and comes back on the world channel;
// 35 pushed lines leave the list at 30; a fourth line within 15 s, sent over three
// reopenings of the window, is refused; a player without a guild sees no guild tab and
// applies from the recruitment line (3104), its button then reading that he applied.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ClientRunSupport.h"

namespace chat_screen_tests {

const std::string kSocial = GAME_SOURCE_DIR "/data/transcripts/login.txt";
const std::string kChat = GAME_SOURCE_DIR "/data/transcripts/social-chat.txt";
const std::string kSend = GAME_SOURCE_DIR "/data/transcripts/social-chat-send.txt";
const std::string kPush = GAME_SOURCE_DIR "/data/transcripts/social-chat-push.txt";
const std::string kQuick = GAME_SOURCE_DIR "/data/transcripts/social-chat-quick.txt";
const std::string kNoGuild = GAME_SOURCE_DIR "/data/transcripts/social-chat-noguild.txt";
const std::string kJoin = GAME_SOURCE_DIR "/data/transcripts/social-chat-join.txt";
const std::string kRoot = "Canvas/Chat/Window";
const std::string kWorld = kRoot + "/ScrollAttachPoint/Channel0";
const std::string kToTheChat = "--tap 900:Canvas/Castle/MinorSystems/LowerCanvas/ButtonChat ";

ClientRun RunChat(const std::string& options, const std::vector<std::string>& transcripts) {
  return RunClient("--await-network --random-seed 3 --battle-seed 7 --size 640x360 " + kLoginTap + kToTheChat + options,
                   ScriptedServerCommand(transcripts));
}
// Types the text into the input (a tap on it, then the keys) and taps send, from frame n on.
std::string SendLine(int n, const std::string& text) {
  return "--type '" + std::to_string(n) + ":" + kRoot + "/InputBar/InputField=" + text + "' --tap " +
         std::to_string(n + 20) + ":" + kRoot + "/InputBar/ButtonOK ";
}
// The number of times the text stands in the output.
int Count(const std::string& dump, const std::string& text) {
  int n = 0;
  for (std::size_t at = dump.find(text); at != std::string::npos; at = dump.find(text, at + text.size())) ++n;
  return n;
}

TEST(ChatScreenTest, TheWorldTabFirstStateMatchesItsGolden) {
  TempFolder folder("chat-picture");
  const std::string picture = folder / "chat.png";
  const ClientRun run =
      RunChat("--frames 1500 --screenshot '" + picture + "' --when-settled Canvas/Chat", {kSocial, kChat});
  ASSERT_EQ(run.exitCode, 0) << Failure(run);
  EXPECT_NE(run.log.find("opening UISystemChat"), std::string::npos) << run.log;
  EXPECT_EQ(run.log.find("is missing"), std::string::npos) << "every sprite and texture is there: " << run.log;
  EXPECT_EQ(run.out.find("left unanswered: ChatHistory"), std::string::npos) << "one history: " << run.out;
  ExpectPictureMatchesGolden(picture, "chat_world");
}

TEST(ChatScreenTest, ALineSentGoesOutOnTheWorldChannelAndIsShownWhenTheServerPushesIt) {
  const ClientRun run =
      RunChat("--frames 1300 --dump-screens " + SendLine(1100, "Hello from Ann"), {kSocial, kChat, kSend});
  ASSERT_EQ(run.exitCode, 0) << Failure(run);
  EXPECT_NE(run.out.find(": await Chat mChannel=0 mSender=4711"), std::string::npos) << run.out;
  EXPECT_EQ(run.out.find("left unanswered: Chat\n"), std::string::npos) << "one line sent: " << run.out;
  const std::string last = Dumps(run.out).rbegin()->second;
  EXPECT_NE(last.find("TemplateSelf(Clone)/Bubble/Content \"Hello from Ann\""), std::string::npos) << last;
  const std::size_t button = last.find("button Window/InputBar/ButtonOK \"");
  ASSERT_NE(button, std::string::npos) << last;
  EXPECT_NE(last.find("s\" not interactable", button), std::string::npos) << "the button rests: " << last;
}

TEST(ChatScreenTest, ThirtyFivePushedLinesLeaveThirtyWidgets) {
  const ClientRun run = RunChat("--frames 1200 --dump-screens", {kSocial, kChat, kPush});
  ASSERT_EQ(run.exitCode, 0) << Failure(run);
  const std::string last = Dumps(run.out).rbegin()->second;
  EXPECT_EQ(Count(last, "Channel0/Viewport/Layout/Template(Clone)/Bubble/Content \""), 30) << last;
  EXPECT_NE(last.find("\"Line 35 from the square\""), std::string::npos) << last;
  EXPECT_EQ(last.find("\"Line 5 from the square\""), std::string::npos) << "pushed out: " << last;
}

TEST(ChatScreenTest, AFourthLineWithinFifteenSecondsIsRefusedAfterReopeningTheWindow) {
  std::string taps;
  for (int i = 0; i < 4; ++i) {
    const int n = 1100 + 240 * i;
    taps += SendLine(n, "line " + std::to_string(i + 1));
    if (i < 3)
      taps += "--tap " + std::to_string(n + 40) + ":" + kRoot + "/ButtonClose1 --tap " + std::to_string(n + 190) +
              ":Canvas/Castle/MinorSystems/LowerCanvas/ButtonChat ";
  }
  const ClientRun run = RunChat("--frames 1950 --dump-screens " + taps, {kSocial, kChat, kQuick});
  ASSERT_EQ(run.exitCode, 0) << Failure(run);
  // The server took the three lines (each await ends on its line before the next).
  EXPECT_EQ(Count(run.out, ": await Chat mChannel=0 mSender=4711"), 3) << run.out;
  EXPECT_EQ(run.out.find("left unanswered: Chat"), std::string::npos) << run.out;
  const std::string last = Dumps(run.out).rbegin()->second;
  EXPECT_NE(last.find("發言過於頻繁"), std::string::npos) << "chat_too_quickly: " << last;
}

TEST(ChatScreenTest, APlayerWithoutAGuildAppliesFromTheRecruitmentLine) {
  const std::string join = kWorld + "/Viewport/Layout/Template_Recruit(Clone)/buttonJoin";
  const ClientRun run =
      RunChat("--frames 1300 --dump-screens --tap '1100:" + join + "'", {kSocial, kNoGuild, kChat, kJoin});
  ASSERT_EQ(run.exitCode, 0) << Failure(run);
  EXPECT_NE(run.out.find(": await GuildSubmitApplication guild=8"), std::string::npos) << run.out;
  EXPECT_EQ(run.out.find("left unanswered: GuildSubmitApplication"), std::string::npos)
      << "one application: " << run.out;
  const std::string last = Dumps(run.out).rbegin()->second;
  EXPECT_NE(last.find("Template_Recruit(Clone)/buttonJoin \"已申請\" not interactable"), std::string::npos) << last;
  EXPECT_EQ(last.find("ChannelTabs/Tab1"), std::string::npos) << "no guild tab shown: " << last;
}

}  // namespace chat_screen_tests
