// Censorship costs:
// - BM_CensorshipLoad: loading a 10,000-phrase list and building its automaton;
// - BM_CensorshipMask/<list> and BM_CensorshipContains/<list>: masking and testing each
//   line of a text of 20,000 chat lines of 128 characters (Chinese, letters and blanks;
//   one line in eight holding a phrase of the list), one iteration being the whole
//   text, for two lists: the sample bundle's phrases (sample) and 3,000 generated ones
//   (generated3000). The ungated forms are measured, so the result does not depend on the
//   languages the build offers.
// Beside each list, `grep -F -f phrases text` runs over the same text written to
// temporary files; the counters give grep's time (grep_ms, the median of five runs)
// and our time over it (vs_grep). Without grep on the PATH the reference is skipped
// with a label saying so.

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/AssetBundleFile.h"
#include "tables/CensorshipTable.h"

#ifndef GAME_SOURCE_DIR
#define GAME_SOURCE_DIR "."
#endif

extern char** environ;

namespace {

// A fixed generator, so every run measures the same texts.
class Lcg {
 public:
  uint32_t Next() {
    mState = mState * 1664525u + 1013904223u;
    return mState >> 8;
  }
  uint32_t Below(uint32_t n) { return Next() % n; }

 private:
  uint32_t mState = 12345;
};

void AppendUtf8(std::string& s, uint32_t code) {
  s.push_back(static_cast<char>(0xE0 | (code >> 12)));
  s.push_back(static_cast<char>(0x80 | ((code >> 6) & 0x3F)));
  s.push_back(static_cast<char>(0x80 | (code & 0x3F)));
}

void Ideograph(Lcg& lcg, std::string& s) { AppendUtf8(s, 0x4E00 + lcg.Below(0x9FA6 - 0x4E00)); }
void Letter(Lcg& lcg, std::string& s) { s.push_back(static_cast<char>('a' + lcg.Below(26))); }

// Two to five ideographs, or one time in ten a word of four to seven letters.
std::vector<std::string> GeneratedPhrases(Lcg& lcg, int count) {
  std::vector<std::string> phrases;
  for (int i = 0; i < count; ++i) {
    std::string phrase;
    if (lcg.Below(10) == 0) {
      for (uint32_t n = 4 + lcg.Below(4); n > 0; --n) Letter(lcg, phrase);
    } else {
      for (uint32_t n = 2 + lcg.Below(4); n > 0; --n) Ideograph(lcg, phrase);
    }
    phrases.push_back(phrase);
  }
  return phrases;
}

std::string ListText(const std::vector<std::string>& phrases) {
  std::string text;
  int row = 0;
  for (const auto& phrase : phrases) text += "row" + std::to_string(++row) + "\t" + phrase + "\n";
  return text;
}

size_t Characters(std::string_view s) {
  return static_cast<size_t>(std::count_if(s.begin(), s.end(), [](char c) { return (c & 0xC0) != 0x80; }));
}

struct Corpus {
  std::vector<std::string> phrases;
  std::string text;  // lines ended by '\n'
  std::vector<std::string_view> lines;
  std::optional<double> grepSeconds;
  std::string grepNote;
};

std::vector<std::string> SamplePhrases() {
  const auto bundle =
      AssetBundleFile::Open(std::filesystem::path(GAME_SOURCE_DIR) / "data" / "StreamingAssets" / "tables");
  std::string list;
  if (bundle) bundle->ReadBytes("CensorshipData", list);
  CensorshipTable().Load(list, false);
  return CensorshipTable::phrases();
}

std::string ChatText(Lcg& lcg, const std::vector<std::string>& phrases) {
  std::string text;
  for (int i = 0; i < 20000; ++i) {
    size_t characters = 0;
    if (i % 8 == 0 && !phrases.empty()) {
      const std::string& phrase = phrases[lcg.Below(static_cast<uint32_t>(phrases.size()))];
      text += phrase;
      characters = Characters(phrase);
    }
    for (; characters < 128; ++characters) {
      const uint32_t pick = lcg.Below(24);
      if (pick < 3) {
        text.push_back(' ');
      } else if (pick < 10) {
        Letter(lcg, text);
      } else {
        Ideograph(lcg, text);
      }
    }
    text.push_back('\n');
  }
  return text;
}

// The grep on the PATH, if any.
std::optional<std::string> FindGrep() {
  const char* path = std::getenv("PATH");
  std::string_view rest = path != nullptr ? path : "/usr/bin:/bin";
  while (true) {
    const size_t colon = rest.find(':');
    const std::string_view folder = rest.substr(0, colon);
    const std::string candidate = std::string(folder) + "/grep";
    if (!folder.empty() && access(candidate.c_str(), X_OK) == 0) return candidate;
    if (colon == std::string_view::npos) return std::nullopt;
    rest.remove_prefix(colon + 1);
  }
}

// One run of grep with its output sent to a file (grep stops at the first match when
// it writes to /dev/null), waited for at most 60 seconds. The wall time, or nothing
// when grep could not run, failed or ran over and was ended.
std::optional<double> RunGrep(const std::string& grep, const std::filesystem::path& phrases,
                              const std::filesystem::path& text, const std::filesystem::path& output) {
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  const std::string phrasesArg = phrases.string();
  const std::string textArg = text.string();
  std::array<char*, 6> argv = {const_cast<char*>(grep.c_str()),
                               const_cast<char*>("-F"),
                               const_cast<char*>("-f"),
                               const_cast<char*>(phrasesArg.c_str()),
                               const_cast<char*>(textArg.c_str()),
                               nullptr};
  // Bytes, as the filter sees them, whatever the caller's locale.
  std::vector<char*> env = {const_cast<char*>("LC_ALL=C")};
  for (char** e = environ; *e != nullptr; ++e) {
    if (!std::string_view(*e).starts_with("LC_ALL=")) env.push_back(*e);
  }
  env.push_back(nullptr);

  const auto start = std::chrono::steady_clock::now();
  pid_t pid = 0;
  const int spawned = posix_spawn(&pid, grep.c_str(), &actions, nullptr, argv.data(), env.data());
  posix_spawn_file_actions_destroy(&actions);
  if (spawned != 0) return std::nullopt;
  const int pidfd = static_cast<int>(syscall(SYS_pidfd_open, pid, 0));
  if (pidfd >= 0) {
    pollfd waiting{pidfd, POLLIN, 0};
    const int ready = poll(&waiting, 1, 60'000);
    close(pidfd);
    if (ready <= 0) {
      kill(pid, SIGKILL);
      waitpid(pid, nullptr, 0);
      return std::nullopt;
    }
  }
  int status = 0;
  if (waitpid(pid, &status, 0) != pid) return std::nullopt;
  const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
  // 0: lines matched, 1: none; anything else is a failure.
  if (!WIFEXITED(status) || WEXITSTATUS(status) > 1) return std::nullopt;
  return elapsed.count();
}

void TimeGrep(Corpus& corpus) {
  const auto grep = FindGrep();
  if (!grep) {
    corpus.grepNote = "grep not found on the PATH: no reference";
    return;
  }
  char folderTemplate[] = "/tmp/bench_censorship.XXXXXX";
  if (mkdtemp(folderTemplate) == nullptr) {
    corpus.grepNote = "no temporary folder: no grep reference";
    return;
  }
  const std::filesystem::path folder = folderTemplate;
  std::ofstream(folder / "phrases", std::ios::binary) << [&] {
    std::string s;
    for (const auto& phrase : corpus.phrases) s += phrase + "\n";
    return s;
  }();
  std::ofstream(folder / "text", std::ios::binary) << corpus.text;
  std::vector<double> runs;
  for (int run = 0; run < 5; ++run) {
    const auto seconds = RunGrep(*grep, folder / "phrases", folder / "text", folder / "out");
    if (!seconds) break;
    runs.push_back(*seconds);
  }
  std::error_code ignored;
  std::filesystem::remove_all(folder, ignored);
  if (runs.size() < 5) {
    corpus.grepNote = "grep failed or ran over: no reference";
    return;
  }
  std::sort(runs.begin(), runs.end());
  corpus.grepSeconds = runs[runs.size() / 2];
}

Corpus& CorpusOf(int64_t list) {
  static std::array<std::optional<Corpus>, 2> corpora;
  auto& corpus = corpora[static_cast<size_t>(list)];
  if (!corpus) {
    corpus.emplace();
    Lcg lcg;
    corpus->phrases = list == 0 ? SamplePhrases() : GeneratedPhrases(lcg, 3000);
    corpus->text = ChatText(lcg, corpus->phrases);
    std::string_view rest = corpus->text;
    for (size_t end; (end = rest.find('\n')) != std::string_view::npos; rest.remove_prefix(end + 1)) {
      corpus->lines.push_back(rest.substr(0, end));
    }
    TimeGrep(*corpus);
  }
  CensorshipTable().Load(ListText(corpus->phrases), false);
  return *corpus;
}

template <typename Operation>
void OverText(benchmark::State& state, int64_t list, Operation operation) {
  Corpus& corpus = CorpusOf(list);
  if (corpus.phrases.empty()) {
    state.SkipWithError("the sample bundle's censorship list could not be read");
    return;
  }
  const auto start = std::chrono::steady_clock::now();
  for (auto _ : state) {
    for (const std::string_view line : corpus.lines) operation(line);
  }
  const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * corpus.text.size()));
  state.counters["phrases"] = static_cast<double>(corpus.phrases.size());
  if (corpus.grepSeconds) {
    state.counters["grep_ms"] = *corpus.grepSeconds * 1e3;
    state.counters["vs_grep"] = elapsed.count() / static_cast<double>(state.iterations()) / *corpus.grepSeconds;
  } else {
    state.SetLabel(corpus.grepNote);
  }
}

void BM_CensorshipMask(benchmark::State& state, int64_t list) {
  OverText(state, list, [](std::string_view line) { benchmark::DoNotOptimize(CensorshipTable::Mask(line)); });
}
BENCHMARK_CAPTURE(BM_CensorshipMask, sample, 0)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(BM_CensorshipMask, generated3000, 1)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_CensorshipContains(benchmark::State& state, int64_t list) {
  OverText(state, list, [](std::string_view line) { benchmark::DoNotOptimize(CensorshipTable::ContainsPhrase(line)); });
}
BENCHMARK_CAPTURE(BM_CensorshipContains, sample, 0)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(BM_CensorshipContains, generated3000, 1)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_CensorshipLoad(benchmark::State& state) {
  Lcg lcg;
  const std::string text = ListText(GeneratedPhrases(lcg, 10000));
  for (auto _ : state) {
    CensorshipTable().Load(text, false);
    benchmark::DoNotOptimize(CensorshipTable::phrases().data());
  }
  state.SetItemsProcessed(state.iterations() * 10000);
}
BENCHMARK(BM_CensorshipLoad)->Unit(benchmark::kMillisecond);

}  // namespace
