// A new account's first login against the scripted server (data/transcripts/intro.txt):
// the login hands it to the intro, whose first story panel, its caption and the skip
// button are drawn against their golden; the skip, confirmed, opens character creation
// (saved at step 1, sub-step 1), and the accepted character loads the castle hub (saved
// at step 1, sub-step 2).

#include <gtest/gtest.h>

#include <string>

#include "ClientRunSupport.h"

namespace intro_screen_tests {

const std::string kIntro = GAME_SOURCE_DIR "/data/transcripts/intro.txt";
const std::string kCanvas = "Intro/Canvas";

TEST(IntroScreenTest, ANewAccountSkipsTheIntroMakesItsCharacterAndReachesTheCastle) {
  TempFolder folder("intro-picture");
  const std::string picture = folder / "intro.png";
  const std::string create = kCanvas + "/CharacterCreate/Window";
  const ClientRun run = RunClient(
      "--await-network --random-seed 3 --size 640x360 --log-level info --frames 1500 " + kLoginTap + "--screenshot '" +
          picture + "' --when-settled " + kCanvas + "/Panels/Panel1 --tap 400:" + kCanvas +
          "/ButtonSkip --tap '400:" + kCanvas + "/PopupBox(Clone)/Window/ButtonLayout/ButtonOK' --tap 400:" + create +
          "/Portraits/Left --type '400:" + create + "/NickName=Ann' --tap 400:" + create + "/ButtonSubmit",
      ScriptedServerCommand(kIntro));
  ASSERT_EQ(run.exitCode, 0) << Failure(run);
  EXPECT_NE(run.out.find("the transcript is done"), std::string::npos) << Failure(run);
  EXPECT_TRUE(
      InOrder(run.out, {": await PlayerUpdateGuideStep guideStep=1 subGuideStep=1\n", ": await CharacterCreate\n",
                        ": await PlayerUpdateGuideStep guideStep=1 subGuideStep=2\n"}))
      << Failure(run);
  EXPECT_NE(run.log.find("castle session: from Login to Nothing"), std::string::npos) << run.log;
  EXPECT_EQ(run.log.find("is missing"), std::string::npos) << "every sprite, texture and font is there: " << run.log;
  ExpectPictureMatchesGolden(picture, "intro");
}

}  // namespace intro_screen_tests
