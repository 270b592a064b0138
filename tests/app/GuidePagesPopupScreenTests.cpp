// The guide pages popup drawn by the client against the scripted server after login.txt,
// opened by its developer dialog on Battle Basics: the first page typed out in full beside
// its picture from the traditional Chinese picture bundle, the page label 1/2, the close
// button and no previous-page button on the first page.

#include <gtest/gtest.h>

#include <string>

#include "ClientRunSupport.h"

namespace guide_pages_popup_screen_tests {

const std::string kTranscripts = GAME_SOURCE_DIR "/data/transcripts/";

#ifdef GAME_DEVELOPER_BUILD

TEST(GuidePagesPopupScreenTest, TheFirstPageShowsItsPictureAndMatchesItsGolden) {
  TempFolder folder("guide-pages-picture");
  const std::string picture = folder / "guide_pages_popup.png";
  const ClientRun run = RunClient("--await-network --random-seed 3 --battle-seed 7 --size 640x360 " + kLoginTap +
                                      "--frames 1300 --dump-screens --show-dialog 900:guide-1001 --screenshot '" +
                                      picture + "' --at-frame 1200",
                                  ScriptedServerCommand({kTranscripts + "login.txt"}));
  ASSERT_EQ(run.exitCode, 0) << Failure(run);
  EXPECT_EQ(run.log.find("no bundle"), std::string::npos) << "the page's picture is there: " << run.log;
  EXPECT_EQ(run.log.find("UISystemGuide:"), std::string::npos) << run.log;
  const std::string last = Dumps(run.out).rbegin()->second;
  EXPECT_NE(last.find("Window/PageLabel \"1/2\""), std::string::npos) << last;
  EXPECT_EQ(last.find("ButtonPrev"), std::string::npos) << last;
  EXPECT_NE(last.find("Window/ButtonClose"), std::string::npos) << last;
  ExpectPictureMatchesGolden(picture, "guide_pages_popup");
}

#endif  // GAME_DEVELOPER_BUILD

// The campaign's guide button opens the campaign's help guide over the campaign screen:
// its title, its first page typed out, the close button and no previous-page button.
TEST(GuidePagesPopupScreenTest, TheCampaignsGuideButtonOpensItsGuideAndMatchesItsGolden) {
  TempFolder folder("campaign-guide-picture");
  const std::string picture = folder / "campaign_guide.png";
  const ClientRun run = RunClient("--await-network --random-seed 3 --size 640x360 " + kLoginTap +
                                      "--frames 1500 --dump-screens --tap 900:Canvas/Castle/MinorSystems/LowerCanvas/"
                                      "ChapterRoot --tap 1100:Canvas/Campaign/ButtonGuide --screenshot '" +
                                      picture + "' --at-frame 1400",
                                  ScriptedServerCommand({kTranscripts + "login.txt"}));
  ASSERT_EQ(run.exitCode, 0) << Failure(run);
  EXPECT_EQ(run.log.find("UISystemGuide:"), std::string::npos) << run.log;
  const std::string last = Dumps(run.out).rbegin()->second;
  EXPECT_NE(last.find("Window/Header/Title \"戰役\""), std::string::npos) << last;
  EXPECT_NE(last.find("Window/PageLabel \"1/2\""), std::string::npos) << last;
  EXPECT_EQ(last.find("ButtonPrev"), std::string::npos) << last;
  ExpectPictureMatchesGolden(picture, "campaign_guide");
}

}  // namespace guide_pages_popup_screen_tests
