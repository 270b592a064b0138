/*
 * Plays a list of battles as child processes of this same program and passes their output on in
 * list order. Run keeps starting children up to the job limit, each writing to its own files in a
 * scratch folder, and copies those files out by index while waitpid reports endings in whatever
 * order they come. The job list joins the two orders: a battle marked done writes nothing more, so
 * its files can be copied. The lowest failed index, not the earliest failure in time, decides
 * where the run stops.
 */
#include "BattleJobs.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <system_error>
#include <thread>

#include "platform/Log.h"
#include "platform/TextParse.h"

extern char** environ;

namespace fs = std::filesystem;

namespace {

// A temporary folder of the run's battle files, removed with everything in it.
class ScratchFolder {
 public:
  ScratchFolder() {
    std::error_code ec;
    // mkdtemp replaces the X's inside this buffer, so the path is taken from it only afterwards.
    // On failure mPath stays empty, which ok() reports and which keeps the destructor from
    // removing anything.
    std::string pattern = (fs::temp_directory_path(ec) / "client-battles-XXXXXX").string();
    if (ec) pattern = "/tmp/client-battles-XXXXXX";
    if (mkdtemp(pattern.data())) mPath = pattern;
  }
  ~ScratchFolder() {
    std::error_code ec;
    if (!mPath.empty()) fs::remove_all(mPath, ec);
  }
  // A copy's destructor would remove the folder while the other object still used it.
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;

  bool ok() const { return !mPath.empty(); }
  std::string File(std::size_t battle, const char* what) const {
    return (mPath / ("battle-" + std::to_string(battle) + what)).string();
  }

