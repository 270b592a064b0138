// The Legion barracks drawn by the client against the scripted server's Legion season
// (data/transcripts/legion.txt), opened over the castle's mode selection as the Legion
// map's team button opens it (the developer dialog "legion-barracks"). Its first state
// matches its golden and closing it unedited sends nothing; a refused hero of a kind the
// team holds, a hero rested and one sent out are sent once, when it closes
// (legion-barracks.txt).

#include <gtest/gtest.h>

#include <string>

#include "ClientRunSupport.h"

namespace legion_barracks_screen_tests {

const std::string kLegion = GAME_SOURCE_DIR "/data/transcripts/legion.txt";
const std::string kBarracks = "Canvas/LegionBarracks/Window/";
// The castle, its mode selection (which asks for the schedule), then the barracks.
const std::string kToTheBarracks =
    "--tap 400:Canvas/SystemTray/ButtonLayout/ButtonAdventure --show-dialog 600:legion-barracks ";

#ifdef GAME_DEVELOPER_BUILD
TEST(LegionBarracksScreenTest, TheFirstStateMatchesItsGoldenAndAnUneditedCloseSendsNothing) {
  TempFolder folder("legion-barracks-picture");
  const std::string picture = folder / "barracks.png";
  const ClientRun run = RunClient("--frames 1000 --await-network --random-seed 3 --battle-seed 7 --size 640x360 " +
                                      kLoginTap + kToTheBarracks + "--screenshot '" + picture + "' --when-settled " +
                                      kBarracks + "Content/Grid/Pawn6 --tap 900:" + kBarracks + "ButtonClose",
                                  ScriptedServerCommand(kLegion));
  ASSERT_EQ(run.exitCode, 0) << Failure(run);
  EXPECT_NE(run.log.find("opening UISystemLegionBarracks"), std::string::npos) << run.log;
  EXPECT_NE(run.log.find("unloading scene LegionBarracks"), std::string::npos) << run.log;
  EXPECT_EQ(run.log.find("is missing"), std::string::npos) << "every sprite, texture and font is there: " << run.log;
  EXPECT_EQ(run.out.find("LegionActiveTeamSync"), std::string::npos) << run.out;
  ExpectPictureMatchesGolden(picture, "legion_barracks");
}

TEST(LegionBarracksScreenTest, ARefusedHeroChangesNothingAndTheEditedTeamIsSentOnceOnClose) {
  // A drag's two paths in one argument, quoted for the shell.
  const auto drag = [](const std::string& at, const std::string& from, const std::string& to) {
    return "--drag '" + at + ":" + kBarracks + from + ">" + kBarracks + to + "' ";
  };
  const ClientRun run = RunClient(
      "--frames 1300 --await-network --random-seed 3 --battle-seed 7 --dump-screens " + kLoginTap + kToTheBarracks +
          // Hero 23 onto hero 11's slot: the same kind, refused.
          drag("700", "Content/Grid/Pawn6", "TeamSection/Layout/Slot0") +
          "--tap '780:PopupBox(Clone)/Window/ButtonLayout/ButtonOK' " +
          // Hero 11 rested, then hero 23 in its place.
          drag("900", "TeamSection/Layout/Slot0", "Content/Grid/Pawn3") +
          drag("1000", "Content/Grid/Pawn6", "TeamSection/Layout/Slot0") + "--tap 1100:" + kBarracks + "ButtonClose",
      ScriptedServerCommand(
          std::vector<std::string>{kLegion, GAME_SOURCE_DIR "/data/transcripts/legion-barracks.txt"}));
  ASSERT_EQ(run.exitCode, 0) << Failure(run);
  EXPECT_NE(run.out.find("同一隊伍中不能有兩名相同的英雄。"), std::string::npos) << run.out;
  EXPECT_NE(run.out.find("the transcript is done"), std::string::npos) << run.out;
  EXPECT_EQ(run.out.find("left unanswered: LegionActiveTeamSync"), std::string::npos) << "sent once: " << run.out;
}
#endif

}  // namespace legion_barracks_screen_tests
