// Shared teams and heroes on the chat, drawn by the client against the scripted server
// (data/transcripts/login.txt, then social-share.txt), reached as a player reaches them:
// the castle's chat button. Each other player's share asks once for its heroes' briefs
// and is drawn from the reply: the team's power is the sum of its heroes' cards, not the
// power its line claims; the player's own share comes from his roster without a request.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ClientRunSupport.h"

namespace chat_share_screen_tests {

const std::string kSocial = GAME_SOURCE_DIR "/data/transcripts/login.txt";
const std::string kShare = GAME_SOURCE_DIR "/data/transcripts/social-share.txt";
const std::string kLayout = "Window/ScrollAttachPoint/Channel0/Viewport/Layout/";

ClientRun RunChat(const std::string& options) {
  return RunClient("--await-network --random-seed 3 --battle-seed 7 --size 640x360 " + kLoginTap +
                       "--tap 900:Canvas/Castle/MinorSystems/LowerCanvas/ButtonChat " + options,
                   ScriptedServerCommand(std::vector<std::string>{kSocial, kShare}));
}

TEST(ChatShareScreenTest, SharedTeamsAndHeroesAmongPlainLinesMatchTheirGolden) {
  TempFolder folder("chat-share-picture");
  const std::string picture = folder / "chat-share.png";
  const ClientRun run = RunChat("--frames 1100 --screenshot '" + picture + "' --when-settled Canvas/Chat");
  ASSERT_EQ(run.exitCode, 0) << Failure(run);
  EXPECT_NE(run.log.find("opening UISystemChat"), std::string::npos) << run.log;
  EXPECT_EQ(run.log.find("is missing"), std::string::npos) << "every sprite and texture is there: " << run.log;
  ExpectPictureMatchesGolden(picture, "chat_share");
}

TEST(ChatShareScreenTest, EachShareAsksOnceForItsBriefsAndShowsTheTeamsPowerFromThem) {
  const ClientRun run = RunChat("--frames 1000 --dump-screens");
  ASSERT_EQ(run.exitCode, 0) << Failure(run);
  EXPECT_TRUE(InOrder(run.out, {": await PawnsBriefLoad playerID=5504", ": await PawnsBriefLoad playerID=5501",
                                ": await PawnsBriefLoad playerID=5503"}))
      << run.out;
  EXPECT_EQ(run.out.find("left unanswered: PawnsBriefLoad"), std::string::npos) << "one request a share: " << run.out;

  const std::string last = Dumps(run.out).rbegin()->second;
  const std::string team = kLayout + "Template_ShareTeam(Clone)/TeamBoard/RatingBg/Rating ";
  // 5504's four heroes rate 959, 823, 802 and 606, whatever the line claims (9,999,999);
  // 5501's three 467, 464 and 404.
  EXPECT_NE(last.find(team + "\"3,190\""), std::string::npos) << last;
  EXPECT_NE(last.find(team + "\"1,335\""), std::string::npos) << last;
  EXPECT_EQ(last.find("9,999"), std::string::npos) << last;
  // Ann's own hero 11 (kind 101) from her roster; 5503's hero 95 (kind 105) from its brief.
  EXPECT_NE(last.find(kLayout + "Template_SharePawnSelf(Clone)/PawnPreview/Window/Title \"奧德里克\""),
            std::string::npos)
      << last;
  EXPECT_NE(last.find(kLayout + "Template_SharePawn(Clone)/PawnPreview/Window/Title \"艾洛溫\""), std::string::npos)
      << last;
  // The list reads in send time: the shares that waited for their briefs sit among the
  // lines by when they were sent, 5504's ahead of Ann's own later share that showed at once.
  const std::string first = team + "\"3,190\"", second = team + "\"1,335\"";
  EXPECT_TRUE(InOrder(last, {first.c_str(), "Template_SharePawnSelf(Clone)/PawnPreview", second.c_str(),
                             "Template_SharePawn(Clone)/PawnPreview", "好強的隊伍"}))
      << last;
}

}  // namespace chat_share_screen_tests