 private:
  fs::path mPath;
};

// One battle's process. done is set once the child has been reaped or could not be started; from
// then on its pid must not be signalled or matched, since the system may reuse the number.
struct Job {
  pid_t pid = -1;
  bool done = false;
  bool failed = false;
  std::string why;  // of a failure
};

// Turns a waitpid status into words: a child that returned 3 gives "exit code 3", one ended by
// SIGTERM gives "killed by signal 15" with the system's name for the signal in brackets.
std::string DescribeStatus(int status) {
  if (WIFEXITED(status)) return "exit code " + std::to_string(WEXITSTATUS(status));
  if (WIFSIGNALED(status)) {
    const char* name = strsignal(WTERMSIG(status));
    return "killed by signal " + std::to_string(WTERMSIG(status)) + (name ? std::string(" (") + name + ")" : "");
  }
  return "status " + std::to_string(status);
}

// Starts battle `index`: its standard output into its file, its trace into another
// when the run traces. The error text when it could not be started.
std::string Spawn(const BattleJobs::Plan& plan, const ScratchFolder& folder, std::size_t index, pid_t& pid) {
  std::vector<std::string> arguments;
  arguments.reserve(plan.arguments.size() + 5);
  arguments.push_back(plan.executable);
  arguments.insert(arguments.end(), plan.arguments.begin(), plan.arguments.end());
  arguments.push_back("--battle-index");
  arguments.push_back(std::to_string(index));
  if (!plan.trace.empty()) {
    arguments.push_back("--battle-trace");
    arguments.push_back(folder.File(index, ".trace"));
  }
  // These pointers lead into the strings of arguments, so that vector must not change from here
  // until posix_spawn has returned. The list ends with a null pointer, as exec requires.
  std::vector<char*> argv;
  argv.reserve(arguments.size() + 1);
  for (std::string& argument : arguments) argv.push_back(argument.data());
  argv.push_back(nullptr);

  const std::string out = folder.File(index, ".out");
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  // /proc/self/exe is the running program itself, so the child is the same binary even when
  // argv[0] is a bare name. posix_spawn returns its error number instead of setting errno.
  const int error = posix_spawn(&pid, "/proc/self/exe", &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  return error == 0 ? std::string() : std::strerror(error);
}

// Appends the file's bytes to out; false when it could not be read or written whole.
bool CopyFile(const std::string& path, std::FILE* out) {
  std::FILE* in = std::fopen(path.c_str(), "rb");
  if (!in) return false;
  // A short write clears ok for good, but the loop still reads on to the end of the file.
  char buffer[1 << 14];
  bool ok = true;
  std::size_t n = 0;
  while ((n = std::fread(buffer, 1, sizeof buffer, in)) > 0) ok = std::fwrite(buffer, 1, n, out) == n && ok;
  ok = !std::ferror(in) && ok;
  std::fclose(in);
  return ok;
}

}  // namespace

bool BattleJobs::ParseJobs(std::string_view text, int32_t& out) {
  if (text == "all") {
    // hardware_concurrency may return 0 when the count is unknown; the clamp makes that 1.
    out = std::clamp(static_cast<int32_t>(std::thread::hardware_concurrency()), 1, kMaxJobs);
    return true;
  }
  int32_t n = 0;
  if (!TextParse::TryParseInt32(text, n) || n < 0 || n > kMaxJobs) return false;
  out = std::max(n, 1);
  return true;
}

int BattleJobs::Run(const Plan& plan) {
  const auto started = std::chrono::steady_clock::now();
  std::FILE* trace = nullptr;
  if (!plan.trace.empty()) {
    // Opened before any battle starts, so a path that cannot be written ends the run at once.
    trace = std::fopen(plan.trace.c_str(), "wb");
    if (!trace) {
      std::fprintf(stderr, "client: cannot write the battle trace to %s\n", plan.trace.c_str());
      return 2;
    }
  }
  const ScratchFolder folder;
  if (!folder.ok()) {
    std::fprintf(stderr, "client: cannot make a temporary folder for the battles: %s\n", std::strerror(errno));
    if (trace) std::fclose(trace);
    return 1;
  }

  const std::size_t count = plan.battles.size();
  const std::size_t jobs = static_cast<std::size_t>(std::clamp(plan.jobs, 1, kMaxJobs));
  std::vector<Job> list(count);
  std::size_t next = 0;     // the next battle to start
  std::size_t printed = 0;  // battles whose output is out
  std::size_t running = 0;
  // Equal to count while nothing has failed, so the loop conditions below need no separate flag.
  std::size_t failed = count;  // the first failed battle
  bool written = true;
  const auto fail = [&](std::size_t index, std::string why) {
    list[index].done = list[index].failed = true;
    list[index].why = std::move(why);
    // Only a lower index moves the stopping point. If battle 5 fails and then battle 2, failed
    // goes from 5 to 2 and the unfinished ones after 2 are stopped; the SIGTERM deaths this causes
    // come back here with higher indices and are ignored.
    if (index >= failed) return;
    failed = index;
    // The battles after a failed one are never printed: stop them.
    for (std::size_t later = index + 1; later < next; ++later)
      if (!list[later].done) kill(list[later].pid, SIGTERM);
  };
  // The <= lets the failed battle's own output through before the loop ends. Battles below it may
  // still be running and are waited for.
  while (printed < count && printed <= failed) {
    while (running < jobs && next < count && next < failed) {
      const std::size_t index = next++;
      std::string error = Spawn(plan, folder, index, list[index].pid);
      if (error.empty()) ++running;
      else fail(index, "could not be started: " + error);
    }
    // Out in list order, as far as the battles have ended.
    while (printed < count && printed <= failed && list[printed].done) {
      // The copy stands left of the && so that it still runs after an earlier one failed.
      written = CopyFile(folder.File(printed, ".out"), stdout) && written;
      if (trace) written = CopyFile(folder.File(printed, ".trace"), trace) && written;
      ++printed;
    }
    // Shows the finished battles' text before waitpid blocks.
    std::fflush(stdout);
    if (running == 0) break;
    int status = 0;
    const pid_t pid = waitpid(-1, &status, 0);
    if (pid < 0) {
      if (errno == EINTR) continue;
      break;  // no children left to wait for
    }
    const auto job = std::find_if(list.begin(), list.end(), [pid](const Job& j) { return j.pid == pid && !j.done; });
    if (job == list.end()) continue;
    --running;
    const std::size_t index = static_cast<std::size_t>(job - list.begin());
    if (WIFEXITED(status) && WEXITSTATUS(status) == 0) job->done = true;
    else fail(index, DescribeStatus(status));
  }
  // Whatever is still running after a failure ends here.
  while (running > 0) {
    int status = 0;
    if (waitpid(-1, &status, 0) > 0) --running;
    else if (errno != EINTR) break;
  }
  // fclose writes out what is still buffered, so a full disk may show only here.
  if (trace && std::fclose(trace) != 0) written = false;
  // The wait ended without a status for every battle: the first one not printed is reported as the
  // failure.
  if (failed == count && printed < count) {
    failed = printed;
    list[failed].why = "was lost";
  }

  if (failed < count) {
    std::fprintf(stderr, "client: battle %zu (%s) failed: %s\n", failed + 1, plan.battles[failed].c_str(),
                 list[failed].why.c_str());
    return 1;
  }
  if (!written) {
    std::fprintf(stderr, "client: the battles' output could not be passed on whole\n");
    return 1;
  }
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
  Log::Info("client: {0} battles in up to {1} processes, {2:.3f} battles per wall second", count, jobs,
            seconds > 0 ? static_cast<double>(count) / seconds : 0.0);
  return 0;
}
