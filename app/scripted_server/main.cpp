// scripted_server TRANSCRIPT [options] [-- COMMAND ...]: serves the identify service,
// the login server and the world server on 127.0.0.1, playing the transcript
// (tests/support/ScriptedServer.h, docs/transcripts.md) to the client that connects.
// With a command after "--" it starts it once listening, with "--server-list URL
// --server-sync PORT" appended, so that one line runs a client against it.

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
#include <algorithm>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Crypto.h"
#include "support/ScriptedServer.h"
#include "support/Transcript.h"

extern char** environ;

namespace {

constexpr int kSaltLength = 80;

void PrintHelp() {
  std::puts(
      "usage: scripted_server TRANSCRIPT [TRANSCRIPT ...] [options] [-- COMMAND ...]\n"
      "  TRANSCRIPT ...     played one after the other as one transcript (a later file\n"
      "                     goes on from where the one before ended); lines are numbered\n"
      "                     through them in order, and the start says which file holds which\n"
      "  --http-port N      the identify service's port (default: 0, any free port)\n"
      "  --login-port N     the login server's port (default: 0)\n"
      "  --world-port N     the world server's port (default: 0)\n"
      "  --idle-seconds S   stop when the client is silent this long (default: 30),\n"
      "                     ending the command started below\n"
      "  --digest-requests  at the end, print the number of the client's requests (pings\n"
      "                     left out) and the SHA-256 digest of their bytes in order\n"
      "  --salt-file FILE   the salt that challenge answers are checked against (default:\n"
      "                     $SQUAD_AUTH_SALT_FILE, else data/auth_salt.txt; unchecked\n"
      "                     when it cannot be read)\n"
      "  -- COMMAND ...     run COMMAND with \"--server-list URL --server-sync PORT\" appended\n"
      "                     once listening (the client's --await-network asks the sync\n"
      "                     service at PORT when the transcript has answered it);\n"
      "                     the exit status is then the command's (128 + N on signal N), unless\n"
      "                     the transcript failed;\n"
      "                     the run ends when the command does, also before the transcript's end\n"
      "Everything listens on 127.0.0.1 only. Exit status 0 when the transcript played and\n"
      "the client closed its connection, 1 on a failed line or a silent client, 2 on usage.");
}

void Say(const std::string& line) {
  std::printf("scripted_server: %s\n", line.c_str());
  std::fflush(stdout);
}

bool ReadFile(const std::string& path, std::string& out) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::stringstream text;
  text << in.rdbuf();
  out = text.str();
  return true;
}

// The salt file's 80 characters, one line end after them ignored; empty when unreadable.
std::string ReadSalt(const std::string& path) {
  std::string text;
  if (!ReadFile(path, text)) return {};
  if (!text.empty() && text.back() == '\n') text.pop_back();
  if (!text.empty() && text.back() == '\r') text.pop_back();
  return text.size() == kSaltLength ? text : std::string();
}

bool ParsePort(const char* text, int& out) {
  char* end = nullptr;
  const long value = std::strtol(text, &end, 10);
  if (!*text || *end || value < 0 || value > 65535) return false;
  out = static_cast<int>(value);
  return true;
}

// Starts the command with the server list and the sync service appended; 0 when it
// could not start.
pid_t StartCommand(std::vector<std::string> command, const std::string& serverList, int syncPort) {
  command.push_back("--server-list");
  command.push_back(serverList);
  command.push_back("--server-sync");
  command.push_back(std::to_string(syncPort));
  std::vector<char*> argv;
  for (std::string& arg : command) argv.push_back(arg.data());
  argv.push_back(nullptr);
  pid_t pid = 0;
  if (posix_spawnp(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0) return 0;
  return pid;
}

// The command's exit status; a command ended by a signal says so and counts as 128 plus
// the signal's number, as a shell reports it.
int ExitCode(int status) {
  if (WIFEXITED(status)) return WEXITSTATUS(status);
  if (!WIFSIGNALED(status)) return 1;
  const int signal = WTERMSIG(status);
  std::fprintf(stderr, "scripted_server: the command ended on signal %d (%s)\n", signal, strsignal(signal));
  return 128 + signal;
}

int WaitCommand(pid_t pid) {
  int status = 0;
  while (waitpid(pid, &status, 0) < 0) {
    if (errno != EINTR) return 1;
  }
  return ExitCode(status);
}

// The command started above, asked without waiting: whether it has ended, and its exit
// code once it has.
struct CommandWatch {
  pid_t pid = 0;
  std::optional<int> code;
  bool Ended() {
    if (code) return true;
    int status = 0;
    const pid_t got = waitpid(pid, &status, WNOHANG);
    if (got == pid) code = ExitCode(status);
    else if (got < 0 && errno != EINTR) code = 1;
    return code.has_value();
  }
  // Ends the command, by its id, when it is still running, and waits for it: a run the
  // server gives up on must not leave a client behind with no server.
  void End() {
    if (pid == 0 || Ended()) return;
    kill(pid, SIGTERM);
    code = WaitCommand(pid);
  }
};

}  // namespace

