// The client executable run headless on the sample data with scripted taps and the
// screen dump: the entrance hands over to the login scene, whose first tap checks the
// client version; with no server to ask, a popup says so and its OK starts again from
// the entrance. Against the scripted server (app/scripted_server) the same tap logs in.

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include <fmt/format.h>

#include "net/NetReader.h"
#include "net/ServerConfiguration.h"
#include "platform/Texture2D.h"
#include "support/Golden.h"
#include "support/GoldenImage.h"
#include "support/TempFolder.h"

#include "ClientRunSupport.h"

namespace {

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
  EXPECT_NE(open.find("top PopupBox(Clone) (UISystemPopupBox)\n  text Window/TextField \""), std::string::npos) << open;
  EXPECT_NE(open.find("  button Window/ButtonLayout/ButtonOK \""), std::string::npos) << open;

  // The box shows its labels in the client's language from the frame it opens.
  EXPECT_EQ(std::prev(dumps.lower_bound(60))->first, 30) << "the popup changed after it opened:\n" << run.out;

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

// The campaign's first chapter against the scripted campaign (data/transcripts/
// campaign.txt), by the taps of scripts/play-campaign.sh: the hub's battle button opens
// the team entry of chapter 1-1, its confirm starts the battle the server answers, the
// battle ends in a victory the server confirms (it holds the client's end request to
// result=1), the result's return leads back to the hub, whose campaign path now stands
// at the next chapter. The server stops once the client has run its frames.
TEST(ClientRunTest, ScriptedCampaignPlaysTheFirstChapterFromTheHubBackToTheHub) {
  const std::string server = std::string("'") + SCRIPTED_SERVER_PATH +
                             "' '" GAME_SOURCE_DIR "/data/transcripts/campaign.txt' --salt-file '" GAME_SOURCE_DIR
                             "/data/auth_salt.txt' --";
  const ClientRun run = RunClient(
      "--frames 3700 --await-network --dump-screens --tap 30:Canvas/LoginBase/OverlayCanvas/Tap "
      "--tap 600:Canvas/Castle/MinorSystems/LowerCanvas/Battle --tap "
      "700:BattleEntrance2/Window/ButtonLayout/ButtonChallenge "
      "--tap 800:DialogueSequence/ButtonSkip --tap 1500:DialogueSequence/ButtonSkip "
      "--tap 3200:BattleResult/ButtonLayout/ButtonConfirm",
      server);
  ASSERT_EQ(run.exitCode, 0) << Failure(run);
  EXPECT_NE(run.out.find(": BattleStart mode=0 chapter=1001 "), std::string::npos) << run.out;
  EXPECT_NE(run.out.find(": await BattleEnd result=1\n"), std::string::npos) << "the client won: " << run.out;
  EXPECT_NE(run.out.find(": ChapterProgressionUpdate value=1001\n"), std::string::npos) << run.out;
  EXPECT_NE(run.out.find("the client has ended before the transcript did"), std::string::npos) << run.out;

  // The screens on top, in the order they came.
  std::vector<std::string> road;
  std::string lastHub;
  for (const auto& [frame, dump] : Dumps(run.out)) {
    const auto top = dump.find("\ntop ");
    const std::string name = top == std::string::npos ? "" : dump.substr(top + 5, dump.find(' ', top + 5) - top - 5);
    if (!name.empty() && name != "Fade" && (road.empty() || road.back() != name)) road.push_back(name);
    if (name == "Castle") lastHub = dump;
  }
  const std::vector<std::string> expected = {"Castle", "BattleEntrance2", "BattleResult", "Castle"};
  auto at = road.begin();
  for (const std::string& screen : expected) {
    at = std::find(at, road.end(), screen);
    ASSERT_NE(at, road.end()) << "the road misses " << screen << ":\n" << testing::PrintToString(road);
  }
  EXPECT_NE(lastHub.find("button MinorSystems/LowerCanvas/ChapterRoot \"1-2\""), std::string::npos)
      << "the hub's path stands at the next chapter: " << lastHub;
  EXPECT_NE(run.log.find("castle session: from Battle to Nothing"), std::string::npos) << run.log;
}

// The Realm run of data/transcripts/realm.txt: the developer option enters the account's
// run from the castle hub, auto-run walks the party from its saved cell to the first enemy
// group in room order, the battle the server starts is fought on the map, and the party
// comes back to the group's loot chest, whose loot the battle asked for: the player takes
// the first reward and the party walks on. The picture is the party on its way, the
// followers in the leader's trail.
TEST(ClientRunTest, ScriptedRealmRunFightsItsFirstBattleOnTheMap) {
#ifndef GAME_DEVELOPER_BUILD
  GTEST_SKIP() << "the developer option that enters the run is in developer builds only";
#else
  const std::string server = std::string("'") + SCRIPTED_SERVER_PATH +
                             "' '" GAME_SOURCE_DIR "/data/transcripts/realm.txt' --salt-file '" GAME_SOURCE_DIR
                             "/data/auth_salt.txt' --";
  TempFolder folder("realm-run");
  const std::string picture = folder / "walking.png";
  const ClientRun run = RunClient(
      "--frames 4200 --await-network --tap 30:Canvas/LoginBase/OverlayCanvas/Tap --show-dialog 40:realm "
      "--show-dialog 700:realm-auto --tap 2150:RealmObtainablePicker/Window/Layout/Choice0 "
      "--tap 2160:RealmObtainablePicker/Window/ButtonLayout/ButtonOK --random-seed 3 --battle-seed 7 --size 640x360 "
      "--screenshot '" +
          picture + "' --at-frame 1000",
      server);
  ASSERT_EQ(run.exitCode, 0) << Failure(run);
  ASSERT_TRUE(InOrder(run.out, {": await RealmUpdateState zone=101\n", ": await RealmBattleStart id=1\n",
                                ": RealmBattleStart team=", ": await RealmBattleEnd result=1\n",
                                ": await RealmObtainableTrigger id=1\n", ": RealmObtainableTrigger encounter=1 ",
                                ": await RealmObtainableObtain encounter=1 index=0\n", ": RealmObtainableObtain id=1\n",
                                "the transcript is done and the client has closed its connection"}));
  EXPECT_NE(run.log.find("developer dialogs: entering the Realm run"), std::string::npos) << run.log;
  EXPECT_EQ(run.log.find("[error]"), std::string::npos) << run.log;
  EXPECT_EQ(run.log.find("unknown component type"), std::string::npos) << run.log;
  std::shared_ptr<Texture2D> frame = Texture2D::FromPng("realm", golden::ReadFile(picture));
  ASSERT_NE(frame, nullptr) << run.log;
  EXPECT_TRUE(golden::ImageMatchesGolden(GAME_SOURCE_DIR "/tests/app/goldens/realm_party_walking.png", frame->width(),
                                         frame->height(), frame->pixels(), APP_TEST_OUTPUT,
                                         {.channel = 8, .pixels = 300}));
#endif
}

// The Maze run of data/transcripts/maze.txt: the developer option does what the entrance's
// participate does (the load request; the save is current), the granted load starts the
// base scene, which reports the party's cell; auto-run walks the party into the event
// group's room, where its one enemy party opens the battle entrance, once, and the
// player's challenge asks for the Maze battle. The server grants it with hero enemies,
// the battle is fought on the map, and its result goes out (the server holds the result
// and the end to a victory, and reads the result's hero block whole); the enemy cleared
// with loot leaves its treasure in the group's room, and the leader, pushed back onto it,
// steps on it.
TEST(ClientRunTest, ScriptedMazeRunFightsItsFirstBattleOnTheMapAndComesBackToTheTreasure) {
#ifndef GAME_DEVELOPER_BUILD
  GTEST_SKIP() << "the developer option that enters the run is in developer builds only";
#else
  const std::string server = std::string("'") + SCRIPTED_SERVER_PATH +
                             "' '" GAME_SOURCE_DIR "/data/transcripts/maze.txt' --salt-file '" GAME_SOURCE_DIR
                             "/data/auth_salt.txt' --";
  const ClientRun run = RunClient(
      "--frames 2600 --await-network --tap 30:Canvas/LoginBase/OverlayCanvas/Tap --show-dialog 40:maze "
      "--show-dialog 300:maze-auto --tap 500:BattleEntrance2/Window/ButtonLayout/ButtonChallenge "
      "--tap 2000:BattleResult/ButtonLayout/ButtonConfirm --random-seed 3 --battle-seed 7 --size 640x360 "
      "--dump-screens",
      server);
  ASSERT_EQ(run.exitCode, 0) << Failure(run);
  ASSERT_TRUE(InOrder(
      run.out, {": await MazeLoadBattle\n", ": MazeLoadBattle\n", ": await MazeLocationUpdate\n",
                "left unanswered: MazeLocationUpdate", ": await BattleStart\n", ": HeroBattleStart mode=13 chapter=1 ",
                ": await MazeBattleResult result=1\n", ": await BattleEnd result=1\n", ": MazeEnemyUpdate records=[{",
                ": BattleEnd result=1\n", "the transcript is done and the client has closed its connection"}));
  // One entrance, though the group room's objects stand together: no dump lists two.
  int dumpsWithEntrance = 0;
  for (size_t frame = run.out.find("-- frame"); frame != std::string::npos;) {
    const size_t next = run.out.find("-- frame", frame + 1);
    const std::string dump = run.out.substr(frame, next == std::string::npos ? std::string::npos : next - frame);
    const size_t first = dump.find(": BattleEntrance2 (UISystemBattleEntrance2)");
    if (first != std::string::npos) {
      ++dumpsWithEntrance;
      EXPECT_EQ(dump.find(": BattleEntrance2 (UISystemBattleEntrance2)", first + 1), std::string::npos) << dump;
    }
    frame = next;
  }
  EXPECT_GT(dumpsWithEntrance, 0) << run.out;
  EXPECT_NE(run.out.find("top BattleResult (UISystemBattleResult)"), std::string::npos) << run.out;
  ASSERT_TRUE(InOrder(run.log, {"developer dialogs: entering the Maze run",
                                "MazeMode: the battle is fought on the map (scene BattleModeMaze)",
                                "battle 1 seeded with 7", "MazeMode: enemy 1 left its treasure in room 1",
                                // the leader on the treasure: its pick of a talent is asked for
                                "MazeSkillSelect"}));
  EXPECT_EQ(run.log.find("[error]"), std::string::npos) << run.log;
  EXPECT_EQ(run.log.find("unknown component type"), std::string::npos) << run.log;
#endif
}

// The Maze party standing at the zone's west portal, where it entered, once the map has
// settled.
TEST(ClientRunTest, TheMazePartyStandsInItsZone) {
#ifndef GAME_DEVELOPER_BUILD
  GTEST_SKIP() << "the developer option that enters the run is in developer builds only";
#else
  const std::string server = std::string("'") + SCRIPTED_SERVER_PATH +
                             "' '" GAME_SOURCE_DIR "/data/transcripts/maze.txt' --salt-file '" GAME_SOURCE_DIR
                             "/data/auth_salt.txt' --";
  TempFolder folder("maze-run");
  const std::string picture = folder / "standing.png";
  const ClientRun run = RunClient(
      "--frames 400 --await-network --tap 30:Canvas/LoginBase/OverlayCanvas/Tap --show-dialog 40:maze "
      "--random-seed 3 --size 640x360 --screenshot '" +
          picture + "' --when-settled MazeMode",
      server);
  ASSERT_EQ(run.exitCode, 0) << Failure(run);
  std::shared_ptr<Texture2D> frame = Texture2D::FromPng("maze", golden::ReadFile(picture));
  ASSERT_NE(frame, nullptr) << run.log;
  EXPECT_TRUE(golden::ImageMatchesGolden(GAME_SOURCE_DIR "/tests/app/goldens/maze_party_standing.png", frame->width(),
                                         frame->height(), frame->pixels(), APP_TEST_OUTPUT,
                                         {.channel = 8, .pixels = 300}));
#endif
}

// Two transcripts are played as one: the second goes on where the first ended, its lines
// numbered after the first's.
TEST(ClientRunTest, ScriptedServerPlaysTranscriptsOneAfterTheOther) {
  TempFolder folder("two-transcripts");
  const std::string login = golden::ReadFile(GAME_SOURCE_DIR "/data/transcripts/login.txt");
  const auto lines = std::count(login.begin(), login.end(), '\n');
  std::ofstream(folder / "more.txt") << "# after the login\npings count=1\n";
  const ClientRun run = RunClient(kLoginTaps, kScriptedLogin + " '" + (folder / "more.txt") + "' --");
  ASSERT_EQ(run.exitCode, 0) << Failure(run);
  EXPECT_NE(run.out.find("scripted_server: lines " + std::to_string(lines + 1) + " to " + std::to_string(lines + 2) +
                         ": " + (folder / "more.txt")),
            std::string::npos)
      << run.out;
  EXPECT_NE(run.out.find("scripted_server: line " + std::to_string(lines + 2) + ": pings count=1"), std::string::npos)
      << run.out;
}

TEST(ClientRunTest, ScriptedServerLogsTheClientInAndFillsTheCaches) {
  const ClientRun run = RunClient(kLoginTaps, kScriptedLogin + " --");
  ASSERT_EQ(run.exitCode, 0) << Failure(run);
  const std::string login = golden::ReadFile(GAME_SOURCE_DIR "/data/transcripts/login.txt");
  const size_t finish = login.find("\nPlayerLoginFinish");
  ASSERT_NE(finish, std::string::npos);
  const auto finishLine = std::count(login.begin(), login.begin() + static_cast<std::ptrdiff_t>(finish) + 1, '\n') + 1;
  EXPECT_NE(run.out.find("scripted_server: line " + std::to_string(finishLine) + ": PlayerLoginFinish"),
            std::string::npos)
      << run.out;
  EXPECT_NE(run.out.find("the transcript is done and the client has closed its connection"), std::string::npos)
      << run.out;
  // The login's states in order, the account record read, and the hand-over to the castle.
  ASSERT_TRUE(InOrder(
      run.log, {"Request 127.0.0.1:", "client version: 225; server version: 225", "identify reply: 7\\t127.0.0.1 ",
                "login state Authenticating", "AccountAuthenticate result 0", "login state LoginVerifying",
                "login state AccountLoading", "Account Exp: 12345", "castle session: from Login to Nothing"}));
  EXPECT_EQ(run.log.find("has no gear row"), std::string::npos) << "the sample data has every piece's kind";
  EXPECT_EQ(run.log.find("unknown component type"), std::string::npos) << "the login and castle scenes load whole";
  // Each screen's own scene is unloaded once: the castle's load takes the login's away.
  EXPECT_EQ(run.log.find("is not loaded"), std::string::npos) << run.log;
  std::ifstream saltFile(GAME_SOURCE_DIR "/data/auth_salt.txt");
  std::string salt;
  std::getline(saltFile, salt);
  ASSERT_EQ(salt.size(), 80u);
  EXPECT_EQ(run.log.find(salt.substr(0, 20)), std::string::npos) << "the salt is never logged";
  EXPECT_EQ(run.out.find(salt.substr(0, 20)), std::string::npos);
}

TEST(ClientRunTest, ScriptedServerRefusesAnAnswerToAnotherSalt) {
  TempFolder folder("other-salt");
  {
    std::ofstream other(folder / "salt.txt");
    other << std::string(80, 'x') << "\n";
  }
  const std::string server = std::string("'") + SCRIPTED_SERVER_PATH +
                             "' '" GAME_SOURCE_DIR "/data/transcripts/login.txt' --salt-file '" +
                             (folder / "salt.txt") + "' --";
  const ClientRun run = RunClient(kLoginTaps, server);
  EXPECT_EQ(run.exitCode, 1) << Failure(run);
  EXPECT_NE(run.log.find("line 16: the client's challenge answer does not match the salt"), std::string::npos)
      << run.log;
  EXPECT_EQ(run.out.find("line 17:"), std::string::npos) << "nothing is played after the refused answer";
}

// A command killed by a signal is a failure that names the signal, never the exit
// status of a failed transcript line.
TEST(ClientRunTest, ScriptedServerNamesTheSignalThatEndedItsCommand) {
  TempFolder folder("signalled-command");
  const std::string command = std::string("'") + SCRIPTED_SERVER_PATH +
                              "' '" GAME_SOURCE_DIR "/data/transcripts/login.txt' -- sh -c 'kill -ABRT $$' 2>'" +
                              (folder / "stderr.txt") + "' >/dev/null";
  const int status = std::system(command.c_str());
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 128 + SIGABRT);
  EXPECT_NE(golden::ReadFile(folder / "stderr.txt").find("the command ended on signal 6"), std::string::npos);
}

