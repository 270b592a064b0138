// The Xarena's defence setting and battle order drawn by the client against the scripted
// server: xarena.txt to the Xarena's entrance, then xarena-defense.txt (the two changed
// teams and the powers saved, the order asked and confirmed, nothing after Return). The
// setting's and the order's first states against their goldens, taken once settled, and
// the whole round of edits held to what the server expects.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ClientRunSupport.h"

namespace xarena_defense_screen_tests {

const std::string kSetting = "Canvas/Xarena/DefenseSetting/";
const std::string kOrder = "Canvas/Xarena/Prepare/Window/";

// From the castle: the adventure tab, the mode selection's Xarena, the entrance's Defence.
const std::string kToDefense =
    "--tap 990:Canvas/SystemTray/ButtonLayout/ButtonAdventure "
    "--tap 1090:Canvas/ModeSelection/Scroll/Viewport/WorldRoot/ButtonXarena/Button "
    "--tap 1300:Canvas/Xarena/Entrance/ButtonDefense ";

std::string Server() {
  return ScriptedServerCommand(std::vector<std::string>{GAME_SOURCE_DIR "/data/transcripts/xarena.txt",
                                                        GAME_SOURCE_DIR "/data/transcripts/xarena-defense.txt"});
}

void ExpectPanelMatches(const std::string& taps, const std::string& settled, const std::string& golden) {
  TempFolder folder(golden);
  const std::string picture = folder / "panel.png";
  const ClientRun run =
      RunClient("--await-network --random-seed 3 --battle-seed 7 --size 640x360 --frames 1700 " + kLoginTap +
                    kToDefense + taps + "--screenshot '" + picture + "' --when-settled " + settled,
                Server());
  ASSERT_EQ(run.exitCode, 0) << Failure(run);
  EXPECT_EQ(run.log.find("is missing"), std::string::npos) << "every sprite, texture and font is there: " << run.log;
  ExpectPictureMatchesGolden(picture, golden);
}

TEST(XarenaDefenseScreenTest, DefenceSettingFirstStateMatchesItsGolden) {
  ExpectPanelMatches("", kSetting + "Content/Scroll/Viewport/Content/Pawn19", "xarena_defense_setting");
}

TEST(XarenaDefenseScreenTest, BattleOrderFirstStateMatchesItsGolden) {
  ExpectPanelMatches("--tap 1400:" + kSetting + "ButtonTeam ", kOrder + "ButtonOK", "xarena_prepare");
}

// Hero 11 off team 1, hero 12 off team 2 and into team 1, hero 19 dragged onto team 1's
// third slot: Save sends teams 201 and 202 (not 203) and the three powers (the server
// checks each field). The order then puts team 202 first, which the server confirms and
// the setting shows; hero 20 taken off it and Return puts it back, sending nothing.
TEST(XarenaDefenseScreenTest, SaveSendsTheChangedTeamsTheOrderIsConfirmedAndReturnSendsNothing) {
  const std::string slot = kSetting + "TeamSection/Layout/Slot";
  const ClientRun run = RunClient(
      "--await-network --random-seed 3 --battle-seed 7 --size 640x360 --frames 2500 --dump-screens " + kLoginTap +
          kToDefense + "--tap 1400:" + slot + "4/Collider --tap 1420:" + kSetting +
          "TeamSection/ButtonLayout/ButtonTeam2 --tap 1440:" + slot + "4/Collider --tap 1460:" + kSetting +
          "TeamSection/ButtonLayout/ButtonTeam1 --tap 1480:" + kSetting + "Content/Scroll/Viewport/Content/Pawn12 " +
          "--drag '1500:" + slot + "1/Collider>" + slot + "3/Collider' --tap 1600:" + kSetting + "ButtonSave " +
          "--tap 1700:Canvas/Xarena/Entrance/ButtonDefense --tap 1800:" + kSetting + "ButtonTeam --tap 1900:" + kOrder +
          "Teams/Team1/Move/Down --tap 2000:" + kOrder + "ButtonOK --tap 2100:" + slot +
          "1/Collider --tap 2200:" + kSetting + "ButtonReturn --tap 2300:Canvas/Xarena/Entrance/ButtonDefense",
      Server());
  ASSERT_EQ(run.exitCode, 0) << Failure(run);
  EXPECT_NE(run.out.find("the transcript is done"), std::string::npos) << Failure(run);
  const size_t confirmed = run.out.find("XarenaDefenseTeamShuffle defOrAtt=0 team1=202 team2=201 team3=203\n",
                                        run.out.find("await XarenaDefenseTeamShuffle"));
  ASSERT_NE(confirmed, std::string::npos) << Failure(run);
  for (const char* sent : {"TeamUpdatePawn", "XarenaDefenseTeamSave", "XarenaDefenseTeamShuffle"})
    EXPECT_EQ(run.out.find(std::string("left unanswered: ") + sent, confirmed), std::string::npos)
        << sent << " after the confirmation: " << Failure(run);
  // The shown team's power: team 1 as loaded, with hero 12 for 11; team 202 first once
  // confirmed, without hero 20, and with it again after Return.
  const std::string rating = "text DefenseSetting/TeamSection/RatingBg/Rating ";
  EXPECT_TRUE(InOrder(run.out, {"-- frame 1300", (rating + "\"1,961\"").c_str(), (rating + "\"1,823\"").c_str(),
                                "-- frame 2000", (rating + "\"1,330\"").c_str(), (rating + "\"853\"").c_str(),
                                "-- frame 2300", (rating + "\"1,330\"").c_str()}));
}

}  // namespace xarena_defense_screen_tests
