// The Realm season leaderboard drawn by the client against the scripted server: the
// Realm login of realm.txt, then at the castle hub the leaderboard opened by the
// developer dialog; the server answers its query with the player's standing and a top
// ten of six players, and the briefs of the five others. Its first state against its
// golden.

#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

#include "ClientRunSupport.h"

namespace realm_leaderboard_screen_tests {

#ifdef GAME_DEVELOPER_BUILD
struct Ranked {
  int32_t player;
  int32_t score;
  const char* nickname;  // empty: the player's own
  int16_t level;
  int32_t avatar;
};
constexpr Ranked kTopTen[] = {
    {5200, 1820, "Bo", 41, 104}, {5100, 960, "Cyra <b>", 37, 107}, {4711, 150, "", 30, 101},
    {5300, 120, "Dax", 28, 103}, {5400, 80, "Eln", 22, 105},       {5500, 40, "Fay", 19, 102},
};

std::string Hex(uint64_t value, int bytes) {
  static const char* digits = "0123456789abcdef";
  std::string out;
  for (int i = 0; i < bytes; ++i, value >>= 8) {
    out += digits[(value >> 4) & 0xf];
    out += digits[value & 0xf];
  }
  return out;
}

// The server's part of the leaderboard, appended to the Realm login.
std::string LeaderboardLines() {
  std::string top = Hex(0, 2);
  for (size_t i = 0; i < 10; ++i) {
    const bool filled = i < std::size(kTopTen);
    top += Hex(filled ? kTopTen[i].player : 0, 4) + Hex(filled ? 1 : 0, 4) + Hex(filled ? 1766900000 : 0, 8) +
           Hex(filled ? 5 : 0, 2) + Hex(filled ? kTopTen[i].score : 0, 4) + Hex(0, 4);
  }
  std::string lines =
      "\nawait RealmLeaderboardQuery\nRealmLeaderboardQuery part=1 standing=3\nraw RealmLeaderboardQuery " + top + "\n";
  for (const Ranked& r : kTopTen) {
    if (!*r.nickname) continue;
    lines += "await AccountBriefLoad\nAccountBriefLoad mServerID=7 mPlayerID=" + std::to_string(r.player) +
             " mNickname=\"" + r.nickname + "\" mLevel=" + std::to_string(r.level) +
             " mAvatar=" + std::to_string(r.avatar) + "\n";
  }
  return lines;
}

// realm.txt up to the map's first report, the leaderboard's lines after it.
std::string LeaderboardTranscript() {
  std::string transcript = golden::ReadFile(GAME_SOURCE_DIR "/data/transcripts/realm.txt");
  // Without the top ten the login pushes, the screen asks for it and gets the lines below.
  const size_t pushed = transcript.find("\n# The Realm season's top ten");
  if (pushed == std::string::npos) return {};
  transcript.erase(pushed, transcript.find("\n\n", pushed + 1) - pushed);
  const size_t map = transcript.find("\n# The map:");
  if (map == std::string::npos) return {};
  return transcript.substr(0, map) + "\n" + LeaderboardLines();
}

TEST(RealmLeaderboardScreenTest, FirstStateMatchesItsGolden) {
  TempFolder folder("realm-leaderboard-picture");
  const std::string transcript = LeaderboardTranscript();
  ASSERT_FALSE(transcript.empty()) << "realm.txt's map section moved";
  {
    std::ofstream out(folder / "transcript.txt");
    out << transcript;
  }
  const std::string picture = folder / "leaderboard.png";
  const ClientRun run =
      RunClient("--await-network --random-seed 3 --frames 1101 --size 640x360 " + kLoginTap +
                    "--show-dialog 900:realm-leaderboard --screenshot '" + picture + "' --at-frame 1100",
                ScriptedServerCommand(folder / "transcript.txt"));
  ASSERT_EQ(run.exitCode, 0) << run.log;
  EXPECT_EQ(run.log.find("is missing"), std::string::npos) << "every sprite, texture and font is there: " << run.log;
  ExpectPictureMatchesGolden(picture, "realm_leaderboard_first_state");
}
#endif

}  // namespace realm_leaderboard_screen_tests