// A server that gives up on a silent client ends the command it started rather than
// waiting for it: the command here would leave its mark after 30 s, and is ended first
// (it ends its sleep with it).
TEST(ClientRunTest, ScriptedServerEndsItsCommandWhenTheClientStaysSilent) {
  TempFolder folder("silent-command");
  const std::string script = folder / "client.sh";
  std::ofstream(script) << "exec >/dev/null 2>&1\n"
                           "trap 'kill $!; exit 143' TERM\n"
                           "sleep 30 &\n"
                           "wait $!\n"
                           "touch \"$0.still-running\"\n";
  const std::string command = std::string("'") + SCRIPTED_SERVER_PATH +
                              "' '" GAME_SOURCE_DIR "/data/transcripts/login.txt' --idle-seconds 0.2 -- sh '" + script +
                              "' 2>'" + (folder / "stderr.txt") + "' >'" + (folder / "stdout.txt") + "'";
  const int status = std::system(command.c_str());
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 1) << "a silent client fails the run";
  EXPECT_NE(golden::ReadFile(folder / "stdout.txt").find("the client was silent"), std::string::npos);
  EXPECT_FALSE(std::filesystem::exists(script + ".still-running"))
      << "the server waited for its command instead of ending it";
}

// ---- the world server goes away after the login

const std::string kOK = "PopupBox(Clone)/Window/ButtonLayout/ButtonOK";
const std::string kCancel = "PopupBox(Clone)/Window/ButtonLayout/ButtonCancel";

// Runs the client against the scripted server playing the transcript text (written to
// a file of its own), with the login's taps and the given ones; taps wait until their
// button is shown, so they answer popups whatever frame the network puts them in.
ClientRun RunScripted(const std::string& transcript, const std::vector<std::string>& taps) {
  TempFolder folder("transcript");
  {
    std::ofstream out(folder / "transcript.txt");
    out << transcript;
  }
  std::string arguments = kLoginTaps + " --dump-screens";
  for (const std::string& tap : taps) arguments += " --tap '" + tap + "'";
  return RunClient(arguments, std::string("'") + SCRIPTED_SERVER_PATH + "' '" + (folder / "transcript.txt") +
                                  "' --salt-file '" GAME_SOURCE_DIR "/data/auth_salt.txt' --");
}

// The sample login followed by lines, once the account is loaded and the watchdog armed:
// the client's frames wait for their pings, so its second ping comes after it has read
// every line before it.
std::string AfterTheLogin(const std::string& lines) {
  return golden::ReadFile(GAME_SOURCE_DIR "/data/transcripts/login.txt") + "pings count=2\n" + lines;
}

// The frame of the log line "client: tap PATH in frame N", or -1.
int TapFrame(const std::string& log, const std::string& path, size_t from = 0) {
  const std::string line = "client: tap " + path + " in frame ";
  const size_t at = log.find(line, from);
  return at == std::string::npos ? -1 : std::stoi(log.substr(at + line.size()));
}

size_t Count(const std::string& text, const std::string& part) {
  size_t n = 0;
  for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
  return n;
}

// The dump at the frame, or the latest one before it.
std::string DumpAt(const std::map<int, std::string>& dumps, int frame) {
  auto it = dumps.upper_bound(frame);
  return it == dumps.begin() ? std::string() : std::prev(it)->second;
}

// A popup's top lines as the dump shows them: its text, and its buttons' labels.
void ExpectPopup(const std::string& dump, bool withCancel) {
  EXPECT_NE(dump.find("top PopupBox(Clone) (UISystemPopupBox)\n  text Window/TextField \""), std::string::npos) << dump;
  EXPECT_EQ(dump.find("server_disconnect"), std::string::npos) << "a key without its text: " << dump;
  EXPECT_EQ(dump.find("ButtonCancel") != std::string::npos, withCancel) << dump;
}

// Ten refused connects to a killed world server offer a retry (OK and Cancel, over the
// loading fade that the castle left): OK tries ten times more, Cancel goes back to the
// entrance, which opens the login scene again.
TEST(ClientRunTest, KilledWorldServerOffersARetryAndCancelReturnsToTheEntrance) {
  const ClientRun run = RunScripted(AfterTheLogin("kill\n"), {"31:" + kOK, "32:" + kCancel});
  ASSERT_EQ(run.exitCode, 0) << Failure(run);
  const int ok = TapFrame(run.log, kOK);
  const int cancel = TapFrame(run.log, kCancel);
  ASSERT_GT(ok, 0) << run.log;
  ASSERT_GT(cancel, ok) << run.log;
  EXPECT_EQ(Count(run.log, "] attempt 10\n"), 2u) << run.log;
  EXPECT_EQ(Count(run.log, "Resume Connection Failed"), 2u) << run.log;
  // The retry's attempts run between the two taps.
  const size_t okLine = run.log.find("client: tap " + kOK);
  const size_t retried = run.log.find("] attempt 1\n", okLine);
  EXPECT_LT(retried, run.log.find("client: tap " + kCancel)) << run.log;

  const std::map<int, std::string> dumps = Dumps(run.out);
  for (int frame : {ok, cancel}) {
    SCOPED_TRACE(frame);
    ExpectPopup(DumpAt(dumps, frame - 1), true);
  }
  EXPECT_EQ(Count(run.log, "Entrance: loading LoginBase"), 2u) << run.log;
  EXPECT_GT(run.log.rfind("Entrance: loading LoginBase"), run.log.find("client: tap " + kCancel));
  EXPECT_EQ(DumpAt(dumps, 1 << 30).rfind("open 0: LoginBase (UISystemLoginBase)\n", 0), 0u) << DumpAt(dumps, 1 << 30);
}

// The world server drops the connection, takes the watchdog's reconnect and then answers
// nothing but pings: the resume counts as refused, and the popup's only button, OK,
// goes back to the entrance.
TEST(ClientRunTest, WorldServerFrozenAfterTheReconnectLeadsThroughThePopupToTheEntrance) {
  const ClientRun run = RunScripted(AfterTheLogin("drop\nexpect PlayerResume\n"), {"31:" + kOK});
  ASSERT_EQ(run.exitCode, 0) << Failure(run);
  EXPECT_NE(run.out.find("the transcript is done and the client has closed its connection"), std::string::npos)
      << "the refused connection is closed: " << run.out;
  EXPECT_NE(run.log.find("no resume reply; treated as refused"), std::string::npos) << run.log;
  const int ok = TapFrame(run.log, kOK);
  ASSERT_GT(ok, 0) << run.log;
  ExpectPopup(DumpAt(Dumps(run.out), ok - 1), false);
  EXPECT_EQ(Count(run.log, "Entrance: loading LoginBase"), 2u) << run.log;
}

