// Hand-overs between libraries that only the client's composition connects, played by
// the client itself: closing the server switch brings the player profile back, and a hero
// tapped in the offline battle tool opens the hero detail screen.

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "ClientRunSupport.h"

namespace {

// The screens on top, in the order they came (the fade left out).
std::vector<std::string> TopRoad(const std::string& out) {
  std::vector<std::string> road;
  for (const auto& [frame, dump] : Dumps(out)) {
    const auto top = dump.find("\ntop ");
    if (top == std::string::npos) continue;
    const std::string name = dump.substr(top + 5, dump.find(' ', top + 5) - top - 5);
    if (name != "Fade" && (road.empty() || road.back() != name)) road.push_back(name);
  }
  return road;
}

// Whether the road passes the screens in this order.
bool Passes(const std::vector<std::string>& road, const std::vector<std::string>& screens) {
  auto at = road.begin();
  for (const std::string& screen : screens) {
    at = std::find(at, road.end(), screen);
    if (at == road.end()) return false;
    ++at;
  }
  return true;
}

TEST(CompositionRoadTest, ClosingTheServerSwitchBringsThePlayerProfileBack) {
  TempFolder folder("server-switch");
  // After the sample login the switch asks for the server list; an empty one answers.
  std::ofstream(folder / "transcript.txt") << golden::ReadFile(GAME_SOURCE_DIR "/data/transcripts/login.txt")
                                           << "pings count=2\nawait SwitchServerList\nraw SwitchServerList 0000\n";
  const ClientRun run =
      RunClient("--frames 1700 --await-network --dump-screens " + kLoginTap +
                    "--tap 900:Canvas/Dashboard/Account --tap 1100:Canvas/Character/Window/ButtonServer "
                    "--tap 1400:Canvas/ServerSwitch/Window/ButtonClose",
                ScriptedServerCommand(folder / "transcript.txt"));
  ASSERT_EQ(run.exitCode, 0) << Failure(run);
  const std::vector<std::string> road = TopRoad(run.out);
  EXPECT_TRUE(Passes(road, {"Character", "ServerSwitch", "Character"})) << testing::PrintToString(road);
  EXPECT_EQ(run.log.find("no player profile screen"), std::string::npos) << run.log;
}

TEST(CompositionRoadTest, AHeroTappedInTheOfflineBattleToolOpensTheHeroDetail) {
  const ClientRun run = RunClient("--init-config Config/InitConfigServerless --designer-root '" GAME_SOURCE_DIR
                                  "/data/ServerlessTool' --frames 400 --dump-screens "
                                  "--tap '150:Canvas/ServerlessClient/Matchup/Team1/Layout/Template(Clone)/Collider'");
  ASSERT_EQ(run.exitCode, 0) << Failure(run);
  EXPECT_NE(run.out.find("\ntop Pawn (UISystemPawn)"), std::string::npos) << run.out;
  EXPECT_EQ(run.log.find("no hero detail screen"), std::string::npos) << run.log;
}

}  // namespace
