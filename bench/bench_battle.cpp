// A whole 4v4 of sample heroes on the sample arena (bench/SampleBattle.h), fought by the
// units' own AI with their weapons' auto abilities and their ultras, from the two lines
// 10 m apart until one side has fallen (or 300 s of battle time). Every battle is seeded
// alike, so every battle is the same one.
//
// BM_Battle4v4 plays one battle per iteration; the set-up and the tidy-up are not timed.
// Its counters, side by side:
// - sim_s_per_wall_s: battle seconds simulated per wall-clock second on one core (the
//   goal is at least 5,000);
// - instructions_per_battle: instructions of one battle's frames (the goal is about
//   80 M), from the hardware counter (perf_event_open, user space only) around each
//   battle's frames; where there is none and valgrind is on the PATH, from one battle of
//   this program played under callgrind (the hidden flag --play-one-battle, collecting
//   only PlayBattleFrames); otherwise 0. The label names the source;
//   --instructions=off (or BENCH_BATTLE_INSTRUCTIONS=off) leaves the figure out;
// - allocs_per_frame: heap allocations per battle frame once the first two seconds
//   (spawn, first targets, first acts) are over (the goal is 0);
// - battle_s: battle seconds a battle lasted; frames at 1/30 s.
// BM_Battle4v4AllCores plays battles in worker processes, forked at start-up before any
// thread exists, each playing its battles one after another from set-up to tidy-up:
// one worker alone, then every worker at once, timed on the wall clock by this process.
// Counters: battles_per_s_1core, battles_per_s_all, scaling (their ratio), cores (this
// machine's), workers, and goal_ratio (scaling against the goal of 0.8 x workers; 1 or
// more meets it); beside them, machine_scaling, the machine's own scaling for a fixed
// reference work bound by the cores alone (arithmetic in registers, no battle code),
// timed alike in the same workers (the least of three runs), and scaling_of_machine, the
// battles' scaling against it. Every worker plays one untimed battle first, so both figures are of a
// worker's later battles (its first also bakes the arena's navigation mesh). Each worker reports the frame count of
// every battle it played, and the run fails unless all are the same battle's. --workers=N (BENCH_BATTLE_WORKERS;
// default: the cores; 0 leaves the run out) and --battles_per_worker=M
// (BENCH_BATTLE_BATTLES; default 8) change the run. Under valgrind neither the workers
// nor the instruction count run.
//
// The steady frames of a run's second battle (its first also fills rings and caches
// kept for the whole process) run with bench::gWatch set, so a debugger shows where
// their allocations come from (with a minimum time that allows two battles):
//   printf 'break bench::AllocationWatched\ncommands\nsilent\nbt 14\ncontinue\nend\n' > watch.gdb
//   gdb -batch -x watch.gdb -ex 'run --benchmark_min_time=20' build/dev/bench/bench_battle

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <linux/perf_event.h>
#include <spawn.h>
#include <sys/ioctl.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <type_traits>
#include <vector>

#if __has_include(<valgrind/valgrind.h>)
#include <valgrind/valgrind.h>
#define BENCH_UNDER_VALGRIND (RUNNING_ON_VALGRIND != 0)
#else
#define BENCH_UNDER_VALGRIND false
#endif

#include "CountingAllocator.h"
#include "SampleBattle.h"
#include "platform/Random.h"

extern char** environ;