// A login server that takes the request and never answers: the login gives up after
// its time-out with a popup whose OK restarts from the entrance.
TEST(ClientRunTest, SilentLoginServerTimesOutAndItsPopupReturnsToTheEntrance) {
  const ClientRun run = RunScripted(
      "status text=\"1\"\nversion text=\"225\"\nidentify server=7\non login\nexpect AccountAuthenticateDefault\n",
      {"31:" + kOK});
  ASSERT_EQ(run.exitCode, 0) << Failure(run);
  EXPECT_NE(run.log.find("login: no answer after 15 s in state Authenticating"), std::string::npos) << run.log;
  const int ok = TapFrame(run.log, kOK);
  ASSERT_GT(ok, 0) << run.log;
  EXPECT_NE(DumpAt(Dumps(run.out), ok - 1).find("top PopupBox(Clone) (UISystemPopupBox)"), std::string::npos);
  EXPECT_EQ(Count(run.log, "Entrance: loading LoginBase"), 2u) << run.log;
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
  // The scenes and templates a battle loads, its result screens included, name only
  // registered component types and properties.
  EXPECT_EQ(run.log.find("unknown component type"), std::string::npos) << run.log;
  EXPECT_EQ(run.log.find("unknown property"), std::string::npos) << run.log;
  // Every test subject fights in the PvP battle.
  for (int unit = 1; unit <= 8; ++unit)
    EXPECT_NE(second.find("team " + std::to_string(unit <= 4 ? 1 : 2) + " unit " + std::to_string(unit) + " "),
              std::string::npos)
        << unit << "\n"
        << second;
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

// One seeded PvE and PvP battle of the sample data, line by line against a committed
// trace: any change to a battle's result shows here in review. Every build runs it
// (normal, -O3, sanitizers), so no compile option may change a result either.
TEST(ClientRunTest, SeededBattlesMatchTheirGoldenTrace) {
  TempFolder folder("battle-golden");
  const std::string trace = folder / "trace.txt";
  const ClientRun run = RunClient("--init-config Config/InitConfigServerless --designer-root '" GAME_SOURCE_DIR
                                  "/data/ServerlessTool' --serverless-battles pve,pvp --battle-seed 7 "
                                  "--log-level off --battle-trace '" +
                                  trace + "'");
  ASSERT_EQ(run.exitCode, 0) << run.log;
  const std::string text = golden::ReadFile(trace);
  EXPECT_NE(text.find(" final\n"), std::string::npos) << "no unit fell: " << text;
  golden::ExpectGolden(GAME_SOURCE_DIR "/tests/app/goldens/serverless-seed-7.trace", text);
}

// The battle trace: the battles' own lines in a file, the same for the same seeds; a
// trace that cannot be written stops the client before it plays.
TEST(ClientRunTest, BattleTraceIsWrittenAndRepeatsForTheSameSeeds) {
  TempFolder folder("battle-trace");
  const auto traced = [&](const std::string& file) {
    const ClientRun run = RunClient("--init-config Config/InitConfigServerless --designer-root '" GAME_SOURCE_DIR
                                    "/data/ServerlessTool' --serverless-battles pve,pvp --battle-seed 11 "
                                    "--log-level off --battle-trace '" +
                                    (folder / file) + "'");
    EXPECT_EQ(run.exitCode, 0) << run.log;
    std::ifstream in(folder / file);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  };
  const std::string first = traced("first.txt");
  EXPECT_EQ(first, traced("second.txt"));
  const std::size_t pve = first.find("=== battle 1: PvE, chapter 1001, seed 11\n");
  const std::size_t pvp = first.find("=== battle 2: PvP, seed 12\n");
  ASSERT_EQ(pve, 0u) << first;
  ASSERT_NE(pvp, std::string::npos) << first;
  for (const std::string& battle : {first.substr(pve, pvp - pve), first.substr(pvp)}) {
    EXPECT_NE(battle.find("] state InProgress\n"), std::string::npos) << battle;
    EXPECT_NE(battle.find("] state Ended\n"), std::string::npos) << battle;
  }
  // Only battle lines: no statistics or outcome.
  EXPECT_EQ(first.find("outcome: "), std::string::npos);

  const ClientRun refused =
      RunClient("--init-config Config/InitConfigServerless --serverless-battles pvp --log-level off --battle-trace '" +
                (folder / "missing/trace.txt") + "'");
  EXPECT_EQ(refused.exitCode, 2);
}

// A battle list played in processes of its own, a battle each: the same text and trace
// bytes as one process playing it, so battle k's trace is the same alone, k-th in one
// process and beside others; the first two are the golden PvE and PvP battles.
TEST(ClientRunTest, BattleJobsGiveTheOneProcessOutputAndTrace) {
  TempFolder folder("battle-jobs");
  const auto played = [&](const std::string& jobs, const std::string& file) {
    const ClientRun run = RunClient("--init-config Config/InitConfigServerless --designer-root '" GAME_SOURCE_DIR
                                    "/data/ServerlessTool' --serverless-battles pve,pvp,pve,pvp --battle-seed 7 "
                                    "--log-level off --battle-jobs " +
                                    jobs + " --battle-trace '" + (folder / file) + "'");
    EXPECT_EQ(run.exitCode, 0) << jobs << "\n" << run.log;
    return std::make_pair(run.out, golden::ReadFile(folder / file));
  };
  const auto [oneOut, oneTrace] = played("1", "one.txt");
  const auto [fourOut, fourTrace] = played("4", "four.txt");
  EXPECT_EQ(fourOut, oneOut);
  EXPECT_EQ(fourTrace, oneTrace);
  EXPECT_NE(oneOut.find("=== battle 4: PvP, seed 10\n"), std::string::npos) << oneOut;
  const std::size_t third = oneTrace.find("=== battle 3: PvE, chapter 1001, seed 9\n");
  ASSERT_NE(third, std::string::npos) << oneTrace;
  EXPECT_EQ(oneTrace.substr(0, third), golden::ReadFile(GAME_SOURCE_DIR "/tests/app/goldens/serverless-seed-7.trace"));

  // Battle 2 (from 0) alone, in the process it would have beside the others.
  const ClientRun alone = RunClient("--init-config Config/InitConfigServerless --designer-root '" GAME_SOURCE_DIR
                                    "/data/ServerlessTool' --serverless-battles pve,pvp,pve,pvp --battle-seed 7 "
                                    "--log-level off --battle-index 2 --battle-trace '" +
                                    (folder / "alone.txt") + "'");
  EXPECT_EQ(alone.exitCode, 0) << alone.log;
  const std::size_t fourth = oneTrace.find("=== battle 4:");
  EXPECT_EQ(golden::ReadFile(folder / "alone.txt"), oneTrace.substr(third, fourth - third));
}

// Seeds whose battles once read what an earlier battle of the process left: seed 3's
// third (PvE after PvP) rolled a passive's heal with the critical rate a PvP ultra left
// in the shared applier, seed 5's second fired an ultra's blow a frame late on the float
// process clock. Played in one process, each battle's trace is the one it has alone
// (in four processes, each battle has one of its own).
void ExpectMixedListPlaysAsAlone(const char* seed) {
  TempFolder folder("battle-history");
  const auto trace = [&](const std::string& jobs) {
    const std::string file = folder / (std::string(seed) + "-" + jobs + ".txt");
    const ClientRun run =
        RunClient("--init-config Config/InitConfigServerless --designer-root '" GAME_SOURCE_DIR
                  "/data/ServerlessTool' --serverless-battles pve,pvp,pve,pvp --battle-seed " +
                  std::string(seed) + " --log-level off --battle-jobs " + jobs + " --battle-trace '" + file + "'");
    EXPECT_EQ(run.exitCode, 0) << run.log;
    return golden::ReadFile(file);
  };
  const std::string together = trace("1");
  EXPECT_NE(together.find("=== battle 4: PvP"), std::string::npos) << together;
  EXPECT_EQ(together, trace("4"));
}

TEST(ClientRunTest, BattlesOfAMixedListPlayAsTheyDoAloneSeed3) { ExpectMixedListPlaysAsAlone("3"); }

TEST(ClientRunTest, BattlesOfAMixedListPlayAsTheyDoAloneSeed5) { ExpectMixedListPlaysAsAlone("5"); }

// A battle whose process fails ends the run with that battle named, after the output a
// single process would have printed up to it.
TEST(ClientRunTest, BattleJobsFailWithTheFailedBattleNamed) {
  TempFolder empty("designer");
  const std::string arguments = "--init-config Config/InitConfigServerless --designer-root '" + empty.path() +
                                "' --serverless-battles pvp,pve,pvp --log-level off";
  const ClientRun one = RunClient(arguments);
  const ClientRun three = RunClient(arguments + " --battle-jobs all");
  EXPECT_EQ(one.exitCode, 1);
  EXPECT_EQ(three.exitCode, 1);
  EXPECT_EQ(three.out, one.out);
  EXPECT_NE(three.log.find("client: battle 1 (pvp) failed: exit code 1"), std::string::npos) << three.log;
}

TEST(ClientRunTest, BattleCaptureAndStartOptionsAreChecked) {
  const std::string battles = "--init-config Config/InitConfigServerless --serverless-battles pve,pvp ";
  const struct {
    std::string arguments;
    const char* message;
  } cases[] = {
      {battles + "--battle-jobs many", "--battle-jobs needs"},
      {battles + "--battle-jobs 65", "--battle-jobs needs"},
      {battles + "--battle-jobs -1", "--battle-jobs needs"},
      {battles + "--battle-index 2", "--battle-index 2 is not a battle"},
      {battles + "--battle-index -1", "--battle-index needs"},
      {battles + "--serverless-chapter first", "--serverless-chapter needs"},
      {"--battle-index 0", "--battle-index 0 is not a battle"},
      {battles + "--battle-jobs 2 --frames 100", "--battle-jobs cannot be used"},
      {battles + "--battle-jobs 2 --tap 5:Canvas/Tap", "--battle-jobs cannot be used"},
      {battles + "--battle-jobs 2 --battle-trace /nonexistent-folder/trace.txt", "cannot write the battle trace"},
      {battles + "--battle-jobs 2 --record-battles videos --audio-out run.wav", "--battle-jobs cannot be used"},
      {battles + "--record-battles videos --wallclock", "need a fixed-step run"},
      {"--record run.mp4 --window", "need a fixed-step run"},
      {"--record-battles videos", "--record-battles needs --serverless-battles"},
      {"--record-fps 0 --record run.mp4", "--record-fps needs"},
      {"--record-fps 1000 --record run.mp4", "--record-fps needs"},
      {"--screenshot shot.png", "--screenshot needs --at-frame N or --when-settled PATH"},
      {"--screenshot shot.png --at-frame 5 --when-settled Canvas/Panel", "--screenshot needs --at-frame N or"},
      {"--when-settled Canvas/Panel", "--when-settled needs --screenshot FILE"},
      {"--screenshot shot.png --at-frame 5 --after-loading", "--after-loading needs --when-settled PATH"},
      {"--language klingon", "unknown language \"klingon\""},
#ifdef GAME_DEVELOPER_BUILD
      {"--company acme", "--company takes tarnvel or brasko"},
#endif
  };
  for (const auto& c : cases) {
    const ClientRun run = RunClient(c.arguments + " --log-level off");
    EXPECT_EQ(run.exitCode, 2) << c.arguments;
    EXPECT_NE(run.log.find(c.message), std::string::npos) << c.arguments << "\n" << run.log;
    EXPECT_EQ(run.out, "") << c.arguments;
  }
}

// ---- drawing only reads

// The seeded battles drawn off-screen (a picture every 300 frames) write the same trace
// as the golden one played without a renderer.
TEST(ClientRunTest, DrawingLeavesTheBattlesAsTheyAre) {
  TempFolder folder("drawn");
  const std::string trace = folder / "trace.txt";
  const ClientRun battles = RunClient("--init-config Config/InitConfigServerless --designer-root '" GAME_SOURCE_DIR
                                      "/data/ServerlessTool' --serverless-battles pve,pvp --battle-seed 7 "
                                      "--log-level warning --size 320x180 --screenshots '" +
                                      (folder / "pictures") + "' --every 300 --battle-trace '" + trace + "'");
  ASSERT_EQ(battles.exitCode, 0) << battles.log;
  golden::ExpectGolden(GAME_SOURCE_DIR "/tests/app/goldens/serverless-seed-7.trace", golden::ReadFile(trace));
  EXPECT_TRUE(std::filesystem::exists(folder / "pictures/frame-000300.png")) << battles.log;
}

// The login drawn off-screen sends the scripted server the same requests, byte for byte,
// as without a renderer.
TEST(ClientRunTest, DrawingLeavesTheLoginsRequestsAsTheyAre) {
  TempFolder folder("drawn-login");
  const auto requests = [&](const std::string& drawing) {
    // 3,000 frames reach the castle hall; each frame waits on the scripted server's pings.
    const ClientRun run =
        RunClient("--frames 3000 --await-network --tap 30:Canvas/LoginBase/OverlayCanvas/Tap" + drawing,
                  kScriptedLogin + " --digest-requests --");
    EXPECT_EQ(run.exitCode, 0) << Failure(run);
    const size_t at = run.out.find(" client requests, SHA-256 ");
    return at == std::string::npos ? std::string("no digest") : run.out.substr(at, run.out.find('\n', at) - at);
  };
  const std::string plain = requests("");
  EXPECT_NE(plain, "no digest");
  // Pictures every 250 frames: the renderer is attached for the whole login and draws the
  // frames it keeps (drawing every frame takes minutes in sanitizer builds).
  EXPECT_EQ(requests(" --size 320x180 --screenshots '" + (folder / "login") + "' --every 250"), plain);
  EXPECT_TRUE(std::filesystem::exists(folder / "login/frame-000250.png"));
}

// The scripted login's screens change in the same frames, and its per-screen pictures
// are the same, whether every frame is drawn (--render-stats), so that frames take long,
// or only the frames the pictures keep: each answer is taken in the frame after its
// question however long frames take, and a frame left undrawn changes nothing later.
TEST(ClientRunTest, DrawingLeavesTheLoginsFramesAsTheyAre) {
  TempFolder folder("drawn-frames");
  const auto dumps = [&](const std::string& pictures, const std::string& drawing) {
    const ClientRun run =
        RunClient("--frames 700 --await-network --dump-screens " + kLoginTap + "--size 160x90 --screenshots '" +
                      (folder / pictures) + "' --per-screen" + drawing,
                  kScriptedLogin + " --");
    EXPECT_EQ(run.exitCode, 0) << Failure(run);
    // Less the drawing statistics' lines and the server's, which come when they come.
    std::istringstream lines(run.out);
    std::string dumped, line;
    while (std::getline(lines, line))
      if (!line.starts_with("render: ") && !line.starts_with("scripted_server: ")) dumped += line + "\n";
    return Dumps(dumped);
  };
  const std::map<int, std::string> sparse = dumps("sparse", "");
  ASSERT_FALSE(sparse.empty());
  EXPECT_NE(sparse.rbegin()->second.find("Castle"), std::string::npos) << "the run reaches the castle";
  const std::map<int, std::string> drawn = dumps("drawn", " --render-stats");
  std::string changes, drawnChanges;
  for (const auto& [frame, dump] : sparse) changes += std::to_string(frame) + " ";
  for (const auto& [frame, dump] : drawn) drawnChanges += std::to_string(frame) + " ";
  EXPECT_EQ(drawnChanges, changes) << "the frames in which the screens changed";
  EXPECT_EQ(drawn, sparse);
  int pictures = 0;
  for (const auto& entry : std::filesystem::directory_iterator(folder / "sparse")) {
    const std::filesystem::path other = std::filesystem::path(folder / "drawn") / entry.path().filename();
    ASSERT_TRUE(std::filesystem::exists(other)) << other;
    const std::string name = entry.path().filename().string();
    const std::shared_ptr<Texture2D> a = Texture2D::FromPng(name, golden::ReadFile(entry.path().string()));
    const std::shared_ptr<Texture2D> b = Texture2D::FromPng(name, golden::ReadFile(other.string()));
    ASSERT_TRUE(a && b) << name;
    ASSERT_EQ(a->pixels().size(), b->pixels().size()) << name;
    // Effects that blend in earlier frames' pictures may leave a few pixels apart.
    EXPECT_LE(golden::CountDifferingPixels(a->pixels(), b->pixels(), 8), 10) << name;
    ++pictures;
  }
  EXPECT_GE(pictures, 3) << "the login's screens and the castle";
}

// A command's standard output.
std::string ToolOutput(const std::string& command) {
  std::string out;
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return out;
  char buffer[4096];
  size_t n = 0;
  while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0) out.append(buffer, n);
  pclose(pipe);
  return out;
}

// The number after `key` in text ("Maximum amplitude:     0.51"), or -1.
double NumberAfterLabel(const std::string& text, const std::string& key) {
  const size_t at = text.find(key);
  return at == std::string::npos ? -1.0 : std::atof(text.c_str() + at + key.size());
}

