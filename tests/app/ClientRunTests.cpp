// The client executable run headless on the sample data with scripted taps and the
// screen dump: the entrance hands over to the login scene, whose first tap checks the
// client version; with no server to ask, a popup says so and its OK starts again from
// the entrance.

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdio>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

#include "support/TempFolder.h"

namespace {

struct ClientRun {
  int exitCode = -1;
  std::string out;  // standard output
  std::string log;  // standard error
};

ClientRun RunClient(const std::string& arguments) {
  TempFolder folder("client-run");
  const std::string command = std::string("'") + CLIENT_PATH + "' --data '" GAME_SOURCE_DIR "/data' --persistent '" +
                              folder.path() + "' --headless " + arguments + " 2>'" + (folder / "stderr.txt") + "'";
  ClientRun run;
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return run;
  char buffer[4096];
  size_t n = 0;
  while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0) run.out.append(buffer, n);
  const int status = pclose(pipe);
  run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  std::ifstream err(folder / "stderr.txt");
  std::stringstream text;
  text << err.rdbuf();
  run.log = text.str();
  return run;
}

// The dumps printed, by frame ("-- frame N" lines start each).
std::map<int, std::string> Dumps(const std::string& out) {
  std::map<int, std::string> dumps;
  std::istringstream lines(out);
  std::string line;
  int frame = -1;
  while (std::getline(lines, line)) {
    if (line.rfind("-- frame ", 0) == 0)
      frame = std::stoi(line.substr(9));
    else if (frame >= 0)
      dumps[frame] += line + "\n";
  }
  return dumps;
}

TEST(ClientRunTest, LoginTapWithoutAServerShowsAPopupWhoseOKStartsAgain) {
  const ClientRun run = RunClient(
      "--frames 120 --dump-screens --tap 30:Canvas/LoginBase/OverlayCanvas/Tap "
      "--tap '60:PopupBox(Clone)/Window/ButtonLayout/ButtonOK'");
  ASSERT_EQ(run.exitCode, 0) << run.log;
  const std::map<int, std::string> dumps = Dumps(run.out);
  ASSERT_FALSE(dumps.empty()) << run.out;
  EXPECT_EQ(dumps.begin()->second, "no screens\n");
  const std::string loginScreen = "open 0: LoginBase (UISystemLoginBase)\ntop LoginBase (UISystemLoginBase)\n";
  ASSERT_TRUE(dumps.contains(2)) << run.out;
  EXPECT_EQ(dumps.at(2).rfind(loginScreen, 0), 0u) << dumps.at(2);

  ASSERT_TRUE(dumps.contains(30)) << run.out;
  const std::string& open = dumps.at(30);
  EXPECT_NE(open.find("open 1: PopupBox(Clone) (UISystemPopupBox)\n"), std::string::npos) << open;
  EXPECT_NE(open.find("top PopupBox(Clone) (UISystemPopupBox)\n  text Window/TextField \""), std::string::npos)
      << open;
  EXPECT_NE(open.find("  button Window/ButtonLayout/ButtonOK \""), std::string::npos) << open;

  ASSERT_TRUE(dumps.contains(60)) << run.out;
  EXPECT_EQ(dumps.at(60).rfind(loginScreen, 0), 0u) << dumps.at(60);
  EXPECT_NE(run.log.find("Entrance: loading LoginBase"), run.log.rfind("Entrance: loading LoginBase")) << run.log;
}

TEST(ClientRunTest, MalformedTapIsRefused) {
  // A frame is plain decimal digits: no sign, no blanks, and a number too large is not
  // taken as the largest frame.
  for (const char* tap : {"Canvas/NoticeButton", "x:Canvas", "30:", "-1:Canvas", "+30:Canvas", " 30:Canvas",
                          "99999999999999999999:Canvas"}) {
    const ClientRun run = RunClient(std::string("--frames 1 --tap '") + tap + "'");
    EXPECT_EQ(run.exitCode, 2) << tap;
    EXPECT_NE(run.log.find("--tap needs FRAME:PATH"), std::string::npos) << tap;
  }
}

}  // namespace

// The Serverless pipeline played headless: the offline client's PvE and PvP battles of
// the sample designer folder, one after the other, each to its end.
TEST(ClientRunTest, ServerlessPipelinePlaysThePvEAndPvPBattlesToTheirEnd) {
  const ClientRun run = RunClient("--init-config Config/InitConfigServerless --designer-root '" GAME_SOURCE_DIR
                                  "/data/ServerlessTool' --serverless-battles pve,pvp --log-level warning");
  EXPECT_EQ(run.exitCode, 0) << run.log;
  const std::size_t pve = run.out.find("=== battle 1: PvE, chapter 1001\n");
  const std::size_t pvp = run.out.find("=== battle 2: PvP\n");
  ASSERT_NE(pve, std::string::npos) << run.out;
  ASSERT_NE(pvp, std::string::npos) << run.out;
  const std::string first = run.out.substr(pve, pvp - pve);
  const std::string second = run.out.substr(pvp);
  for (const std::string* battle : {&first, &second}) {
    EXPECT_NE(battle->find("] state InProgress\n"), std::string::npos) << *battle;
    EXPECT_NE(battle->find("] state Ended\n"), std::string::npos) << *battle;
    EXPECT_NE(battle->find("outcome: "), std::string::npos) << *battle;
  }
  // Every test subject fights in the PvP battle.
  for (int unit = 1; unit <= 8; ++unit)
    EXPECT_NE(second.find("team " + std::to_string(unit <= 4 ? 1 : 2) + " unit " + std::to_string(unit) + " "),
              std::string::npos)
        << unit << "\n" << second;
}

TEST(ClientRunTest, ServerlessBattlesStopAtADesignerFolderThatBlocksThem) {
  TempFolder empty("designer");
  const ClientRun run = RunClient("--init-config Config/InitConfigServerless --designer-root '" + empty.path() +
                                  "' --serverless-battles pvp --log-level off");
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_NE(run.out.find("缺少Ability文件夹, 路径 = " + empty.path() + "/Ability\n"), std::string::npos) << run.out;
  EXPECT_EQ(run.out.find("=== battle"), std::string::npos);
}

TEST(ClientRunTest, SeededServerlessBattlesRepeatExactly) {
  const std::string arguments = "--init-config Config/InitConfigServerless --designer-root '" GAME_SOURCE_DIR
                                "/data/ServerlessTool' --serverless-battles pvp,pve --battle-seed 2147483647 "
                                "--log-level off";
  const ClientRun first = RunClient(arguments);
  const ClientRun second = RunClient(arguments);
  EXPECT_EQ(first.exitCode, 0);
  EXPECT_NE(first.out.find("=== battle 2: PvE, chapter 1001, seed -2147483648\n"), std::string::npos) << first.out;
  EXPECT_EQ(first.out, second.out);
}
