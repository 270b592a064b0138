// Chapter-side costs that run often (the censorship list has its own program,
// bench_censorship):
// - BM_ExpeditionReplay: one full replay of 720 checkpoints over a description with
//   eight expedition pools, in checkpoints per second.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "tables/ChapterDesc.h"

namespace {

// A description with eight drop pools of eight drops each (some with a variation) and
// eight expedition pools whose chances rise with the level. Each piece is appended to the
// text in turn: a literal prepended to a temporary ("\t" + std::to_string(n)) trips
// g++ 12's false -Wrestrict report at -O3 (GCC bug 105329).
std::string ExpeditionDesc() {
  std::string text = "1\n1\n60\n100\n0\n8\n";
  for (int pool = 1; pool <= 8; ++pool) {
    text += std::to_string(pool);
    text += " 8";
    for (int drop = 0; drop < 8; ++drop) {
      text += ' ';
      text += std::to_string(drop + 1);
      text += drop % 3 == 0 ? " 100 " : " 22 ";
      text += std::to_string(pool * 10 + drop);
      text += " 5 ";
      text += std::to_string(drop % 2 == 0 ? 2 : 0);
    }
    text += '\n';
  }
  text += "1\n_1 * 100\n8\n";
  for (int pool = 1; pool <= 8; ++pool) {
    text += std::to_string(pool);
    for (int level = 1; level <= 300; ++level) {
      text += '\t';
      text += std::to_string(200 * pool + level * 10);
    }
    text += '\n';
  }
  for (int level = 1; level <= 300; ++level) {
    if (level != 1) text += '\t';
    text += std::to_string(level);
  }
  return text + "\n\n\n\n0\n0\n0\n";
}

void BM_ExpeditionReplay(benchmark::State& state) {
  ChapterDesc desc;
  desc.Load(ExpeditionDesc());
  int32_t seed = 1;
  for (auto _ : state) {
    std::vector<std::shared_ptr<MerchInfo>> storage;
    desc.BeginExpeditionDrop(120, 18, 320, seed++);
    for (int checkpoint = 0; checkpoint < 720; ++checkpoint)
      desc.NextExpeditionDrop(storage, checkpoint < 240 ? 0.5f : 0.0f);
    benchmark::DoNotOptimize(storage.data());
  }
  state.SetItemsProcessed(state.iterations() * 720);
}
BENCHMARK(BM_ExpeditionReplay)->Unit(benchmark::kMicrosecond);

}  // namespace
