// The run barracks and the brigade assembler drawn by the client against the scripted
// server's Realm run (data/transcripts/realm.txt), reached as a player reaches them: the
// barracks from the map's main menu over the live map, and opened by the mode itself
// when the party has no living hero, refusing to close; the assembler from the
// entrance's participate button when no run of the season is saved, with picks, a
// refused second hero of a kind and the starter marks.

#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

#include "ClientRunSupport.h"
#include "net/ServerConfiguration.h"
#include "support/ConfigurationBody.h"
#include "support/HexText.h"

namespace realm_barracks_screen_tests {

const std::string kMainMenuBarracks = "MapUI/MainMenu/SystemButtonLayout/AreaBarracks/ButtonBarracks";
const std::string kBarracks = "MapUI/RealmBarracks/Window/";
const std::string kToTheEntrance =
    "--tap 900:Canvas/SystemTray/ButtonLayout/ButtonAdventure "
    "--show-dialog 1000:realm-entrance "
    "--tap 1200:Canvas/RealmEntrance/ButtonLayout/ButtonParticipate ";
const std::string kAssembler = "Canvas/RealmBrigadeAssembler/Window/";

bool Replace(std::string& text, const std::string& from, const std::string& to) {
  const size_t at = text.find(from);
  if (at == std::string::npos) return false;
  text.replace(at, from.size(), to);
  return true;
}

// The run's party all fallen, with a fifth recruited hero resting outside the party.
std::string FallenPartyTranscript() {
  std::string transcript = golden::ReadFile(GAME_SOURCE_DIR "/data/transcripts/realm.txt");
  bool found = true;
  for (int order = 0; order < 4; ++order)
    found = Replace(transcript, "mPartyOrder=" + std::to_string(order) + " mFlags=1}",
                    "mPartyOrder=" + std::to_string(order) + " mFlags=3}") &&
            found;
  found = Replace(transcript, "mPartyOrder=3 mFlags=3}]",
                  "mPartyOrder=3 mFlags=3}, {mInstance={mID=905 mKind=102 mRarity=3 mLevel=12} mRecruitZone=101 "
                  "mRecruitZoneLevel=1 mPartyOrder=-1 mFlags=1}]") &&
          found;
  return found ? transcript : std::string();
}

// No run of the season saved, three more owned heroes (one a second hero of kind 101),
// and a brigade of four with three starters in the server's Realm rules.
std::string AssemblerTranscript() {
  std::string transcript = golden::ReadFile(GAME_SOURCE_DIR "/data/transcripts/realm.txt");
  if (!Replace(transcript, "RealmSaveStateUpdate mLevel=3 ", "RealmSaveStateUpdate mLevel=0 ")) return {};
  if (!Replace(transcript, "{mID=13 mKind=107 mRarity=4 mLevel=20}]",
               "{mID=13 mKind=107 mRarity=4 mLevel=20}, {mID=14 mKind=101 mRarity=2 mLevel=9}, "
               "{mID=15 mKind=102 mRarity=3 mLevel=14}, {mID=16 mKind=103 mRarity=3 mLevel=11}]"))
    return {};
  const std::string line = "raw ServerConfigurationLoad ";
  const size_t start = transcript.find(line);
  if (start == std::string::npos) return {};
  const size_t hexStart = start + line.size();
  const size_t hexEnd = transcript.find('\n', hexStart);
  const std::string hex = transcript.substr(hexStart, hexEnd - hexStart);
  std::vector<uint8_t> body;
  for (size_t i = 0; i + 1 < hex.size(); i += 2)
    body.push_back(static_cast<uint8_t>(std::stoi(hex.substr(i, 2), nullptr, 16)));
  const size_t at = test_support::ConfigurationOffset(
      body, [](const ServerConfiguration& c) { return c.mRealmModule.mMaxBrigadeSize == 1; });
  if (at + 4 > body.size()) return {};
  body[at] = 4;  // mMaxBrigadeSize, little-endian 16-bit
  body[at + 1] = 0;
  body[at + 2] = 3;  // mInitialPawnCount
  body[at + 3] = 0;
  transcript.replace(hexStart, hexEnd - hexStart, test_support::Hex(body));
  return transcript;
}

#ifdef GAME_DEVELOPER_BUILD
TEST(RealmBarracksScreenTest, TheBarracksFromTheMainMenuFirstStateMatchesItsGolden) {
  TempFolder folder("realm-barracks-picture");
  const std::string picture = folder / "barracks.png";
  const ClientRun run = RunClient(
      "--frames 1200 --await-network " + kLoginTap +
          "--show-dialog 40:realm --random-seed 3 --battle-seed 7 --size 640x360 --tap 500:" + kMainMenuBarracks +
          " --screenshot '" + picture + "' --when-settled " + kBarracks + "Content/Grid/Pawn3",
      ScriptedServerCommand(GAME_SOURCE_DIR "/data/transcripts/realm.txt"));
  ASSERT_EQ(run.exitCode, 0) << Failure(run);
  EXPECT_NE(run.log.find("opening UISystemRealmBarracks"), std::string::npos) << run.log;
  EXPECT_EQ(run.log.find("is missing"), std::string::npos) << "every sprite, texture and font is there: " << run.log;
  ExpectPictureMatchesGolden(picture, "realm_barracks_first_state");
}

// The mode's own party check opens the barracks over a fallen party; its close button
// shows the refusal and the barracks stays, and nothing is sent about the party.
TEST(RealmBarracksScreenTest, AFallenPartyOpensTheBarracksByItselfAndItRefusesToClose) {
  TempFolder folder("realm-barracks-fallen");
  const std::string transcript = FallenPartyTranscript();
  ASSERT_FALSE(transcript.empty()) << "the Realm transcript's run lines moved";
  std::ofstream(folder / "transcript.txt") << transcript;
  const ClientRun run =
      RunClient("--frames 900 --await-network " + kLoginTap +
                    "--show-dialog 40:realm --random-seed 3 --battle-seed 7 --dump-screens --tap 700:" + kBarracks +
                    "ButtonClose",
                ScriptedServerCommand(folder / "transcript.txt"));
  ASSERT_EQ(run.exitCode, 0) << Failure(run);
  const auto dumps = Dumps(run.out);
  ASSERT_FALSE(dumps.empty()) << Failure(run);
  const std::string& last = dumps.rbegin()->second;
  EXPECT_NE(last.find("RealmBarracks (UISystemRealmBarracks)"), std::string::npos) << last;
  EXPECT_NE(last.find("top PopupBox"), std::string::npos) << last;
  EXPECT_NE(last.find("離開前，隊伍中至少需要一名存活的英雄。"), std::string::npos) << last;
  EXPECT_EQ(run.log.find("RealmPartyUpdate"), std::string::npos) << run.log;
}

TEST(RealmBarracksScreenTest, TheAssemblerFromTheEntranceFirstStateMatchesItsGolden) {
  TempFolder folder("realm-assembler-picture");
  const std::string transcript = AssemblerTranscript();
  ASSERT_FALSE(transcript.empty()) << "the Realm transcript's account, run or configuration lines moved";
  std::ofstream(folder / "transcript.txt") << transcript;
  const std::string picture = folder / "assembler.png";
  const ClientRun run = RunClient("--await-network --random-seed 3 --frames 1800 --size 640x360 --dump-screens " +
                                      kLoginTap + kToTheEntrance + "--screenshot '" + picture + "' --when-settled " +
                                      kAssembler + "Content/PawnListing/Grid/Pawn5",
                                  ScriptedServerCommand(folder / "transcript.txt"));
  ASSERT_EQ(run.exitCode, 0) << Failure(run);
  EXPECT_NE(run.log.find("opening UISystemRealmBrigadeAssembler"), std::string::npos) << run.log;
  EXPECT_EQ(run.log.find("is missing"), std::string::npos) << "every sprite, texture and font is there: " << run.log;
  ExpectPictureMatchesGolden(picture, "realm_brigade_assembler_first_state");
}
#endif

}  // namespace realm_barracks_screen_tests