// The seeded battles recorded, a video each at 30 frames a second: the trace is the
// golden one played without recording; each video holds the frames and seconds the
// client reported (ffprobe), its battle's length from its start; its sound track
// (sox statistics) carries the battle music throughout, quiet, and is loud where the
// PvP battle's first ultras strike, while the PvE battle, whose heroes fire no ultra,
// stays at the music's level.
TEST(ClientRunTest, RecordedBattlesKeepTheirTraceAndHoldTheirFramesAndSound) {
  for (const char* tool : {"ffprobe", "sox"})
    if (ToolOutput(std::string("command -v ") + tool).empty()) GTEST_SKIP() << tool << " is not installed";
  TempFolder folder("recorded");
  const std::string trace = folder / "trace.txt";
  const ClientRun run = RunClient("--init-config Config/InitConfigServerless --designer-root '" GAME_SOURCE_DIR
                                  "/data/ServerlessTool' --serverless-battles pve,pvp --battle-seed 7 "
                                  "--log-level warning --size 320x180 --record-battles '" +
                                  (folder / "videos") + "' --battle-trace '" + trace + "'");
  ASSERT_EQ(run.exitCode, 0) << run.log;
  const std::string traced = golden::ReadFile(trace);
  golden::ExpectGolden(GAME_SOURCE_DIR "/tests/app/goldens/serverless-seed-7.trace", traced);

  struct Battle {
    const char* file;
    const char* header;  // the battle's first trace line
  };
  for (const Battle b : {Battle{"battle-1-pve.mp4", "=== battle 1:"}, Battle{"battle-2-pvp.mp4", "=== battle 2:"}}) {
    SCOPED_TRACE(b.file);
    const std::string video = folder / ("videos/" + std::string(b.file));
    // "recorded PATH: N frames, S s"
    const std::string reported = "recorded " + video + ": ";
    const size_t line = run.out.find(reported);
    ASSERT_NE(line, std::string::npos) << run.out;
    const double frames = std::atof(run.out.c_str() + line + reported.size());
    const double seconds = NumberAfterLabel(run.out.substr(line), " frames, ");

    const std::string probe = ToolOutput(
        "ffprobe -v error -count_frames -select_streams v:0 -show_entries "
        "stream=nb_read_frames,duration -of default=nw=1 '" +
        video + "'");
    EXPECT_EQ(NumberAfterLabel(probe, "nb_read_frames="), frames) << probe;
    EXPECT_NEAR(NumberAfterLabel(probe, "duration="), frames / 30.0, 0.01) << probe;
    EXPECT_NEAR(seconds, frames / 30.0, 0.01);

    // The battle's own trace: its end's battle time, and its first ultra's strike.
    const size_t from = traced.find(b.header);
    ASSERT_NE(from, std::string::npos);
    const std::string battle = traced.substr(from, traced.find("=== battle", from + 1) - from);
    const size_t ended = battle.find("] state Ended");
    ASSERT_NE(ended, std::string::npos);
    const double endedAt = std::atof(battle.c_str() + battle.rfind('[', ended) + 1);
    // Recording starts a little before the battle clock does (the stage loads first), and
    // the slow motions of deaths and ultras spread battle time over more frames.
    EXPECT_GT(seconds, endedAt);
    EXPECT_LT(seconds, endedAt + 6.0);

    const std::string sound = folder / "sound.wav";
    (void)ToolOutput("ffmpeg -v error -y -i '" + video + "' -vn -ac 1 '" + sound + "'");
    const auto peak = [&](double start, double length) {
      const std::string stat = ToolOutput("sox '" + sound + "' -n trim " + std::to_string(start) + " " +
                                          std::to_string(length) + " stat 2>&1");
      return NumberAfterLabel(stat, "Maximum amplitude:");
    };
    const double music = peak(seconds - endedAt + 0.5, 2.0);  // the chapter sequence: the music alone
    EXPECT_GT(music, 0.02);
    EXPECT_LT(music, 0.2);
    const size_t ultra = battle.find(" ability 210");
    if (std::string(b.file).find("pvp") != std::string::npos) {
      ASSERT_NE(ultra, std::string::npos) << "the PvP battle's heroes fire their ultras";
      const double strikeAt = std::atof(battle.c_str() + battle.rfind('[', ultra) + 1) + (seconds - endedAt);
      EXPECT_GT(peak(strikeAt - 1.0, 5.0), 0.3) << "at " << strikeAt;
    } else {
      EXPECT_EQ(ultra, std::string::npos);
      EXPECT_LT(peak(0.0, seconds), 0.2);
    }
  }
}

// The login screen in its first state, drawn off-screen at 640x360, against its golden
// picture (UPDATE_GOLDENS=1 rewrites it; a miss leaves the frame and its differences in
// the test's output folder).
TEST(ClientRunTest, LoginScreenFirstStateMatchesItsGolden) {
  TempFolder folder("login-picture");
  const std::string picture = folder / "login.png";
  const ClientRun run = RunClient("--frames 91 --size 640x360 --screenshot '" + picture + "' --at-frame 90");
  ASSERT_EQ(run.exitCode, 0) << run.log;
  std::shared_ptr<Texture2D> frame = Texture2D::FromPng("login", golden::ReadFile(picture));
  ASSERT_NE(frame, nullptr) << run.log;
  EXPECT_EQ(run.log.find("is missing"), std::string::npos) << "every sprite, texture and font is there: " << run.log;
  EXPECT_TRUE(golden::ImageMatchesGolden(GAME_SOURCE_DIR "/tests/app/goldens/login_first_state.png", frame->width(),
                                         frame->height(), frame->pixels(), APP_TEST_OUTPUT,
                                         {.channel = 8, .pixels = 300}));
}

// The alert banner (on a sample notice, its line part-way in), a slim option grid of
// ten, two tooltips tapped on their widgets (a caption and text hanging below a widget
// near the top, a one-liner above a widget near the bottom edge) and the lock message of
// the go-to action Arena for an account not yet loaded, opened by the
// developer build's --show-dialog over the login screen, against their golden pictures,
// as the login screen's.
TEST(ClientRunTest, DialogAndTooltipFirstStatesMatchTheirGoldens) {
#ifndef GAME_DEVELOPER_BUILD
  GTEST_SKIP() << "--show-dialog is in developer builds only";
#else
  struct Case {
    const char* kind;
    const char* golden;
  };
  for (const Case c :
       {Case{"banner", "alert_banner_first_state"}, Case{"picker", "option_picker_first_state"},
        Case{"tip-caption", "tooltip_caption_first_state"}, Case{"tip-line", "tooltip_one_liner_first_state"},
        Case{"action-5", "feature_lock_first_state"}, Case{"email", "email_verification_first_state"},
        Case{"real-name", "real_name_registration_first_state"}}) {
    TempFolder folder("dialog-picture");
    const std::string picture = folder / "dialog.png";
    const ClientRun run = RunClient(std::string("--frames 401 --size 640x360 --show-dialog 60:") + c.kind +
                                    " --screenshot '" + picture + "' --at-frame 400");
    ASSERT_EQ(run.exitCode, 0) << run.log;
    std::shared_ptr<Texture2D> frame = Texture2D::FromPng(c.kind, golden::ReadFile(picture));
    ASSERT_NE(frame, nullptr) << run.log;
    EXPECT_EQ(run.log.find("is missing"), std::string::npos) << c.kind << ": " << run.log;
    EXPECT_TRUE(golden::ImageMatchesGolden(GAME_SOURCE_DIR "/tests/app/goldens/" + std::string(c.golden) + ".png",
                                           frame->width(), frame->height(), frame->pixels(), APP_TEST_OUTPUT,
                                           {.channel = 8, .pixels = 300}))
        << c.kind;
  }
#endif
}

// The developer scenes in their first states, drawn off-screen at 640x360, against their
// golden pictures: the tab bars and paged and scroll lists (first tabs, page 1 of 3); the
// feature locks and bubbles on sample buttons (two locked, one with a lock icon, two
// badges); the animators (the carousel with one entry locked, the reward grid entered,
// the number rolled, the slider run up); the fillers on their cards (a refined suit
// weapon, four shard cards, a player and a guild row, a hero's detail card whose half
// portrait is its animated skin drawn live) and then the loot list popup over them; the
// received-items popup of the reward notices; the list widgets (a refine preview card,
// the merchandise grid with two glowing heroes, the item listing's first page of two);
// the gear picker over sample gear with two pieces picked (one refined, so hidden); the
// detailed hero picker for a slot over a sample roster.
// spline graphics (a capped band, a rimmed fill with its outline) and the radar chart
// with its corner markers.
// multi-hero picker with two heroes of a team of five preselected.
// the requirement entry screen on a sample team short of its class and rarity needs.
// the team strategy screen of the active team with its first position set, some options locked.
// the gear, jewellery and skill panels of a sample hero (a suit weapon, two empty armour
// slots, one passive slot locked).
// the diagnostics showcase with the debug drawing on: crates and a trigger volume outlined
// by their box colliders, and the frame time of the fixed step (0.017) in a label and as
// an immediate label at the top left.
// the legacy hexagon zone of seed 3 seen from the south: terraces, a forest and tents.
TEST(ClientRunTest, DeveloperScenesMatchTheirGoldens) {
#ifndef GAME_DEVELOPER_BUILD
  GTEST_SKIP() << "the showcase scenes are in developer builds only";
#else
  struct Case {
    const char* scene;
    int frame;
    const char* golden;
    const char* extra = "";  // further options (a fixed seed where the scene draws random motes)
  };
  for (const Case& c : {Case{"ListWidgets", 60, "list_widgets_first_state"},
                        Case{"FeatureLocks", 90, "feature_locks_first_state"},
                        Case{"Animations", 150, "animations_first_state"},
                        Case{"FillerCards", 90, "filler_cards_first_state"},
                        Case{"FillerCards", 240, "loot_popup_first_state"},
                        Case{"RewardNotices", 90, "received_items_first_state"},
                        Case{"ItemListings", 90, "item_listings_first_state"},
                        Case{"HeroPickers", 60, "hero_picker_first_state"},
                        Case{"GearSelectors", 90, "gear_selector_first_state"},
                        Case{"DetailedHeroPicker", 60, "detailed_hero_picker_first_state"},
                        Case{"Splines", 60, "splines_first_state"},
                        Case{"MultiHeroPickers", 60, "multi_hero_picker_first_state"},
                        Case{"Backgrounds", 25, "ui_particles_first_state", " --random-seed 7"},
                        Case{"Backgrounds", 90, "bokeh_background_first_state", " --random-seed 7"},
                        Case{"BattleResults", 90, "ticket_result_first_state"},
                        Case{"RequirementEntrance", 90, "requirement_entrance_first_state"},
                        Case{"BattleRewards", 150, "battle_rewards_first_state"},
                        Case{"TeamEntry", 90, "team_entry_first_state"},
                        Case{"TeamStrategyShowcase", 90, "team_strategy_first_state"},
                        Case{"VersusResults", 300, "arena_result_first_state"},
                        Case{"VersusResults", 600, "xarena_result_first_state"},
                        Case{"HeroPanels", 90, "hero_panels_first_state"},
                        Case{"DiagnosticsShowcase", 90, "diagnostics_showcase", " --debug-draw"},
                        Case{"RealmZoneOld", 30, "realm_zone_old"}}) {
    TempFolder folder("scene-picture");
    const std::string picture = folder / "scene.png";
    const ClientRun run =
        RunClient(std::string("--scene ") + c.scene + " --frames " + std::to_string(c.frame + 1) +
                  " --size 640x360 --screenshot '" + picture + "' --at-frame " + std::to_string(c.frame) + c.extra);
    ASSERT_EQ(run.exitCode, 0) << c.golden << ": " << run.log;
    std::shared_ptr<Texture2D> frame = Texture2D::FromPng(c.golden, golden::ReadFile(picture));
    ASSERT_NE(frame, nullptr) << c.golden << ": " << run.log;
    EXPECT_EQ(run.log.find("is missing"), std::string::npos)
        << c.golden << ": every sprite, texture and font is there: " << run.log;
    EXPECT_TRUE(golden::ImageMatchesGolden(GAME_SOURCE_DIR "/tests/app/goldens/" + std::string(c.golden) + ".png",
                                           frame->width(), frame->height(), frame->pixels(), APP_TEST_OUTPUT,
                                           {.channel = 8, .pixels = 300}))
        << c.golden;
  }
#endif
}

