// The Legion hero page and skill picker drawn by the client against the scripted Legion
// season (data/transcripts/legion.txt, then legion-pawn.txt: hero 14 with both passive
// places open). The page opens from a hero tap in the Legion barracks, reached from the
// mode selection through the entrance and the season's map; its skill panel opens the
// picker. The first states of both
// match their goldens; an ultra changed in its slot goes out once when the picker
// closes, and the page's skill panel shows it.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ClientRunSupport.h"

#ifdef GAME_DEVELOPER_BUILD

namespace legion_pawn_screen_tests {

const std::vector<std::string> kTranscripts = {GAME_SOURCE_DIR "/data/transcripts/legion.txt",
                                               GAME_SOURCE_DIR "/data/transcripts/legion-pawn.txt"};
const std::string kPage = "Canvas/LegionPawn";
const std::string kPicker = "Canvas/LegionChangeSkill";
// The adventure tab's mode selection, the Legion entrance, the season's map, its team
// button, and hero 14 tapped in the barracks (the team's fourth, so the list's fourth).
const std::string kToThePage =
    "--tap 900:Canvas/SystemTray/ButtonLayout/ButtonAdventure "
    "--tap 1000:Canvas/ModeSelection/Scroll/Viewport/WorldRoot/ButtonLegion/Button "
    "--tap 1100:Canvas/LegionEntrance/BattleButton --tap 1200:Canvas/LegionMain/BottomPanel/TeamButton "
    "--tap 1300:Canvas/LegionBarracks/Window/Content/Grid/Pawn3 ";
const std::string kToTheUltra = "--tap 1380:" + kPage + "/Window/SubSection/Tab/Tab1 --tap 1410:" + kPage +
                                "/Window/SubSection/Skill/Group/Ultra/ButtonChange ";

ClientRun RunLegionPawn(const std::string& options) {
  return RunClient("--await-network --random-seed 3 --size 640x360 " + kLoginTap + kToThePage + options,
                   ScriptedServerCommand(kTranscripts));
}

TEST(LegionPawnScreenTest, TheHeroPageFirstStateMatchesItsGolden) {
  TempFolder folder("legion-pawn-picture");
  const std::string picture = folder / "legion_pawn.png";
  const ClientRun run = RunLegionPawn("--frames 1600 --screenshot '" + picture + "' --when-settled " + kPage);
  ASSERT_EQ(run.exitCode, 0) << Failure(run);
  EXPECT_EQ(run.log.find("is missing"), std::string::npos) << "every sprite and texture is there: " << run.log;
  ExpectPictureMatchesGolden(picture, "legion_pawn");
}

TEST(LegionPawnScreenTest, TheUltraPickerFirstStateMatchesItsGolden) {
  TempFolder folder("legion-change-skill-picture");
  const std::string picture = folder / "legion_change_skill.png";
  const ClientRun run =
      RunLegionPawn(kToTheUltra + "--frames 1700 --screenshot '" + picture + "' --when-settled " + kPicker + "/Window");
  ASSERT_EQ(run.exitCode, 0) << Failure(run);
  EXPECT_EQ(run.log.find("is missing"), std::string::npos) << run.log;
  ExpectPictureMatchesGolden(picture, "legion_change_skill");
}

TEST(LegionPawnScreenTest, AnUltraChangedInItsSlotGoesOutOnceWhenThePickerCloses) {
  // The list's first entry is ultra 5123, of rarity 4; the transcript awaits its 2231.
  const ClientRun run = RunLegionPawn(kToTheUltra + "--tap '1450:" + kPicker +
                                      "/Window/Lists/LearnedList/Layout/Template(Clone)' --tap 1480:" + kPicker +
                                      "/Window/New/ButtonEquip --tap 1520:" + kPicker +
                                      "/Window/ButtonClose --frames 1600 --dump-screens");
  ASSERT_EQ(run.exitCode, 0) << Failure(run);
  EXPECT_NE(run.out.find(": await LegionPawnSkillSync pawn=14 ultra=5123"), std::string::npos) << run.out;
  EXPECT_NE(run.out.find("the transcript is done"), std::string::npos) << run.out;
  const auto dumps = Dumps(run.out);
  ASSERT_FALSE(dumps.empty());
  const std::string& last = dumps.rbegin()->second;
  EXPECT_NE(last.find("top LegionPawn (UISystemLegionPawn)"), std::string::npos) << last;
  EXPECT_NE(last.find("text Window/SubSection/Skill/Group/Ultra/Name \"餘燼重擊 IV\""), std::string::npos)
      << "the page shows the new ultra: " << last;
}

}  // namespace legion_pawn_screen_tests

#endif  // GAME_DEVELOPER_BUILD
