// The Legion barracks drawn by the client against the scripted server's Legion season
// (data/transcripts/legion.txt), reached as a player reaches it: the adventure tab's mode
// selection, its Legion button, the entrance's battle button, then the season map's team
// button. Its first state matches its golden and closing it unedited sends nothing; a
// refused hero of a kind the team holds, a hero rested and one sent out are sent once,
// when it closes (legion-barracks.txt).

#include <gtest/gtest.h>

#include <string>

#include "ClientRunSupport.h"

namespace legion_barracks_screen_tests {

const std::string kLegion = GAME_SOURCE_DIR "/data/transcripts/legion.txt";
const std::string kBarracks = "Canvas/LegionBarracks/Window/";
// The castle's mode selection (which asks for the schedule), the entrance, the map, then
// the barracks.
const std::string kToTheBarracks =
    "--tap 900:Canvas/SystemTray/ButtonLayout/ButtonAdventure "
    "--tap 1000:Canvas/ModeSelection/Scroll/Viewport/WorldRoot/ButtonLegion/Button "
    "--tap 1100:Canvas/LegionEntrance/BattleButton --tap 1200:Canvas/LegionMain/BottomPanel/TeamButton ";

TEST(LegionBarracksScreenTest, TheFirstStateMatchesItsGoldenAndAnUneditedCloseSendsNothing) {
  TempFolder folder("legion-barracks-picture");
  const std::string picture = folder / "barracks.png";
  const ClientRun run = RunClient("--frames 1600 --await-network --random-seed 3 --battle-seed 7 --size 640x360 " +
                                      kLoginTap + kToTheBarracks + "--screenshot '" + picture + "' --when-settled " +
                                      kBarracks + "Content/Grid/Pawn6 --tap 1500:" + kBarracks + "ButtonClose",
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
      "--frames 1900 --await-network --random-seed 3 --battle-seed 7 --dump-screens " + kLoginTap + kToTheBarracks +
          // Hero 23 onto hero 11's slot: the same kind, refused.
          drag("1300", "Content/Grid/Pawn6", "TeamSection/Layout/Slot0") +
          "--tap '1380:PopupBox(Clone)/Window/ButtonLayout/ButtonOK' " +
          // Hero 11 rested, then hero 23 in its place.
          drag("1500", "TeamSection/Layout/Slot0", "Content/Grid/Pawn3") +
          drag("1600", "Content/Grid/Pawn6", "TeamSection/Layout/Slot0") + "--tap 1700:" + kBarracks + "ButtonClose",
      ScriptedServerCommand(
          std::vector<std::string>{kLegion, GAME_SOURCE_DIR "/data/transcripts/legion-barracks.txt"}));
  ASSERT_EQ(run.exitCode, 0) << Failure(run);
  EXPECT_NE(run.out.find("同一隊伍中不能有兩名相同的英雄。"), std::string::npos) << run.out;
  EXPECT_NE(run.out.find("the transcript is done"), std::string::npos) << run.out;
  EXPECT_EQ(run.out.find("left unanswered: LegionActiveTeamSync"), std::string::npos) << "sent once: " << run.out;
}

}  // namespace legion_barracks_screen_tests