// The developer scene Zone: the first zone of each map mode built whole and drawn
// off-screen at 640x360 once its "Built" marker (the zone built, the blocks in the
// camera's view given their pool objects) has settled: blocks, props, decorations and
// their shadows under the atmosphere the player's seed draws, looking down at the zone's
// centre. Options the scene cannot serve are logged and leave only the camera's empty sky.
TEST(ClientRunTest, ZoneSceneMatchesItsGoldens) {
#ifndef GAME_DEVELOPER_BUILD
  GTEST_SKIP() << "the showcase scenes are in developer builds only";
#else
  struct Case {
    const char* options;
    const char* logged;
    const char* golden;  // null: the scene stays empty
  };
  for (const Case& c :
       {Case{"--mode realm --seed 1", "Zone scene: realm zone 101 built", "zone_realm_first_state"},
        // The player's seed draws the atmosphere: seed 2 is another light over the same ground.
        Case{"--mode realm --seed 2", "Zone scene: realm zone 101 built", "zone_realm_seed_2"},
        Case{"--mode maze", "Zone scene: maze zone 1 built", "zone_maze_first_state"},
        Case{"--mode explore --zone 301", "Zone scene: explore zone 301 built", "zone_explore_first_state"},
        Case{"--mode castle", "Zone scene: unknown mode \"castle\" (realm, maze or explore); nothing is shown"},
        Case{"--mode maze --zone 999", "Zone scene: the maze mode has no zone 999; nothing is shown"},
        // 65737 is zone 201 in 16 bits: no zone of the list.
        Case{"--mode maze --zone 65737", "Zone scene: the maze mode has no zone 65737; nothing is shown"}}) {
    TempFolder folder("zone-picture");
    const std::string picture = folder / "zone.png";
    const std::string capture = c.golden ? " --when-settled Zone/Built" : " --at-frame 10";
    const ClientRun run =
        RunClient(std::string("--scene Zone ") + c.options +
                  " --random-seed 7 --frames 120 --size 640x360 --screenshot '" + picture + "'" + capture);
    ASSERT_EQ(run.exitCode, 0) << c.options << ": " << Failure(run);
    EXPECT_NE(run.log.find(c.logged), std::string::npos) << c.options << ": " << run.log;
    EXPECT_EQ(run.log.find("is missing"), std::string::npos) << c.options << ": " << run.log;
    std::shared_ptr<Texture2D> frame = Texture2D::FromPng("zone", golden::ReadFile(picture));
    ASSERT_NE(frame, nullptr) << c.options << ": " << run.log;
    if (!c.golden) {
      EXPECT_EQ(run.log.find("blocks are assigned"), std::string::npos) << c.options << ": " << run.log;
      const std::vector<uint8_t>& pixels = frame->pixels();
      for (size_t p = 4; p < pixels.size(); p += 4)
        ASSERT_TRUE(std::equal(pixels.begin() + p, pixels.begin() + p + 4, pixels.begin()))
            << c.options << ": pixel " << p / 4 << " is not the sky";
      continue;
    }
    EXPECT_TRUE(golden::ImageMatchesGolden(GAME_SOURCE_DIR "/tests/app/goldens/" + std::string(c.golden) + ".png",
                                           frame->width(), frame->height(), frame->pixels(), APP_TEST_OUTPUT,
                                           {.channel = 8, .pixels = 300}))
        << c.golden;
  }
#endif
}

// The login screens of the two SDK pipelines in their first state (waiting for the SDK,
// whose desktop stand-ins answer nothing without a script; the developer build's test
// login button below), and those of the two pipelines without a login in this client
// (the notice and its quit button), reached as a player reaches them: the publisher's at
// once, the others by the login tap, against the scripted server's status and version
// answers; drawn off-screen at 640x360.
TEST(ClientRunTest, SdkLoginScreensMatchTheirGoldens) {
  struct Case {
    const char* config;
    const char* taps;
    const char* screen;
    const char* golden;
    bool testLogin = false;  // the developer build's test login button shows
  };
  for (const Case& c :
       {Case{"Config/InitConfigQuicksdk", "--tap 30:Canvas/LoginBase/OverlayCanvas/Tap",
             "QuicksdkAuthenticate (UISystemQuicksdkAuthenticate)", "aggregator_login_first_state", true},
        Case{"Config/InitConfigOrsalinSDK", "", "OrsalinSDKAuthenticate (UISystemOrsalinSDKAuthenticate)",
             "publisher_login_first_state", true},
        Case{"Config/InitConfigSMS", "--tap 30:Canvas/LoginBase/OverlayCanvas/Tap",
             "SMSAuthenticate (UISystemSMSAuthenticate)", "sms_login_first_state"},
        Case{"Config/InitConfigAnysdk", "--tap 30:Canvas/LoginBase/OverlayCanvas/Tap",
             "AnysdkAuthenticate (UISystemAnysdkAuthenticate)", "anysdk_login_first_state"}}) {
    TempFolder folder("sdk-login-picture");
    // The identify service only: no SDK answers, so no login request follows.
    std::ofstream(folder / "transcript.txt") << "status text=\"1\"\nversion text=\"225\"\nidentify server=7\n";
    const std::string picture = folder / "screen.png";
    // Frame 540: the version check's blocker (which darkens after 3 s) has gone.
    const ClientRun run =
        RunClient(std::string("--frames 541 --await-network --init-config ") + c.config + " " + c.taps +
                      " --size 640x360 --screenshot '" + picture + "' --at-frame 540 --dump-screens",
                  std::string("'") + SCRIPTED_SERVER_PATH + "' '" + (folder / "transcript.txt") +
                      "' --salt-file '" GAME_SOURCE_DIR "/data/auth_salt.txt' --");
    ASSERT_EQ(run.exitCode, 0) << Failure(run);
    const std::map<int, std::string> dumps = Dumps(run.out);
    ASSERT_FALSE(dumps.empty());
    EXPECT_NE(dumps.rbegin()->second.find("top " + std::string(c.screen)), std::string::npos) << run.out;
    std::shared_ptr<Texture2D> frame = Texture2D::FromPng(c.golden, golden::ReadFile(picture));
    ASSERT_NE(frame, nullptr) << run.log;
    EXPECT_EQ(run.log.find("is missing"), std::string::npos) << c.config << ": " << run.log;
    std::string golden = c.golden;
#ifndef GAME_DEVELOPER_BUILD
    // A player's build has no test login: the SDK screens show only their waiting notice.
    if (c.testLogin) golden += "_player";
#endif
    EXPECT_TRUE(golden::ImageMatchesGolden(GAME_SOURCE_DIR "/tests/app/goldens/" + golden + ".png", frame->width(),
                                           frame->height(), frame->pixels(), APP_TEST_OUTPUT,
                                           {.channel = 8, .pixels = 300}))
        << c.config;
  }
}

// The hub's chrome (dashboard, resource panel with both menus shut, tray on the Castle
// tab) over the castle, after the scripted login, drawn off-screen at 640x360, against
// its golden picture. The login's frames depend on when the server's answers arrive, so
// the picture is the castle's once it has settled (the per-screen pictures), not a
// fixed frame's.
TEST(ClientRunTest, HubChromeFirstStateMatchesItsGolden) {
  TempFolder folder("hub-picture");
  const ClientRun run = RunClient(
      "--frames 1500 --await-network --tap 30:Canvas/LoginBase/OverlayCanvas/Tap "
      "--size 640x360 --screenshots '" +
          (folder / "screens") + "' --per-screen",
      kScriptedLogin + " --");
  ASSERT_EQ(run.exitCode, 0) << Failure(run);
  ASSERT_NE(run.log.find("castle session: from Login to Nothing"), std::string::npos) << run.log;
  std::string picture;
  for (const auto& entry : std::filesystem::directory_iterator(folder / "screens")) {
    const std::string name = entry.path().filename().string();
    if (name.ends_with("-Castle.png") && (picture.empty() || name > std::filesystem::path(picture).filename().string()))
      picture = entry.path().string();
  }
  ASSERT_FALSE(picture.empty()) << "no settled castle picture: " << run.log;
  EXPECT_EQ(run.log.find("is missing"), std::string::npos) << "every sprite, texture and font is there: " << run.log;
  ExpectPictureMatchesGolden(picture, "hub_chrome_first_state");
}

// The mode selection map in its first state, opened from the tray's Adventure tab over
// the castle after the scripted login, drawn off-screen at 640x360 against its golden
// picture, as the hub's. The clouds' drift is drawn from the seeded engine generator.
TEST(ClientRunTest, ModeSelectionFirstStateMatchesItsGolden) {
  ExpectScreenMatches("--frames 1000 --await-network --random-seed 3 " + kLoginTap +
                          "--tap 900:Canvas/SystemTray/ButtonLayout/ButtonAdventure",
                      "ModeSelection", "mode_selection_first_state");
}

// The world map in its first state, opened by the hub's map button after the scripted
// login, drawn off-screen at 640x360 against its golden picture: centred on the region
// of the next chapter with the avatar marker standing there.
TEST(ClientRunTest, WorldMapFirstStateMatchesItsGolden) {
  ExpectScreenMatches(
      "--frames 1000 --await-network " + kLoginTap + "--tap 900:Canvas/Castle/MinorSystems/LowerCanvas/ButtonMap",
      "WorldMap", "world_map_first_state");
}

// The campaign chapter browser in its first state, opened by tapping the hub's chapter
// path after the scripted login, drawn off-screen at 640x360 against its golden picture:
// the catalog of the account's chapter at Normal, its chapter map and the drops of the
// preselected chapter.
TEST(ClientRunTest, CampaignChapterScreenFirstStateMatchesItsGolden) {
  ExpectScreenMatches(
      "--frames 1000 --await-network " + kLoginTap + "--tap 900:Canvas/Castle/MinorSystems/LowerCanvas/ChapterRoot",
      "Campaign", "campaign_chapter_first_state");
}

// The barracks in its first state, opened from the tray's Barracks tab over the castle
// after the scripted login, and the full popup its capacity button opens over it, each
// drawn off-screen at 640x360 against its golden picture.
TEST(ClientRunTest, BarracksAndItsFullPopupFirstStatesMatchTheirGoldens) {
  TempFolder folder("barracks-picture");
  const ClientRun run = RunClient(
      "--frames 1300 --await-network --random-seed 3 --tap 30:Canvas/LoginBase/OverlayCanvas/Tap "
      "--tap 900:Canvas/SystemTray/ButtonLayout/ButtonBarracks "
      "--tap 1100:Canvas/Barracks/Content/Capacity/ButtonExpand --size 640x360 --screenshots '" +
          (folder / "screens") + "' --per-screen",
      kScriptedLogin + " --");
  ASSERT_EQ(run.exitCode, 0) << Failure(run);
  EXPECT_EQ(run.log.find("is missing"), std::string::npos) << "every sprite, texture and font is there: " << run.log;
  for (const char* screen : {"Barracks", "BarracksFullPopup"}) {
    SCOPED_TRACE(screen);
    std::string picture;
    for (const auto& entry : std::filesystem::directory_iterator(folder / "screens"))
      if (entry.path().filename().string().ends_with(std::string("-") + screen + ".png"))
        picture = entry.path().string();
    ASSERT_FALSE(picture.empty()) << "the screen did not open: " << run.log;
    std::shared_ptr<Texture2D> frame = Texture2D::FromPng(screen, golden::ReadFile(picture));
    ASSERT_NE(frame, nullptr) << run.log;
    const std::string name =
        std::string(screen) == "Barracks" ? "barracks_first_state" : "barracks_full_popup_first_state";
    EXPECT_TRUE(golden::ImageMatchesGolden(GAME_SOURCE_DIR "/tests/app/goldens/" + name + ".png", frame->width(),
                                           frame->height(), frame->pixels(), APP_TEST_OUTPUT,
                                           {.channel = 8, .pixels = 300}));
  }
}

// The team settings of the active team in their first state, opened by the barracks'
// team settings button (the barracks from the tray after the scripted login), and the
// synergy viewer its synergy icon opens over them, each drawn off-screen at 640x360
// against its golden picture.
TEST(ClientRunTest, TeamSettingsAndSynergyViewerFirstStatesMatchTheirGoldens) {
  TempFolder folder("team-settings-picture");
  const ClientRun run = RunClient(
      "--frames 1400 --await-network --random-seed 3 --tap 30:Canvas/LoginBase/OverlayCanvas/Tap "
      "--tap 900:Canvas/SystemTray/ButtonLayout/ButtonBarracks "
      "--tap 1100:Canvas/Barracks/TeamSection/ButtonTeamSettings "
      "--tap 1250:Canvas/TeamSettings/Window/PlayerTeam/SynergyIcon --size 640x360 --screenshots '" +
          (folder / "screens") + "' --per-screen",
      kScriptedLogin + " --");
  ASSERT_EQ(run.exitCode, 0) << Failure(run);
  EXPECT_EQ(run.log.find("is missing"), std::string::npos) << "every sprite, texture and font is there: " << run.log;
  for (const auto& [screen, golden] : {std::pair{"TeamSettings", "team_settings_first_state"},
                                       std::pair{"TeamSynergyViewer", "synergy_viewer_first_state"}}) {
    SCOPED_TRACE(screen);
    std::string picture;
    for (const auto& entry : std::filesystem::directory_iterator(folder / "screens"))
      if (picture.empty() && entry.path().filename().string().ends_with(std::string("-") + screen + ".png"))
        picture = entry.path().string();
    ASSERT_FALSE(picture.empty()) << "the screen did not open: " << run.log;
    std::shared_ptr<Texture2D> frame = Texture2D::FromPng(screen, golden::ReadFile(picture));
    ASSERT_NE(frame, nullptr) << run.log;
    EXPECT_TRUE(golden::ImageMatchesGolden(GAME_SOURCE_DIR "/tests/app/goldens/" + std::string(golden) + ".png",
                                           frame->width(), frame->height(), frame->pixels(), APP_TEST_OUTPUT,
                                           {.channel = 8, .pixels = 300}));
  }
}

// The summon hall in its first state, opened from the tray's Summon tab over the castle
// after the scripted login with today's free pull not yet taken (ready on the standard
// pool, its stage behind it), drawn off-screen at 640x360 against its golden picture.
TEST(ClientRunTest, SummonHallFirstStateMatchesItsGolden) {
  TempFolder folder("summon-hall-transcript");
  std::ofstream(folder / "transcript.txt") << LoginWithFreePull();
  ExpectScreenMatches("--frames 1100 --await-network --random-seed 3 " + kLoginTap +
                          "--tap 900:Canvas/SystemTray/ButtonLayout/ButtonSummon",
                      "Summon", "summon_hall_first_state", ScriptedServerCommand(folder / "transcript.txt"));
}