int main(int argc, char** argv) {
  // A client that goes away mid-write is a failed send, not the end of the process.
  signal(SIGPIPE, SIG_IGN);
  std::vector<std::string> transcriptPaths;
  std::string saltPath;
  ScriptedServerOptions options;
  std::vector<std::string> command;
  bool digestRequests = false;
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    const bool hasValue = i + 1 < argc;
    if (arg == "--help" || arg == "-h") {
      PrintHelp();
      return 0;
    } else if (arg == "--") {
      command.assign(argv + i + 1, argv + argc);
      break;
    } else if (arg == "--http-port" || arg == "--login-port" || arg == "--world-port") {
      int& port = arg == "--http-port"    ? options.httpPort
                  : arg == "--login-port" ? options.loginPort
                                          : options.worldPort;
      if (!hasValue || !ParsePort(argv[++i], port)) {
        std::fprintf(stderr, "scripted_server: %s needs a port from 0 to 65535\n", argv[i - (hasValue ? 1 : 0)]);
        return 2;
      }
    } else if (arg == "--idle-seconds") {
      char* end = nullptr;
      options.idleSeconds = hasValue ? std::strtod(argv[++i], &end) : -1.0;
      if (!end || *end || !(options.idleSeconds > 0.0)) {
        std::fprintf(stderr, "scripted_server: --idle-seconds needs a positive number\n");
        return 2;
      }
    } else if (arg == "--digest-requests") {
      digestRequests = true;
    } else if (arg == "--salt-file") {
      if (!hasValue) {
        std::fprintf(stderr, "scripted_server: --salt-file needs a file\n");
        return 2;
      }
      saltPath = argv[++i];
    } else if (!arg.starts_with("--")) {
      transcriptPaths.emplace_back(arg);
    } else {
      std::fprintf(stderr, "scripted_server: unknown option \"%s\" (see --help)\n", argv[i]);
      return 2;
    }
  }
  if (transcriptPaths.empty()) {
    std::fprintf(stderr,
                 "usage: scripted_server TRANSCRIPT [TRANSCRIPT ...] [options] [-- COMMAND ...] (see --help)\n");
    return 2;
  }
  if (saltPath.empty()) {
    const char* named = std::getenv("SQUAD_AUTH_SALT_FILE");
    saltPath = named && *named ? named : "data/auth_salt.txt";
  }
  options.salt = ReadSalt(saltPath);
  if (options.salt.empty()) Say("no salt read from " + saltPath + "; challenge answers are not checked");

  std::string transcript;
  std::string transcriptName;  // the files, as failures name them
  int lines = 0;
  for (const std::string& path : transcriptPaths) {
    std::string text;
    if (!ReadFile(path, text)) {
      std::fprintf(stderr, "scripted_server: cannot read %s\n", path.c_str());
      return 1;
    }
    if (!text.empty() && text.back() != '\n') text += '\n';
    const int count = static_cast<int>(std::count(text.begin(), text.end(), '\n'));
    if (transcriptPaths.size() > 1)
      Say("lines " + std::to_string(lines + 1) + " to " + std::to_string(lines + count) + ": " + path);
    lines += count;
    transcript += text;
    transcriptName += (transcriptName.empty() ? "" : " + ") + path;
  }
  // A client that ends before the transcript does (a window closed, a headless run's
  // last frame) ends the run with its own exit status.
  CommandWatch watch;
  options.clientEnded = [&watch] { return watch.pid != 0 && watch.Ended(); };
  try {
    ScriptedServer server(transcript, options);
    server.report = Say;
    std::vector<uint8_t> requests;
    int requestCount = 0;
    if (digestRequests)
      server.requestSeen = [&](const std::vector<uint8_t>& frame) {
        requests.insert(requests.end(), frame.begin(), frame.end());
        ++requestCount;
      };
    Say("HTTP 127.0.0.1:" + std::to_string(server.httpPort()) + ", login server 127.0.0.1:" +
        std::to_string(server.loginPort()) + ", world server 127.0.0.1:" + std::to_string(server.worldPort()));
    Say("server list " + server.serverListUrl());
    pid_t child = 0;
    if (!command.empty()) {
      child = StartCommand(command, server.serverListUrl(), server.syncPort());
      if (child == 0) {
        std::fprintf(stderr, "scripted_server: cannot start %s\n", command[0].c_str());
        return 1;
      }
    }
    watch.pid = child;
    int code = 0;
    try {
      switch (server.Run()) {
        case ScriptedServer::Outcome::Done:
          Say("the transcript is done and the client has closed its connection");
          break;
        case ScriptedServer::Outcome::ClientEnded:
          Say("the client has ended before the transcript did; stopping");
          break;
        case ScriptedServer::Outcome::Idle:
          Say("the client was silent for " + std::to_string(static_cast<int>(options.idleSeconds)) + " s; stopping");
          code = 1;
          watch.End();
          break;
      }
    } catch (const std::exception& e) {
      std::fprintf(stderr, "scripted_server: %s: %s\n", transcriptName.c_str(), e.what());
      code = 1;
      watch.End();
    }
    if (child != 0) {
      const int childCode = watch.code ? *watch.code : WaitCommand(child);
      if (code == 0) code = childCode;
    }
    if (digestRequests)
      Say(std::to_string(requestCount) + " client requests, SHA-256 " + Crypto::ToHex(Crypto::Sha256(requests)));
    return code;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "scripted_server: %s: %s\n", transcriptName.c_str(), e.what());
    return 1;
  }
}