namespace {

constexpr float kFrame = bench::SampleBattle::kFrame;
constexpr int kWarmupFrames = static_cast<int>(2.0f / kFrame);
constexpr int kMaxFrames = static_cast<int>(300.0f / kFrame);
constexpr int kMaxBattlesPerWorker = 256;

bool SideStands(const std::vector<BattlePawn*>& units, int32_t team) {
  for (const BattlePawn* unit : units)
    if (unit && unit->team() == team && unit->alive()) return true;
  return false;
}

// Steps the battle until a side has fallen (or kMaxFrames); returns the frames played.
// After the warm-up frames, *warmAllocations takes the allocation count and gWatch is
// set when `watch`. Not inlined: callgrind collects this function's instructions alone.
[[gnu::noinline]] int PlayBattleFrames(bench::SampleBattle& battle, long* warmAllocations, bool watch) {
  const std::vector<BattlePawn*>& units = battle.units();
  int frame = 0;
  while (frame < kMaxFrames && SideStands(units, 1) && SideStands(units, 2)) {
    battle.engine().Step(kFrame);
    if (++frame == kWarmupFrames) {
      if (warmAllocations) *warmAllocations = bench::gAllocations.load();
      bench::gWatch = watch;
    }
  }
  bench::gWatch = false;
  return frame;
}

// One battle from set-up to tidy-up; its frames, or -1 when the sample tables could not
// be loaded.
int PlayWholeBattle() {
  auto battle = bench::SeededFourOnFour(10.0f);
  if (!battle) return -1;
  const int frames = PlayBattleFrames(*battle, nullptr, false);
  battle.reset();
  Random::Install(nullptr);
  return frames;
}

// ---- options: flags of this program or their environment variables

struct Options {
  bool playOneBattle = false;  // the hidden callgrind child
  bool instructions = true;
  int32_t workers = static_cast<int32_t>(std::max(1u, std::thread::hardware_concurrency()));
  int32_t battlesPerWorker = 8;
};
Options gOptions;

std::optional<int32_t> Count(const char* text, int32_t low, int32_t high) {
  if (!text || !*text) return std::nullopt;
  char* end = nullptr;
  const long n = std::strtol(text, &end, 10);
  if (*end != '\0' || n < low || n > high) return std::nullopt;
  return static_cast<int32_t>(n);
}

// Takes this program's own flags out of argv; false on a bad value.
bool TakeOptions(int& argc, char** argv) {
  if (const char* off = std::getenv("BENCH_BATTLE_INSTRUCTIONS"))
    gOptions.instructions = std::string_view(off) != "off";
  if (const char* n = std::getenv("BENCH_BATTLE_WORKERS")) {
    if (auto v = Count(n, 0, 1024)) gOptions.workers = *v;
    else return false;
  }
  if (const char* n = std::getenv("BENCH_BATTLE_BATTLES")) {
    if (auto v = Count(n, 1, kMaxBattlesPerWorker)) gOptions.battlesPerWorker = *v;
    else return false;
  }
  int kept = 1;
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    const auto value = [&](std::string_view flag) -> const char* {
      return arg.substr(0, flag.size()) == flag ? argv[i] + flag.size() : nullptr;
    };
    if (arg == "--play-one-battle") {
      gOptions.playOneBattle = true;
    } else if (const char* v = value("--instructions=")) {
      gOptions.instructions = std::string_view(v) != "off";
    } else if (const char* v = value("--workers=")) {
      if (auto n = Count(v, 0, 1024)) gOptions.workers = *n;
      else return false;
    } else if (const char* v = value("--battles_per_worker=")) {
      if (auto n = Count(v, 1, kMaxBattlesPerWorker)) gOptions.battlesPerWorker = *n;
      else return false;
    } else {
      argv[kept++] = argv[i];
    }
  }
  argc = kept;
  return true;
}

// ---- instructions of one battle's frames

// The user-space instruction counter of this thread, or -1 where the machine has none.
class InstructionCounter {
 public:
  InstructionCounter() {
    perf_event_attr attr{};
    attr.type = PERF_TYPE_HARDWARE;
    attr.size = sizeof attr;
    attr.config = PERF_COUNT_HW_INSTRUCTIONS;
    attr.disabled = 1;
    attr.exclude_kernel = 1;
    attr.exclude_hv = 1;
    mFd = static_cast<int>(syscall(SYS_perf_event_open, &attr, 0, -1, -1, PERF_FLAG_FD_CLOEXEC));
  }
  ~InstructionCounter() {
    if (mFd >= 0) close(mFd);
  }
  InstructionCounter(const InstructionCounter&) = delete;
  InstructionCounter& operator=(const InstructionCounter&) = delete;

  bool available() const { return mFd >= 0; }
  void Start() {
    ioctl(mFd, PERF_EVENT_IOC_RESET, 0);
    ioctl(mFd, PERF_EVENT_IOC_ENABLE, 0);
  }
  // The instructions since Start, or -1 when they could not be read.
  long long Stop() {
    ioctl(mFd, PERF_EVENT_IOC_DISABLE, 0);
    long long count = 0;
    return read(mFd, &count, sizeof count) == static_cast<ssize_t>(sizeof count) ? count : -1;
  }

 private:
  int mFd = -1;
};

// This program's own path (valgrind must be given the file, not /proc/self/exe).
std::string OwnPath() {
  std::string path(4096, '\0');
  const ssize_t n = readlink("/proc/self/exe", path.data(), path.size() - 1);
  path.resize(n > 0 ? static_cast<std::size_t>(n) : 0);
  return path;
}