// The tarot draw in its first state, opened from the resource panel's bonus menu over
// the castle after the scripted login of data/transcripts/tarot.txt (the wish on hero
// card 12, two records of other players on the board, one with a tag in its name),
// drawn off-screen at 640x360 against its golden picture.
TEST(ClientRunTest, TarotDrawFirstStateMatchesItsGolden) {
  ExpectScreenMatches("--frames 1100 --await-network --random-seed 3 " + kLoginTap +
                          "--tap 850:Canvas/Dashboard/ResourcePanel/Bonus/Scroll/Expand"
                          " --tap 900:Canvas/Dashboard/ResourcePanel/Bonus/Scroll/Viewport/Content/TarotCard",
                      "TarotCard", "tarot_card_first_state",
                      ScriptedServerCommand(GAME_SOURCE_DIR "/data/transcripts/tarot.txt"));
}

// The expedition screen in its first states after the scripted login, drawn off-screen at
// 640x360 against golden pictures (the idle timer runs on the server clock, a digit or two
// within the tolerance): the chapter list the go-to action opens, then the
// account's running expedition (the developer dialog opens it as the expedition cache
// does on the way back from its battle): the path of levels, the loot list and the stage
// with the crew running through it.
TEST(ClientRunTest, ExpeditionFirstStatesMatchTheirGoldens) {
#ifndef GAME_DEVELOPER_BUILD
  GTEST_SKIP() << "--show-dialog is in developer builds only";
#endif
  TempFolder folder("expedition-picture");
  const ClientRun run = RunClient(
      "--frames 1500 --await-network --random-seed 3 --tap 30:Canvas/LoginBase/OverlayCanvas/Tap "
      "--show-dialog 900:action-4 --show-dialog 1100:expedition --size 640x360 --screenshots '" +
          (folder / "screens") + "' --every 200",
      kScriptedLogin + " --");
  ASSERT_EQ(run.exitCode, 0) << Failure(run);
  EXPECT_EQ(run.log.find("is missing"), std::string::npos) << "every sprite, texture and font is there: " << run.log;
  // Frames at fixed times rather than settled states: the stage timer counts on.
  const std::pair<std::string, const char*> states[] = {
      {folder / "screens/frame-001000.png", "expedition_chapter_list_first_state"},
      {folder / "screens/frame-001400.png", "expedition_first_state"}};
  ASSERT_NE(run.log.find("opening UISystemExpedition"), std::string::npos) << run.log;
  for (const auto& [picture, name] : states) {
    SCOPED_TRACE(name);
    std::shared_ptr<Texture2D> frame = Texture2D::FromPng(name, golden::ReadFile(picture));
    ASSERT_NE(frame, nullptr) << run.log;
    // The crew's models arrive asynchronously, so their stride is at a different step
    // from run to run: the chapter view allows the running figures' pixels.
    const int pixels = std::string(name) == "expedition_first_state" ? 2000 : 300;
    EXPECT_TRUE(golden::ImageMatchesGolden(GAME_SOURCE_DIR "/tests/app/goldens/" + std::string(name) + ".png",
                                           frame->width(), frame->height(), frame->pixels(), APP_TEST_OUTPUT,
                                           {.channel = 8, .pixels = pixels}));
  }
}

// The summon result list and the single-hero reveal in their first states after the
// scripted login, opened by the developer dialogs as the hall's skip-all and a pull of
// one open them (the result closed by its close button first), each drawn off-screen at
// 640x360 against its golden picture.
TEST(ClientRunTest, SummonResultAndShowcaseFirstStatesMatchTheirGoldens) {
#ifndef GAME_DEVELOPER_BUILD
  GTEST_SKIP() << "--show-dialog is in developer builds only";
#endif
  TempFolder folder("summon-reveal-picture");
  const ClientRun run = RunClient(
      "--frames 1500 --await-network --random-seed 3 --tap 30:Canvas/LoginBase/OverlayCanvas/Tap "
      "--show-dialog 900:summon-result --tap 1100:Canvas/SummonResult/Window/CloseButton "
      "--show-dialog 1200:summon-showcase --size 640x360 --screenshots '" +
          (folder / "screens") + "' --every 100",
      kScriptedLogin + " --");
  ASSERT_EQ(run.exitCode, 0) << Failure(run);
  EXPECT_EQ(run.log.find("is missing"), std::string::npos) << "every sprite, texture and font is there: " << run.log;
  ASSERT_NE(run.log.find("opening summon-showcase"), std::string::npos) << run.log;
  // Frames at fixed times once each screen's opening animation is over (the reveal's
  // stars and hint come in over its first two seconds).
  const std::pair<std::string, const char*> states[] = {
      {folder / "screens/frame-001000.png", "summon_result_first_state"},
      {folder / "screens/frame-001400.png", "summon_showcase_first_state"}};
  for (const auto& [picture, name] : states) {
    SCOPED_TRACE(name);
    std::shared_ptr<Texture2D> frame = Texture2D::FromPng(name, golden::ReadFile(picture));
    ASSERT_NE(frame, nullptr) << run.log;
    EXPECT_TRUE(golden::ImageMatchesGolden(GAME_SOURCE_DIR "/tests/app/goldens/" + std::string(name) + ".png",
                                           frame->width(), frame->height(), frame->pixels(), APP_TEST_OUTPUT,
                                           {.channel = 8, .pixels = 300}));
  }
}

// The hero detail screen in its first state, opened by a tap on the first hero of the
// barracks after the scripted login, drawn off-screen at 640x360 against its golden
// picture.
TEST(ClientRunTest, HeroDetailFirstStateMatchesItsGolden) {
  ExpectScreenMatches("--frames 1300 --await-network --random-seed 3 " + kLoginTap +
                          "--tap 900:Canvas/SystemTray/ButtonLayout/ButtonBarracks"
                          " --tap '1100:Canvas/Barracks/Content/Scroll/Viewport/Layout/Template(Clone)'",
                      "Pawn", "hero_detail_first_state");
}

// The skin panel of the hero detail screen in its first state: the first hero of the
// barracks after the scripted login, then its skins button, drawn off-screen at 640x360
// against its golden picture once the panel and its list have settled.
TEST(ClientRunTest, SkinViewerFirstStateMatchesItsGolden) {
  TempFolder folder("skin-viewer-picture");
  const ClientRun run = RunClient(
      "--frames 1501 --await-network --random-seed 3 --tap 30:Canvas/LoginBase/OverlayCanvas/Tap "
      "--tap 900:Canvas/SystemTray/ButtonLayout/ButtonBarracks "
      "--tap '1100:Canvas/Barracks/Content/Scroll/Viewport/Layout/Template(Clone)' "
      "--tap 1300:Canvas/Pawn/Content/LeftButtonLayout/ButtonSkin "
      "--size 640x360 --screenshots '" +
          (folder / "screens") + "' --every 500",
      kScriptedLogin + " --");
  ASSERT_EQ(run.exitCode, 0) << Failure(run);
  EXPECT_EQ(run.log.find("is missing"), std::string::npos) << "every sprite, texture and font is there: " << run.log;
  ExpectPictureMatchesGolden(folder / "screens/frame-001500.png", "skin_viewer_first_state");
}

// The hero handbook in its first state (the hero page with every sample hero), opened by
// the barracks' handbook button after the scripted login, drawn off-screen at 640x360
// against its golden picture.
TEST(ClientRunTest, HeroHandbookFirstStateMatchesItsGolden) {
  ExpectScreenMatches("--frames 1300 --await-network --random-seed 3 " + kLoginTap +
                          "--tap 900:Canvas/SystemTray/ButtonLayout/ButtonBarracks"
                          " --tap 1100:Canvas/Barracks/TeamSection/ButtonLayout/ButtonHandbook",
                      "PawnHandbook", "hero_handbook_first_state");
}

// The hero story popup, opened by the story button of the hero detail screen (the
// barracks from the tray, its first hero, paged back to the last one, who has a story):
// the hero's portrait and name, the story and the handbook reward to claim.
TEST(ClientRunTest, StoryPopupFirstStateMatchesItsGolden) {
  ExpectHeroScreenMatches(
      "--tap 900:Canvas/SystemTray/ButtonLayout/ButtonBarracks "
      "--tap '1100:Canvas/Barracks/Content/Scroll/Viewport/Layout/Template(Clone)' "
      "--tap 1250:Canvas/Pawn/Content/Attributes/PawnSwitch/ButtonPrev "
      "--tap 1400:Canvas/Pawn/Content/RightCenterLayout/ButtonStory",
      "PawnStory", "story_popup_first_state");
}

// The skill catalogue the hub's button opens: the ultra skills of the first class at
// the first level.
TEST(ClientRunTest, SkillCatalogueFirstStateMatchesItsGolden) {
  ExpectHeroScreenMatches("--tap 900:Canvas/Castle/MinorSystems/LowerCanvas/ButtonSkillCatalog", "SkillCatalog",
                          "skill_catalog_first_state");
}

// A seeded serverless battle drawn off-screen, its picture at one frame against a golden
// picture; every sprite, texture and font is there.
void ExpectBattlePictureMatches(const std::string& battle, const std::string& options, int frame,
                                const std::string& golden, int pixels = 300) {
  TempFolder folder("battle-picture");
  const std::string picture = folder / "picture.png";
  const ClientRun run =
      RunClient("--init-config Config/InitConfigServerless --designer-root '" GAME_SOURCE_DIR
                "/data/ServerlessTool' --serverless-battles " +
                battle + " " + options + " --log-level warning --frames " + std::to_string(frame + 1) + " --at-frame " +
                std::to_string(frame) + " --screenshot '" + picture + "'");
  ASSERT_EQ(run.exitCode, 0) << run.log;
  std::shared_ptr<Texture2D> drawn = Texture2D::FromPng(golden, golden::ReadFile(picture));
  ASSERT_NE(drawn, nullptr) << run.log;
  EXPECT_EQ(run.log.find("is missing"), std::string::npos) << run.log;
  EXPECT_TRUE(golden::ImageMatchesGolden(GAME_SOURCE_DIR "/tests/app/goldens/" + golden + ".png", drawn->width(),
                                         drawn->height(), drawn->pixels(), APP_TEST_OUTPUT,
                                         {.channel = 8, .pixels = pixels}));
}

// The battle menu over the seeded PvE battle at its first moment: the loot counters at
// 0 and the time limit counting down (a new account sees no retreat or play rate).
TEST(ClientRunTest, BattleMenuOverThePvEBattleMatchesItsGolden) {
  ExpectBattlePictureMatches("pve", "--battle-seed 7 --size 640x360", 400, "battle_menu_first_state");
}

// The offline tool's seeded PvP battle, started by its battle button and played to its
// end: the settled result screen stands over the stopped stage with nothing of the battle
// menu behind it (no loot counters, no countdown) and no account row, against its golden.
TEST(ClientRunTest, OfflineBattleResultMatchesItsGolden) {
  TempFolder folder("serverless-result");
  const ClientRun run = RunClient("--init-config Config/InitConfigServerless --designer-root '" GAME_SOURCE_DIR
                                  "/data/ServerlessTool' --random-seed 3 --battle-seed 7 --log-level warning "
                                  "--frames 4200 --tap 60:Canvas/ServerlessClient/Layout/ButtonBattle --size 640x360 "
                                  "--screenshots '" +
                                  (folder / "screens") + "' --per-screen");
  ASSERT_EQ(run.exitCode, 0) << Failure(run);
  EXPECT_EQ(run.log.find("is missing"), std::string::npos) << "every sprite, texture and font is there: " << run.log;
  // The result's last settled state: its sequence has run and its buttons are revealed.
  std::string picture;
  for (const auto& entry : std::filesystem::directory_iterator(folder / "screens"))
    if (const std::string path = entry.path().string(); path.ends_with("-BattleResult.png") && path > picture)
      picture = path;
  ASSERT_FALSE(picture.empty()) << "the result screen did not open: " << run.log;
  ExpectPictureMatchesGolden(picture, "serverless_result_first_state");
}

// A tap on the first hero of the seeded PvE battle (through the battle camera, on its
// tap sphere) shows the pawn inspector over the battle: the hero's icon, name, health
// and charge.
TEST(ClientRunTest, PawnInspectorOverThePvEBattleMatchesItsGolden) {
  ExpectBattlePictureMatches("pve", "--battle-seed 7 --size 640x360 --tap 400:_TapCollider", 410,
                             "battle_pawn_inspector");
}

// The party tag strip over the seeded PvE battle once the heroes have fought a while:
// portraits, HP gauges, ultra charges and the synergy icon of the team, drawn at
// 1280x720 so that the strip's numbers can be read.
TEST(ClientRunTest, PartyTagOverThePvEBattleMatchesItsGolden) {
  ExpectBattlePictureMatches("pve", "--battle-seed 7 --size 1280x720", 600, "party_tag_pve_battle", 1200);
}

// Three moments of the seeded PvE battle drawn off-screen at 640x360 (the party on its
// march, after the first skirmish, at the boss), each against its golden picture, as
// the login screen's: what the battle camera frames and what it shows there.
TEST(ClientRunTest, SeededPvEBattleMomentsMatchTheirGoldens) {
  TempFolder folder("battle-pictures");
  const ClientRun run = RunClient("--init-config Config/InitConfigServerless --designer-root '" GAME_SOURCE_DIR
                                  "/data/ServerlessTool' --serverless-battles pve --battle-seed 7 --size 640x360 "
                                  "--log-level warning --screenshots '" +
                                  folder.path() + "' --every 400");
  ASSERT_EQ(run.exitCode, 0) << run.log;
  for (const char* moment : {"000400", "000800", "001200"}) {
    std::shared_ptr<Texture2D> frame =
        Texture2D::FromPng(moment, golden::ReadFile(folder / ("frame-" + std::string(moment) + ".png")));
    ASSERT_NE(frame, nullptr) << moment << ": " << run.log;
    EXPECT_TRUE(golden::ImageMatchesGolden(
        GAME_SOURCE_DIR "/tests/app/goldens/battle_pve_frame_" + std::string(moment) + ".png", frame->width(),
        frame->height(), frame->pixels(), APP_TEST_OUTPUT, {.channel = 8, .pixels = 300}))
        << moment;
  }
}

