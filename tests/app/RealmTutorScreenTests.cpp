// The Realm run's revive spring window and camp tutor drawn by the client against the
// scripted server over the sample run of data/transcripts/realm.txt. The tutor is reached
// as a player reaches it: the zone cleared (its camp open with a tutor of the ultra 21101,
// which suits base class 1 only), a portal's edge pointer taps the party north, the camp's
// pointer walks it into the camp, whose marker opens its options and the tutor option
// opens the tutor. One hero has fallen and one already knows the skill, so the first
// state shows all three marks. A lesson is then learned: the request goes out and the
// server's updates and reply refresh the window. The revive window is opened by the
// developer option over the live map (the sample run reaches no revive zone), with two
// heroes fallen. First states are compared with their goldens.

#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "ClientRunSupport.h"

namespace realm_tutor_screen_tests {

#ifdef GAME_DEVELOPER_BUILD
bool Replace(std::string& text, const std::string& from, const std::string& to) {
  const size_t at = text.find(from);
  if (at == std::string::npos) return false;
  text.replace(at, from.size(), to);
  return true;
}

// Hero 903 fallen, as the server's hero list says it with the death bit set.
bool Fell(std::string& transcript, const std::string& id) {
  const size_t hero = transcript.find("{mInstance={mID=" + id);
  const size_t flags = hero == std::string::npos ? hero : transcript.find("mFlags=1", hero);
  if (flags == std::string::npos) return false;
  transcript.replace(flags, 8, "mFlags=3");
  return true;
}

// The sample run with zone 101 cleared and its camp's tutor teaching 21101; hero 903
// fallen, hero 902 holding 21101 already; then, after the lesson's request, the new skill
// on hero 901, the zone's lesson count and the reply.
std::string TutorTranscript() {
  std::string transcript = golden::ReadFile(GAME_SOURCE_DIR "/data/transcripts/realm.txt");
  bool found = Replace(transcript, "{mZone=101 mZoneLevel=1}",
                       "{mZone=101 mZoneLevel=1 mFacilityUnlocked=1 mTutorSkillKind=21101}");
  found = Replace(transcript, "mCurrentZoneProgress=0", "mCurrentZoneProgress=3") && found;
  found = Fell(transcript, "903") && found;
  found =
      Replace(
          transcript, "{mInstance={mID=952 mKind=50111 mLevel=1}}",
          "{mInstance={mID=952 mKind=50111 mLevel=1}}, {mInstance={mID=953 mKind=21101 mLevel=1} mEquipPawn=902}") &&
      found;
  const size_t encounters = transcript.find("RealmEncounterInstanceLoad records=");
  if (encounters == std::string::npos) return std::string();
  for (size_t at = transcript.find(" mWorth=", encounters);
       at != std::string::npos && at < transcript.find('\n', encounters); at = transcript.find(" mWorth=", at + 17))
    transcript.insert(at, " mState=1");
  const size_t battle = transcript.find("await RealmBattleStart");
  if (battle == std::string::npos) return std::string();
  transcript.erase(battle);
  // RealmGearAdd: the skill 21101 (id 954, level 1) on hero 901 at place 0; the run pays
  // the lesson (240 - 200).
  transcript +=
      "await RealmSkillLearn\n"
      "raw RealmGearAdd "
      "ba0300006d5200000000000000000100000000000000000000000000000000000000000000000000"
      "000000000000000000000000000000000000000000000000000000008503000000000000\n"
      "RealmZoneInstanceUpdate mZone=101 mZoneLevel=1 mFacilityUnlocked=1 mTutorSkillKind=21101 mTutorUse=1\n"
      "RealmSaveStateUpdate mLevel=3 mExperience=40 mPreviousZone=0 mCurrentZone=101 mCurrentZoneRequirement=3 "
      "mCurrentZoneProgress=3 mPlayerSpecificSeed=1 mLocation=[27, 19] mTotalCurrency=380 mCurrency=40 mCredit=20\n"
      "raw RealmSkillLearn -\n";
  return found ? transcript : std::string();
}

TEST(RealmTutorScreenTest, TheTutorFromTheCampsOptionMatchesItsGoldenAndALessonRefreshesIt) {
  TempFolder folder("realm-tutor-picture");
  const std::string transcript = TutorTranscript();
  ASSERT_FALSE(transcript.empty()) << "the realm transcript's zone, hero, gear or encounter lines moved";
  std::ofstream(folder / "transcript.txt") << transcript;
  const std::string picture = folder / "tutor.png";
  const ClientRun run =
      RunClient("--await-network --random-seed 3 --battle-seed 7 --frames 2601 --size 640x360 " + kLoginTap +
                    "--show-dialog 40:realm --tap '1090:MapUI/RealmMarkers/Pointer/PortalTemplate(Clone)' "
                    "--tap '1390:MapUI/RealmMarkers/Pointer/FacilityTemplate(Clone)' "
                    "--tap '1990:MapUI/RealmMarkers/FacilityTemplate(Clone)/Button' "
                    "--tap '1991:MapUI/RealmMarkers/FacilityTemplate(Clone)/Options/Layout/Slot1/ButtonTutor' "
                    "--tap '2300:MapUI/RealmTutor/Window/Skill/ButtonLearn' --dump-screens "
                    "--screenshot '" +
                    picture + "' --when-settled MapUI/RealmTutor",
                ScriptedServerCommand(folder / "transcript.txt"));
  ASSERT_EQ(run.exitCode, 0) << Failure(run);
  EXPECT_EQ(run.log.find("is missing"), std::string::npos) << "every sprite, texture and font is there: " << run.log;
  EXPECT_EQ(run.log.find("[error]"), std::string::npos) << run.log;
  EXPECT_NE(run.log.find("opening UISystemRealmTutor"), std::string::npos) << run.log;
  ExpectPictureMatchesGolden(picture, "realm_tutor_first_state");
  // After the lesson's reply (Traditional Chinese): two lessons left, and hero 901, the one
  // picked, knows the skill now, so the learn button is off.
  const auto dumps = Dumps(run.out);
  ASSERT_FALSE(dumps.empty());
  const std::string& last = dumps.rbegin()->second;
  EXPECT_NE(last.find("本區域剩餘課程：2"), std::string::npos) << last;
  EXPECT_NE(last.find("button Window/Skill/ButtonLearn \"學習\" not interactable"), std::string::npos) << last;
}

TEST(RealmTutorScreenTest, TheReviveWindowOverTheLiveMapMatchesItsGolden) {
  TempFolder folder("realm-revive-picture");
  std::string transcript = golden::ReadFile(GAME_SOURCE_DIR "/data/transcripts/realm.txt");
  ASSERT_TRUE(Fell(transcript, "902") && Fell(transcript, "904")) << "the realm transcript's hero list moved";
  std::ofstream(folder / "transcript.txt") << transcript;
  const std::string picture = folder / "revive.png";
  const ClientRun run =
      RunClient("--await-network --random-seed 3 --battle-seed 7 --frames 801 --size 640x360 " + kLoginTap +
                    "--show-dialog 40:realm --show-dialog 500:realm-revive-ally --screenshot '" + picture +
                    "' --when-settled MapUI/RealmReviveAlly",
                ScriptedServerCommand(folder / "transcript.txt"));
  ASSERT_EQ(run.exitCode, 0) << Failure(run);
  EXPECT_EQ(run.log.find("is missing"), std::string::npos) << "every sprite, texture and font is there: " << run.log;
  EXPECT_EQ(run.log.find("[error]"), std::string::npos) << run.log;
  ExpectPictureMatchesGolden(picture, "realm_revive_ally_first_state");
}
#endif

}  // namespace realm_tutor_screen_tests
