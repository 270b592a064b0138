#pragma once
// BattleJobs: the offline battle list played across processes (--battle-jobs). Battle k
// of the list is played by a new run of this executable with the same arguments,
// narrowed to that battle (--battle-index k), so it has the number and seed it has in
// the whole list and plays none of the battles before it. Up to `jobs` run at once;
// each writes its standard output and trace to files of a temporary folder, and the
// parent prints each battle's output and appends its trace in list order, as they
// come in, so a run gives the same text and trace bytes as one process playing the
// list. A battle whose process fails (exit code, signal, or could not start) ends the
// run after that battle's output, with the battle named on the standard error; the
// battles after it are stopped. Call before anything starts a thread or an engine.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace BattleJobs {

// The most battle processes at once, whatever was asked.
constexpr int32_t kMaxJobs = 64;

// "all" (this machine's cores) or a count 0 to kMaxJobs (0 counts as 1); false otherwise.
bool ParseJobs(std::string_view text, int32_t& out);

struct Plan {
  std::string executable;              // argv[0], the children's argv[0]
  std::vector<std::string> arguments;  // the run's arguments without --battle-jobs and --battle-trace
  std::vector<std::string> battles;    // each battle's name, for messages ("pvp")
  int32_t jobs = 1;                    // 1 to kMaxJobs
  std::string trace;                   // the trace file, empty for none
};

// Plays the plan's battles; returns the client's exit code (0 all played, 1 one failed,
// 2 the trace could not be written).
int Run(const Plan& plan);

}  // namespace BattleJobs