bool OnPath(const std::string& name) {
  const char* path = std::getenv("PATH");
  std::string_view rest = path ? path : "";
  while (!rest.empty()) {
    const std::size_t colon = rest.find(':');
    const std::string dir(rest.substr(0, colon));
    if (!dir.empty() && access((dir + "/" + name).c_str(), X_OK) == 0) return true;
    if (colon == std::string_view::npos) break;
    rest.remove_prefix(colon + 1);
  }
  return false;
}

// The "totals:" (or "summary:") figure of a callgrind output file, -1 when missing.
long long CallgrindTotal(const std::string& file) {
  std::ifstream in(file);
  std::string line;
  long long total = -1;
  while (std::getline(in, line)) {
    for (std::string_view key : {"totals:", "summary:"}) {
      if (line.rfind(key, 0) == 0) total = std::atoll(line.c_str() + key.size());
    }
  }
  return total;
}

// One battle of this program played under callgrind, collecting PlayBattleFrames only.
// -1 when valgrind could not run it.
long long CallgrindInstructions() {
  const TempFolder folder("bench-battle-callgrind");
  const std::string out = folder / "callgrind.out";
  std::vector<std::string> arguments = {
      "valgrind", "--tool=callgrind", "--callgrind-out-file=" + out, "--toggle-collect=*PlayBattleFrames*",
      OwnPath(),  "--play-one-battle"};
  std::vector<char*> argv;
  for (std::string& argument : arguments) argv.push_back(argument.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  pid_t pid = -1;
  const int error = posix_spawnp(&pid, "valgrind", &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (error != 0) return -1;
  int status = 0;
  while (waitpid(pid, &status, 0) < 0)
    if (errno != EINTR) return -1;
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return -1;
  return CallgrindTotal(out);
}

// ---- worker processes

struct Worker {
  pid_t pid = -1;
  int command = -1;  // parent -> worker: one byte a run
  int report = -1;   // worker -> parent: the battle count, then each battle's frames
};
std::vector<Worker> gWorkers;

// Moves `size` bytes through read or write, as many calls as it takes; false at an end
// or an error.
template <class Buffer, class Call>
bool Whole(Call call, int fd, Buffer* data, std::size_t size) {
  auto* p = reinterpret_cast<std::conditional_t<std::is_const_v<Buffer>, const char, char>*>(data);
  while (size > 0) {
    const ssize_t n = call(fd, p, size);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    p += n;
    size -= static_cast<std::size_t>(n);
  }
  return true;
}
bool WriteAll(int fd, const void* data, std::size_t size) { return Whole(::write, fd, data, size); }
bool ReadAll(int fd, void* data, std::size_t size) { return Whole(::read, fd, data, size); }

// The machine's own reference for the scaling figure: a fixed piece of work with no
// memory traffic at all, four chains of multiplies and shifts in registers. Timed one
// worker alone and then all at once, its scaling is what the machine gives any work
// bound by its cores (their clock with every core busy, virtual cores sharing physical
// ones), apart from the battle's code and data.
constexpr long kReferenceSteps = 150'000'000;

uint32_t ReferenceWork() {
  uint64_t a = 1, b = 2, c = 3, d = 4;
  for (long step = 0; step < kReferenceSteps; ++step) {
    a = a * 6364136223846793005ull + 1;
    b = b * 2862933555777941757ull + 3;
    c ^= a >> 7;
    d += b >> 9;
  }
  return static_cast<uint32_t>((a ^ b ^ c ^ d) >> 1);  // a frame count is never negative
}

// A worker: for each command byte, plays its battles ('g'), one warm-up battle ('w') or
// the reference work ('r', reported as its result) and reports them; ends at the end of
// the command pipe.
[[noreturn]] void WorkerLoop(int command, int report, int32_t battles) {
  char go = 0;
  while (ReadAll(command, &go, 1)) {
    std::vector<int32_t> message;
    message.push_back(0);
    if (go == 'r') {
      message[0] = 1;
      message.push_back(static_cast<int32_t>(ReferenceWork()));
      if (!WriteAll(report, message.data(), message.size() * sizeof(int32_t))) break;
      continue;
    }
    for (int32_t b = 0; b < (go == 'w' ? 1 : battles); ++b) {
      const int frames = PlayWholeBattle();
      if (frames < 0) break;
      message.push_back(frames);
      ++message[0];
    }
    if (!WriteAll(report, message.data(), message.size() * sizeof(int32_t))) break;
  }
  _exit(0);
}

// Forks the workers; called first thing, while this process has no other thread.
void ForkWorkers() {
  for (int32_t w = 0; w < gOptions.workers; ++w) {
    int command[2], report[2];
    if (pipe2(command, O_CLOEXEC) != 0) break;
    if (pipe2(report, O_CLOEXEC) != 0) {
      close(command[0]);
      close(command[1]);
      break;
    }
    const pid_t pid = fork();
    if (pid == 0) {
      // Only this worker's own ends stay open, so every worker sees its command pipe end.
      for (const Worker& other : gWorkers) {
        close(other.command);
        close(other.report);
      }
      close(command[1]);
      close(report[0]);
      WorkerLoop(command[0], report[1], gOptions.battlesPerWorker);
    }
    close(command[0]);
    close(report[1]);
    if (pid < 0) {
      close(command[1]);
      close(report[0]);
      break;
    }
    gWorkers.push_back({pid, command[1], report[0]});
  }
}

void EndWorkers() {
  for (Worker& worker : gWorkers) {
    close(worker.command);
    close(worker.report);
  }
  for (const Worker& worker : gWorkers) {
    int status = 0;
    while (waitpid(worker.pid, &status, 0) < 0 && errno == EINTR) {
    }
  }
  gWorkers.clear();
}

enum class Run { Battles, WarmUp, Reference };

// The first `count` workers play their battles at once (one battle each to warm up, or
// the reference work, reported as one "battle" whose frames are its result). Wall
// seconds, or an error text in *error: a worker that did not report, or battles that
// were not all the same.
double RunWorkers(std::size_t count, int32_t& battleFrames, std::string* error, Run run = Run::Battles) {
  const int32_t battles = run == Run::Battles ? gOptions.battlesPerWorker : 1;
  const auto start = std::chrono::steady_clock::now();
  const char go = run == Run::Battles ? 'g' : run == Run::WarmUp ? 'w' : 'r';
  for (std::size_t w = 0; w < count; ++w) {
    if (!WriteAll(gWorkers[w].command, &go, 1)) {
      *error = "a worker has gone";
      return 0.0;
    }
  }
  for (std::size_t w = 0; w < count; ++w) {
    int32_t played = 0;
    std::vector<int32_t> frames(static_cast<std::size_t>(battles));
    if (!ReadAll(gWorkers[w].report, &played, sizeof played) || played < 0 || played > battles ||
        !ReadAll(gWorkers[w].report, frames.data(), static_cast<std::size_t>(played) * sizeof(int32_t))) {
      *error = "a worker did not report";
      return 0.0;
    }
    if (played != battles) {
      *error = "a worker could not play its battles (the sample tables could not be loaded)";
      return 0.0;
    }
    for (int32_t i = 0; i < played; ++i) {
      if (battleFrames < 0) battleFrames = frames[static_cast<std::size_t>(i)];
      if (frames[static_cast<std::size_t>(i)] != battleFrames) {
        *error = "the workers' battles were not all the same";
        return 0.0;
      }
    }
  }
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// ---- the benchmarks

void BM_Battle4v4(benchmark::State& state) {
  double simulated = 0.0;
  double steadyAllocations = 0.0;
  double steadyFrames = 0.0;
  static int battles = 0;  // in this process
  const bool countInstructions = gOptions.instructions && !BENCH_UNDER_VALGRIND;
  std::optional<InstructionCounter> counter;
  if (countInstructions) counter.emplace();
  const bool perf = counter && counter->available();
  long long instructions = 0;
  int counted = 0;
  for (auto _ : state) {
    state.PauseTiming();
    auto battle = bench::SeededFourOnFour(10.0f);  // each iteration plays the same battle
    if (!battle) {
      state.SkipWithError("the sample tables could not be loaded");
      return;
    }
    state.ResumeTiming();

    long warm = 0;
    if (perf) counter->Start();
    const int frames = PlayBattleFrames(*battle, &warm, battles == 1);
    if (perf) {
      if (const long long n = counter->Stop(); n >= 0) {
        instructions += n;
        ++counted;
      }
    }
    const long end = bench::gAllocations.load();
    ++battles;

    state.PauseTiming();
    simulated += frames * static_cast<double>(kFrame);
    if (frames > kWarmupFrames) {
      steadyAllocations += static_cast<double>(end - warm);
      steadyFrames += frames - kWarmupFrames;
    }
    battle.reset();
    Random::Install(nullptr);
    state.ResumeTiming();
  }
  state.counters["sim_s_per_wall_s"] = benchmark::Counter(simulated, benchmark::Counter::kIsRate);
  state.counters["allocs_per_frame"] = steadyFrames > 0 ? steadyAllocations / steadyFrames : 0.0;
  state.counters["battle_s"] = benchmark::Counter(simulated, benchmark::Counter::kAvgIterations);

  // Outside the timed loop: the callgrind child, once per process.
  double perBattle = 0.0;
  std::string source;
  if (!countInstructions) {
    source = BENCH_UNDER_VALGRIND ? "instructions: none under valgrind" : "instructions: off";
  } else if (perf && counted > 0) {
    perBattle = static_cast<double>(instructions) / counted;
    source = "instructions: perf_event_open";
  } else if (OnPath("valgrind")) {
    static const long long callgrind = CallgrindInstructions();
    perBattle = callgrind > 0 ? static_cast<double>(callgrind) : 0.0;
    source = callgrind > 0 ? "instructions: callgrind, one battle" : "instructions: 0, callgrind failed";
  } else {
    source = "instructions: 0, no hardware counter and no valgrind";
  }
  state.counters["instructions_per_battle"] = perBattle;
  state.SetLabel(source);
}
BENCHMARK(BM_Battle4v4)->Unit(benchmark::kMillisecond);

void BM_Battle4v4AllCores(benchmark::State& state) {
  if (BENCH_UNDER_VALGRIND) {
    state.SkipWithError("not under valgrind");
    return;
  }
  if (gWorkers.empty()) {
    state.SkipWithError("no workers (--workers=0, or they could not be forked)");
    return;
  }
  const auto battles = static_cast<double>(gOptions.battlesPerWorker);
  const auto workers = static_cast<double>(gWorkers.size());
  double one = 0.0, all = 0.0;
  int32_t frames = -1;
  std::string error;
  // Every worker first plays one battle untimed: a process's first battle also bakes the
  // arena and fills its caches, which later battles on the same stage reuse.
  RunWorkers(gWorkers.size(), frames, &error, Run::WarmUp);
  if (!error.empty()) {
    state.SkipWithError(error.c_str());
    return;
  }
  double referenceOne = 0.0, referenceAll = 0.0;
  for (auto _ : state) {
    one = RunWorkers(1, frames, &error);
    if (error.empty()) all = RunWorkers(gWorkers.size(), frames, &error);
    // The reference, right after the battles, on the same workers.
    // Each the least of three runs: the least disturbed by the machine's other work.
    int32_t result = -1;
    referenceOne = referenceAll = 0.0;
    for (int run = 0; run < 3 && error.empty(); ++run) {
      const double alone = RunWorkers(1, result, &error, Run::Reference);
      const double together = error.empty() ? RunWorkers(gWorkers.size(), result, &error, Run::Reference) : 0.0;
      if (referenceOne == 0.0 || alone < referenceOne) referenceOne = alone;
      if (referenceAll == 0.0 || together < referenceAll) referenceAll = together;
    }
    if (!error.empty()) {
      state.SkipWithError(error.c_str());
      return;
    }
    state.SetIterationTime(one + all);
  }
  const double perSecondOne = one > 0 ? battles / one : 0.0;
  const double perSecondAll = all > 0 ? workers * battles / all : 0.0;
  const double scaling = perSecondOne > 0 ? perSecondAll / perSecondOne : 0.0;
  const double machineScaling = referenceAll > 0 ? workers * referenceOne / referenceAll : 0.0;
  state.counters["machine_scaling"] = machineScaling;
  state.counters["scaling_of_machine"] = machineScaling > 0 ? scaling / machineScaling : 0.0;
  state.counters["battles_per_s_1core"] = perSecondOne;
  state.counters["battles_per_s_all"] = perSecondAll;
  state.counters["scaling"] = scaling;
  state.counters["cores"] = static_cast<double>(std::thread::hardware_concurrency());
  state.counters["workers"] = workers;
  state.counters["goal_ratio"] = scaling / (0.8 * workers);
  state.counters["battle_frames"] = frames;
}
BENCHMARK(BM_Battle4v4AllCores)->Unit(benchmark::kMillisecond)->Iterations(1)->UseManualTime();

}  // namespace

int main(int argc, char** argv) {
  if (!TakeOptions(argc, argv)) {
    std::fprintf(stderr,
                 "bench_battle: --workers (BENCH_BATTLE_WORKERS) takes 0 to 1024, --battles_per_worker "
                 "(BENCH_BATTLE_BATTLES) 1 to %d\n",
                 kMaxBattlesPerWorker);
    return 1;
  }
  if (gOptions.playOneBattle) return PlayWholeBattle() < 0 ? 1 : 0;
  if (!BENCH_UNDER_VALGRIND) ForkWorkers();
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
    EndWorkers();
    return 1;
  }
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  EndWorkers();
  return 0;
}