// The seeded PvP battle 21 frames after a player hero of tier 2 fires its ultra: its
// show-off across the screen with the ultra's name, its portrait shown once (the band
// covers the close-up panel, which a hero of tier 1 shows alone).
TEST(ClientRunTest, UltraCloseUpOverThePvPBattleMatchesItsGolden) {
  ExpectBattlePictureMatches("pvp", "--battle-seed 8 --size 640x360", 1350, "ultra_close_up_moment");
}

// The battle start banner over the seeded PvE battle as its countdown begins.
TEST(ClientRunTest, BattleStartBannerOverThePvEBattleMatchesItsGolden) {
  ExpectBattlePictureMatches("pve", "--battle-seed 7 --size 640x360", 250, "battle_start_banner");
}

// The boss tag over the seeded PvE battle of chapter 1005 while its boss is fought:
// the boss's faction icon, name and health gauge under the time limit.
TEST(ClientRunTest, BossTagOverThePvEBattleMatchesItsGolden) {
  ExpectBattlePictureMatches("pve", "--serverless-chapter 1005 --battle-seed 7 --size 1280x720", 1000,
                             "boss_tag_pve_battle", 1200);
}

// The offline tool's campaign battle, started as a player starts it (the mode switch to
// PvE, then the battle button): its end opens the result screen, whose reward sequence
// gives each hero of the team a growth row, and confirm (pressed once the sequence has
// finished) returns to the tool.
TEST(ClientRunTest, TheOfflineCampaignBattleEndsOnTheRewardResultAndConfirmReturnsToTheTool) {
  const ClientRun run = RunClient(
      "--init-config Config/InitConfigServerless --designer-root '" GAME_SOURCE_DIR
      "/data/ServerlessTool' --battle-seed 7 --log-level warning --frames 1800 --dump-screens "
      "--tap 150:Canvas/ServerlessClient/Layout/ButtonSwitchMode --tap 200:Canvas/ServerlessClient/Layout/ButtonBattle "
      "--tap 1750:BattleResult/ButtonLayout/ButtonConfirm");
  ASSERT_EQ(run.exitCode, 0) << run.log;
  const std::map<int, std::string> dumps = Dumps(run.out);
  std::string rows;  // the last dump of the result screen
  int closedAt = -1;
  for (const auto& [frame, dump] : dumps) {
    if (dump.find("top BattleResult (UISystemBattleResult)") != std::string::npos) rows = dump;
    if (frame > 1750 && dump.find("BattleResult") == std::string::npos && closedAt < 0) closedAt = frame;
  }
  ASSERT_FALSE(rows.empty()) << run.out;
  std::size_t count = 0;
  for (std::size_t at = rows.find("text Window/Main/Team/Template(Clone)/DynamicLevel"); at != std::string::npos;
       at = rows.find("text Window/Main/Team/Template(Clone)/DynamicLevel", at + 1))
    ++count;
  EXPECT_EQ(count, 4u) << "one row per hero of the team: " << rows;
  EXPECT_NE(rows.find("text Window/Main/Team/Template(Clone)/Growth \"+0\""), std::string::npos) << rows;
  EXPECT_NE(closedAt, -1) << "confirm leaves the result screen: " << run.out;
}

// The bounty board in its first state, opened by the mode map's bounty button after the
// scripted login (the account then at chapter 1008, where the board opens) with four task
// slots: two waiting, one running and one finished. Drawn off-screen at 640x360 against
// its golden picture.
TEST(ClientRunTest, BountyBoardFirstStateMatchesItsGolden) {
  TempFolder folder("bounty-picture");
  {
    std::ofstream out(folder / "transcript.txt");
    out << AfterTheLogin(
        "PlayerLoad mNickname=\"Ann\" mCreateTime=1700000000 mCurrentChapter=1008 mLastRewardReceiveTime=1766982000 "
        "mLevel=30 mExperience=12345 mAvatar=101 mActiveTeam=0 mMoney=[5000, 120] mGuideStep=99 mSubGuideStep=1\n"
        "PawnLoad records=[{mID=11 mKind=101 mRarity=3 mLevel=20 mExperience=150}, {mID=12 mKind=104 mRarity=2 "
        "mLevel=12}, {mID=13 mKind=107 mRarity=4 mLevel=25}]\n"
        "BountyLevelUpdate mPlayer=4711 mLevel=2 mRefreshDays=20450 mFinishedTimes=[3, 1]\n"
        "BountyTaskUpdate records=[{mPlayer=4711 mIndex=0 mTaskId=302 mRefDays=20450 mIsOpen=1}, "
        "{mPlayer=4711 mIndex=1 mTaskId=102 mRefDays=20450 mState=1 mIsOpen=1 mStartTime=1766999000 mPawn1=13}, "
        "{mPlayer=4711 mIndex=2 mTaskId=201 mRefDays=20450 mState=1 mIsOpen=1 mStartTime=1766980000 mPawn1=11}, "
        "{mPlayer=4711 mIndex=3 mTaskId=402 mRefDays=20450 mIsOpen=1}]\n");
  }
  const ClientRun run = RunClient(
      "--frames 1100 --await-network --random-seed 3 --tap 30:Canvas/LoginBase/OverlayCanvas/Tap "
      "--tap 900:Canvas/SystemTray/ButtonLayout/ButtonAdventure "
      "--tap 1000:Canvas/ModeSelection/Scroll/Viewport/WorldRoot/ButtonBountyTask/Button --size 640x360 "
      "--screenshots '" +
          (folder / "screens") + "' --per-screen",
      std::string("'") + SCRIPTED_SERVER_PATH + "' '" + (folder / "transcript.txt") +
          "' --salt-file '" GAME_SOURCE_DIR "/data/auth_salt.txt' --");
  ASSERT_EQ(run.exitCode, 0) << Failure(run);
  std::string picture;
  for (const auto& entry : std::filesystem::directory_iterator(folder / "screens"))
    if (entry.path().filename().string().ends_with("-BountyTask.png")) picture = entry.path().string();
  ASSERT_FALSE(picture.empty()) << "the board did not open from the mode map: " << run.log;
  std::shared_ptr<Texture2D> frame = Texture2D::FromPng("bounty-board", golden::ReadFile(picture));
  ASSERT_NE(frame, nullptr) << run.log;
  EXPECT_EQ(run.log.find("is missing"), std::string::npos) << "every sprite, texture and font is there: " << run.log;
  // The day's countdown and the running task's time follow the server clock, which moves
  // with the wall clock between the login and the picture: their digits (about 600
  // pixels) may differ from run to run; anything else that moves breaks the match.
  EXPECT_TRUE(golden::ImageMatchesGolden(GAME_SOURCE_DIR "/tests/app/goldens/bounty_board_first_state.png",
                                         frame->width(), frame->height(), frame->pixels(), APP_TEST_OUTPUT,
                                         {.channel = 8, .pixels = 900}));
}

// The summon wish list in its first state, opened from the summon hall's wish-list button
// after the scripted login with today's free pull not yet taken (one Ember list of three
// places holding one hero, the candidate panel folded), drawn off-screen at 640x360
// against its golden picture.
TEST(ClientRunTest, WishListFirstStateMatchesItsGolden) {
  TempFolder folder("wish-list-transcript");
  std::ofstream(folder / "transcript.txt") << LoginWithFreePull();
  ExpectScreenMatches("--frames 1300 --await-network --random-seed 3 " + kLoginTap +
                          "--tap 900:Canvas/SystemTray/ButtonLayout/ButtonSummon"
                          " --tap 1150:Canvas/Summon/ButtonRoot/ButtonWishList",
                      "WishList", "wish_list_first_state", ScriptedServerCommand(folder / "transcript.txt"));
}

// A batch pull in the summon hall after the scripted login (with ninety scrolls, today's
// free pull not yet taken): the
// hall's batch button and its confirmation, the server's ten new heroes and the pull
// reply, the summon on the stage, then the card showcase dealing them face down;
// reveal-all turns the ten cards, and the showcase with every card face up and its
// close offer is drawn off-screen at 640x360 against its golden picture.
TEST(ClientRunTest, CardShowcaseWithEveryCardTurnedMatchesItsGolden) {
  TempFolder folder("card-showcase-picture");
  {
    std::string login = LoginWithFreePull();
    const std::string money = "mMoney=[5000, 120]";
    const size_t at = login.find(money);
    ASSERT_NE(at, std::string::npos);
    login.insert(at + money.size(), " mSummon=[90, 0]");
    std::ofstream out(folder / "transcript.txt");
    out << login
        << "await PawnPull\n"
           "PawnLoad records=[{mID=51 mKind=101 mRarity=3 mLevel=1}, {mID=52 mKind=102 mRarity=2 mLevel=1}, "
           "{mID=53 mKind=103 mRarity=4 mLevel=1}, {mID=54 mKind=104 mRarity=5 mLevel=1}, "
           "{mID=55 mKind=105 mRarity=6 mLevel=1}, {mID=56 mKind=106 mRarity=7 mLevel=1}, "
           "{mID=57 mKind=107 mRarity=8 mLevel=1}, {mID=58 mKind=108 mRarity=9 mLevel=1}, "
           "{mID=59 mKind=110 mRarity=10 mLevel=1}, {mID=60 mKind=111 mRarity=3 mLevel=1}]\n"
           "raw PawnPull 0a00330000003400000035000000360000003700000038000000390000003a0000003b0000003c000000\n";
  }
  const std::string picture = folder / "showcase.png";
  const ClientRun run = RunClient(
      "--frames 2301 --await-network --random-seed 3 --tap 30:Canvas/LoginBase/OverlayCanvas/Tap "
      "--tap 900:Canvas/SystemTray/ButtonLayout/ButtonSummon --tap 1150:Canvas/Summon/ButtonRoot/ButtonBatchSummon "
      "--tap '1250:Canvas/PopupBox(Clone)/Window/ButtonLayout/ButtonOK' "
      "--tap 2000:Canvas/SummonShowcase2/RevealButton --size 640x360 --screenshot '" +
          picture + "' --at-frame 2300",
      std::string("'") + SCRIPTED_SERVER_PATH + "' '" + (folder / "transcript.txt") +
          "' --salt-file '" GAME_SOURCE_DIR "/data/auth_salt.txt' --");
  ASSERT_EQ(run.exitCode, 0) << Failure(run);
  EXPECT_EQ(run.log.find("is missing"), std::string::npos) << "every sprite, texture and font is there: " << run.log;
  ASSERT_TRUE(std::filesystem::exists(picture)) << run.log;
  ExpectPictureMatchesGolden(picture, "card_showcase_all_face_up");
}

// The summon hall's rate viewer and appointment selector in their first states: the
// hall from the tray after the scripted login (its account appointing hero 109 with 2
// of 3 chances left, today's free pull not yet taken), the rates of the standard pool it opens on, then one page back
// to the appointment pool, whose appointed-hero card opens the selector, each drawn off-screen at 640x360 against its
// golden.
TEST(ClientRunTest, SummonAppointSelectorAndRateViewerFirstStatesMatchTheirGoldens) {
  TempFolder folder("summon-panels-picture");
  {
    std::ofstream out(folder / "transcript.txt");
    out << LoginWithFreePull()
        << "SummonAppointLoad mSummonPoolKind=20000 mAppointPawnKind=109 mUsedCount=1 mTotalCount=3 mRarityCount=12 "
           "mStartTimeStamp=1766990000\n";
  }
  const ClientRun run = RunClient(
      "--frames 1301 --await-network --random-seed 3 --tap 30:Canvas/LoginBase/OverlayCanvas/Tap "
      "--tap 900:Canvas/SystemTray/ButtonLayout/ButtonSummon "
      "--tap 1000:Canvas/Summon/SummonPoolViewer/ButtonViewRate "
      "--tap 1120:Canvas/Summon/RateViewer/Window/ButtonClose "
      "--tap 1150:Canvas/Summon/SummonPoolViewer/ButtonPrev "
      "--tap 1250:Canvas/Summon/SummonPoolViewer/ButtonAppointQuality/Template --size 640x360 "
      "--screenshots '" +
          (folder / "screens") + "' --every 100",
      std::string("'") + SCRIPTED_SERVER_PATH + "' '" + (folder / "transcript.txt") +
          "' --salt-file '" GAME_SOURCE_DIR "/data/auth_salt.txt' --");
  ASSERT_EQ(run.exitCode, 0) << Failure(run);
  EXPECT_EQ(run.log.find("is missing"), std::string::npos) << "every sprite, texture and font is there: " << run.log;
  const std::pair<std::string, const char*> states[] = {
      {folder / "screens/frame-001100.png", "summon_rate_viewer_first_state"},
      {folder / "screens/frame-001300.png", "summon_appoint_selector_first_state"}};
  for (const auto& [picture, name] : states) {
    SCOPED_TRACE(name);
    std::shared_ptr<Texture2D> frame = Texture2D::FromPng(name, golden::ReadFile(picture));
    ASSERT_NE(frame, nullptr) << run.log;
    EXPECT_TRUE(golden::ImageMatchesGolden(GAME_SOURCE_DIR "/tests/app/goldens/" + std::string(name) + ".png",
                                           frame->width(), frame->height(), frame->pixels(), APP_TEST_OUTPUT,
                                           {.channel = 8, .pixels = 300}));
  }
}

