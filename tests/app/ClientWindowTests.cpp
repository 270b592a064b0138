// The client in a real window under Xvfb: a mouse click, sent by xdotool to the window
// through the X server, reaches the login screen's tap target through the event
// system's routing and starts the login against the scripted server. Skipped when
// Xvfb or xdotool is not installed (set-up installs both).

#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "support/TempFolder.h"

extern char** environ;

namespace {

bool OnPath(const std::string& program) {
  return std::system(("command -v " + program + " >/dev/null 2>&1").c_str()) == 0;
}

// An Xvfb server on a display number it picks itself (-displayfd), stopped with the
// object. display() is empty when it could not start.
class VirtualDisplay {
 public:
  VirtualDisplay() {
    int fds[2];
    if (pipe(fds) != 0) return;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addclose(&actions, fds[0]);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    const std::string fd = std::to_string(fds[1]);
    std::vector<std::string> args = {"Xvfb", "-displayfd", fd, "-screen", "0", "1024x768x24", "-nolisten", "tcp"};
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    if (posix_spawnp(&mPid, "Xvfb", &actions, nullptr, argv.data(), environ) != 0) mPid = 0;
    posix_spawn_file_actions_destroy(&actions);
    close(fds[1]);
    // Xvfb writes its display number once it accepts clients: the read waits for that.
    std::string number;
    char c = 0;
    while (mPid != 0 && read(fds[0], &c, 1) == 1 && c != '\n') number.push_back(c);
    close(fds[0]);
    if (!number.empty()) mDisplay = ":" + number;
  }
  ~VirtualDisplay() {
    if (mPid == 0) return;
    kill(mPid, SIGTERM);
    waitpid(mPid, nullptr, 0);
  }
  const std::string& display() const { return mDisplay; }

 private:
  pid_t mPid = 0;
  std::string mDisplay;
};

TEST(ClientWindowTest, AMouseClickOnTheLoginScreenStartsTheLogin) {
  if (!OnPath("Xvfb") || !OnPath("xdotool")) GTEST_SKIP() << "Xvfb and xdotool are needed";
  VirtualDisplay xvfb;
  ASSERT_FALSE(xvfb.display().empty()) << "Xvfb did not start";
  TempFolder folder("client-window");
  // The client runs fixed-step in a 640x360 window; frames wait on the network. The
  // screen dump tells when the login screen is up; the scripted server's report tells
  // when the login's first request arrived.
  const std::string command = "DISPLAY=" + xvfb.display() + " '" + SCRIPTED_SERVER_PATH +
                              "' '" GAME_SOURCE_DIR "/data/transcripts/login.txt' --salt-file '" GAME_SOURCE_DIR
                              "/data/auth_salt.txt' -- '" +
                              CLIENT_PATH + "' --data '" GAME_SOURCE_DIR "/data' --persistent '" + folder.path() +
                              "' --window --headless --size 640x360 --frames 6000 --await-network --dump-screens 2>'" +
                              (folder / "stderr.txt") + "'";
  FILE* pipe = popen(command.c_str(), "r");
  ASSERT_NE(pipe, nullptr);
  bool clicked = false;
  bool loginStarted = false;
  std::string out;
  char line[4096];
  while (fgets(line, sizeof line, pipe)) {
    const std::string text = line;
    out += text;
    if (!clicked && text.find("(UISystemLoginBase)") != std::string::npos) {
      // Clicks in the window's middle, where the login screen's tap target covers it; a
      // few clicks a quarter-second apart, since the target takes taps once the screen
      // has opened.
      clicked = true;
      const std::string click = "DISPLAY=" + xvfb.display() +
                                " xdotool search --sync --onlyvisible --name Squad mousemove --window %1 320 180 "
                                "click --repeat 8 --delay 250 1 >/dev/null 2>&1 &";
      ASSERT_EQ(std::system(click.c_str()), 0);
    }
    if (text.find("expect AccountAuthenticateDefault") != std::string::npos) {
      loginStarted = true;
      break;
    }
  }
  // The login is under way: the client is stopped here, its run is not needed further.
  if (loginStarted) (void)std::system(("pkill -f -- 'persistent " + folder.path() + "' >/dev/null 2>&1").c_str());
  pclose(pipe);
  EXPECT_TRUE(clicked) << out;
  EXPECT_TRUE(loginStarted) << out;
}

}  // namespace