// The limit-break point allocator of hero 13 after four limit breaks with three points
// spent, as the developer dialog opens it: what is left, the four attributes and the
// reset price.
TEST(ClientRunTest, LimitBreakPointAllocatorFirstStateMatchesItsGolden) {
#ifndef GAME_DEVELOPER_BUILD
  GTEST_SKIP() << "--show-dialog is in developer builds only";
#endif
  ExpectHeroScreenMatches("--show-dialog 900:limit-break-points", "PawnLimitBreakPointAllocator",
                          "limit_break_point_allocator_first_state",
                          "PawnUpdate id=13 rarity=4 level=25 experience=0 limitBreakCount=4 "
                          "limitBreakPoints=[2, 0, 1, 0] awakeningTier=0\n");
}

// The loadout editor of the first hero with two saved templates (a full one and a
// weapon alone) and an empty one, as the developer dialog opens it.
TEST(ClientRunTest, LoadoutEditorFirstStateMatchesItsGolden) {
#ifndef GAME_DEVELOPER_BUILD
  GTEST_SKIP() << "--show-dialog is in developer builds only";
#endif
  ExpectHeroScreenMatches(
      "--show-dialog 900:loadout-editor", "LoadoutEditor", "loadout_editor_first_state",
      "GearLoad records=[{mID=24 mKind=21011}, {mID=25 mKind=70100}, {mID=26 mKind=40101 mLevel=5}]\n"
      "LoadoutLoad records=[{mID=5 mPawnID=11 mType=10 mGears=[26, 24, 25]}, "
      "{mID=6 mPawnID=11 mType=11 mGears=[21]}]\n");
}

// The level reset in its first state, opened by the barracks' reset button (the barracks
// from the tray after the scripted login), drawn off-screen at 640x360 against its golden
// picture.
TEST(ClientRunTest, LevelResetFirstStateMatchesItsGolden) {
  ExpectScreenMatches("--frames 1300 --await-network --random-seed 3 " + kLoginTap +
                          "--tap 900:Canvas/SystemTray/ButtonLayout/ButtonBarracks"
                          " --tap 1100:Canvas/Barracks/TeamSection/ButtonLayout/ButtonLevelReset",
                      "PawnLevelResetor", "level_reset_first_state");
}

// The merge path preview of the barracks' first hero, opened by the hero detail screen's
// merge preview button: every step of its kind, the current one highlighted.
TEST(ClientRunTest, MergePreviewFirstStateMatchesItsGolden) {
  ExpectHeroScreenMatches(
      "--tap 900:Canvas/SystemTray/ButtonLayout/ButtonBarracks "
      "--tap '1100:Canvas/Barracks/Content/Scroll/Viewport/Layout/Template(Clone)' "
      "--tap 1250:Canvas/Pawn/Content/Attributes/ButtonPawnMergePreview",
      "PawnMergePreview", "merge_preview_first_state");
}

// The rarity upgrade over its developer scene's sample roster: the target, the two empty
// fodder slots and the heroes of its kind that may fill them.
TEST(ClientRunTest, RarityUpgradeFirstStateMatchesItsGolden) {
#ifndef GAME_DEVELOPER_BUILD
  GTEST_SKIP() << "the rarity upgrade's sample scene is in developer builds only";
#else
  TempFolder folder("rarity-upgrade-picture");
  const std::string picture = folder / "scene.png";
  const ClientRun run = RunClient("--scene RarityUpgradeShowcase --frames 91 --size 640x360 --screenshot '" + picture +
                                  "' --at-frame 90");
  ASSERT_EQ(run.exitCode, 0) << run.log;
  EXPECT_EQ(run.log.find("is missing"), std::string::npos) << "every sprite, texture and font is there: " << run.log;
  ExpectPictureMatchesGolden(picture, "rarity_upgrade_first_state");
#endif
}

// The batch merge in its first state after the scripted login of
// data/transcripts/batchmerge.txt (same-hero copies of two heroes, the silver for all
// their merges), opened by the developer dialog over the roster's merges as the temple of
// ascension opens it: three rows ticked, one of two fodder heroes, and the cost line,
// drawn off-screen at 640x360 against its golden picture.
TEST(ClientRunTest, BatchMergeFirstStateMatchesItsGolden) {
#ifndef GAME_DEVELOPER_BUILD
  GTEST_SKIP() << "--show-dialog is in developer builds only";
#endif
  TempFolder folder("batch-merge-picture");
  const std::string server = std::string("'") + SCRIPTED_SERVER_PATH +
                             "' '" GAME_SOURCE_DIR "/data/transcripts/batchmerge.txt' --salt-file '" GAME_SOURCE_DIR
                             "/data/auth_salt.txt' --";
  const ClientRun run = RunClient(
      "--frames 1000 --await-network --random-seed 3 --tap 30:Canvas/LoginBase/OverlayCanvas/Tap "
      "--show-dialog 900:batch-merge --size 640x360 --screenshots '" +
          (folder / "screens") + "' --every 100",
      server);
  ASSERT_EQ(run.exitCode, 0) << Failure(run);
  EXPECT_EQ(run.log.find("is missing"), std::string::npos) << "every sprite, texture and font is there: " << run.log;
  ASSERT_NE(run.log.find("opening batch-merge"), std::string::npos) << run.log;
  ExpectPictureMatchesGolden(folder / "screens/frame-001000.png", "batch_merge_first_state");
}

// The temple of ascension in its first state, opened by the barracks' batch-merge button
// after the scripted login of data/transcripts/temple.txt (three rarity-9 heroes that can
// merge), and its result panel once the merge of the first hero with the next two has
// been revealed (the reply of the transcript) and its attribute rows have counted up to
// the new hero's values, each drawn off-screen at 640x360 against its golden picture.
// The result is photographed once its rows have settled, whatever frame the reply came
// in.
TEST(ClientRunTest, TempleOfAscensionAndItsMergeResultMatchTheirGoldens) {
  const std::string server = std::string("'") + SCRIPTED_SERVER_PATH +
                             "' '" GAME_SOURCE_DIR "/data/transcripts/temple.txt' --salt-file '" GAME_SOURCE_DIR
                             "/data/auth_salt.txt' --";
  const std::string grid = "Canvas/TempleOfAscension/Content/Scroll/Viewport/Content/";
  const std::string taps =
      "--await-network --random-seed 3 --tap 30:Canvas/LoginBase/OverlayCanvas/Tap "
      "--tap 900:Canvas/SystemTray/ButtonLayout/ButtonBarracks "
      "--tap 1100:Canvas/Barracks/TeamSection/ButtonLayout/ButtonBatchMerge --size 640x360 ";
  {
    TempFolder folder("temple-picture");
    const ClientRun run =
        RunClient("--frames 1250 " + taps + "--screenshots '" + (folder / "screens") + "' --per-screen", server);
    ASSERT_EQ(run.exitCode, 0) << Failure(run);
    EXPECT_EQ(run.log.find("is missing"), std::string::npos) << "every sprite, texture and font is there: " << run.log;
    std::string picture;
    for (const auto& entry : std::filesystem::directory_iterator(folder / "screens"))
      if (picture.empty() && entry.path().filename().string().ends_with("-TempleOfAscension.png"))
        picture = entry.path().string();
    ASSERT_FALSE(picture.empty()) << "the temple did not open from the barracks: " << run.log;
    ExpectPictureMatchesGolden(picture, "temple_of_ascension_first_state");
  }
  TempFolder folder("merge-result-picture");
  const std::string picture = folder / "result.png";
  const ClientRun run = RunClient(
      "--frames 2400 " + taps + "--tap 1300:" + grid + "Entry0 --tap 1350:" + grid + "Entry1 --tap 1400:" + grid +
          "Entry2 --tap 1450:Canvas/TempleOfAscension/ButtonMerge "
          "--tap 1550:Canvas/TempleOfAscension/MergeConfirm/Window/ButtonLayout/ButtonOK --screenshot '" +
          picture + "' --when-settled Canvas/TempleOfAscension/MergeSuccess/Window/After/Detail/Attribute",
      server);
  ASSERT_EQ(run.exitCode, 0) << Failure(run);
  EXPECT_EQ(run.log.find("did not settle"), std::string::npos) << Failure(run);
  EXPECT_EQ(run.log.find("is missing"), std::string::npos) << "every sprite, texture and font is there: " << run.log;
  ExpectPictureMatchesGolden(picture, "temple_merge_result");
}

// The single-hero merge screen of the roster's first hero in its first state (the
// developer build's --show-dialog hero-merge after the scripted login), drawn off-screen
// at 640x360 against its golden picture once its model stands on the pedestal.
TEST(ClientRunTest, PawnMergeFirstStateMatchesItsGolden) {
#ifndef GAME_DEVELOPER_BUILD
  GTEST_SKIP() << "--show-dialog is in developer builds only";
#endif
  TempFolder folder("pawn-merge-picture");
  const ClientRun run = RunClient(
      "--frames 1300 --await-network --random-seed 3 --tap 30:Canvas/LoginBase/OverlayCanvas/Tap "
      "--show-dialog 900:hero-merge --size 640x360 --screenshots '" +
          (folder / "screens") + "' --every 100",
      kScriptedLogin + " --");
  ASSERT_EQ(run.exitCode, 0) << Failure(run);
  EXPECT_EQ(run.log.find("is missing"), std::string::npos) << "every sprite, texture and font is there: " << run.log;
  ASSERT_NE(run.log.find("opening hero-merge"), std::string::npos) << run.log;
  ExpectPictureMatchesGolden(folder / "screens/frame-001300.png", "pawn_merge_first_state");
}

namespace {

// The sample configuration record with the crystal's rules filled in: 6 slots shown, 1 by
// default, a day's cooldown, 20 gold an hour, level caps 100/140/180 by tier and a
// crystal that grows from level 240. The rules' place is the first byte that moves the
// record's count of slots shown.
std::string CrystalConfigurationLine(const std::string& transcript) {
  const std::string prefix = "raw ServerConfigurationLoad ";
  const size_t begin = transcript.find(prefix);
  if (begin == std::string::npos) return {};
  const size_t end = transcript.find('\n', begin);
  const std::string hex = transcript.substr(begin + prefix.size(), end - begin - prefix.size());
  std::vector<uint8_t> body;
  for (size_t i = 0; i + 1 < hex.size(); i += 2)
    body.push_back(static_cast<uint8_t>(std::stoi(hex.substr(i, 2), nullptr, 16)));
  size_t at = 0;
  for (; at < body.size(); ++at) {
    std::vector<uint8_t> marked = body;
    marked[at] = static_cast<uint8_t>(marked[at] + 1);
    NetReader reader(marked);
    ServerConfiguration record;
    try {
      record.Read(reader);
    } catch (const std::exception&) {
      continue;
    }
    if (record.mCrystalModule.mMaxResonatingCrystalNum == 1) break;
  }
  if (at >= body.size()) return {};
  const auto put = [&body](size_t& p, int64_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) body[p++] = static_cast<uint8_t>(static_cast<uint64_t>(value) >> (8 * i));
  };
  for (const auto& [value, bytes] :
       {std::pair<int64_t, int>{6, 2}, {1, 2}, {86400, 8}, {20, 4}, {100, 4}, {140, 4}, {180, 4}, {240, 4}})
    put(at, value, bytes);
  std::string line = prefix;
  for (const uint8_t b : body) line += fmt::format("{0:02x}", b);
  return line + "\n";
}

}  // namespace

// The resonating crystal in its first state, opened by the barracks' crystal button after
// the scripted login with the crystal's rules and two top heroes added: the heroes on their
// pedestals around the crystal ball, slot 1's hero, two free slots and the locked ones,
// drawn off-screen at 640x360 against its golden picture.
TEST(ClientRunTest, ResonatingCrystalFirstStateMatchesItsGolden) {
  TempFolder folder("crystal-picture");
  const std::string login = golden::ReadFile(GAME_SOURCE_DIR "/data/transcripts/login.txt");
  const std::string configuration = CrystalConfigurationLine(login);
  ASSERT_FALSE(configuration.empty());
  {
    std::ofstream out(folder / "transcript.txt");
    out << login << configuration << "ResonatingCrystalTopPawnsNotify pawns=[13, 11, 0, 0]\n";
  }
  const ClientRun run = RunClient(
      "--frames 1201 --await-network --random-seed 3 --tap 30:Canvas/LoginBase/OverlayCanvas/Tap "
      "--tap 900:Canvas/SystemTray/ButtonLayout/ButtonBarracks "
      "--tap 1000:Canvas/Barracks/TeamSection/ButtonLayout/ButtonResonate --size 640x360 "
      "--screenshots '" +
          (folder / "screens") + "' --every 1200",
      std::string("'") + SCRIPTED_SERVER_PATH + "' '" + (folder / "transcript.txt") +
          "' --salt-file '" GAME_SOURCE_DIR "/data/auth_salt.txt' --");
  ASSERT_EQ(run.exitCode, 0) << Failure(run);
  EXPECT_EQ(run.log.find("is missing"), std::string::npos) << "every sprite, texture and font is there: " << run.log;
  EXPECT_NE(run.log.find("opening UISystemResonatingCrystal"), std::string::npos) << run.log;
  ExpectPictureMatchesGolden(folder / "screens/frame-001200.png", "resonating_crystal_first_state");
}
