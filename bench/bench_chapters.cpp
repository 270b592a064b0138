// Chapter-side costs that run often:
// - BM_CensorshipLoad: loading a 10,000-phrase list and building its automaton;
// - BM_CensorshipMask / BM_CensorshipContains: masking and testing 128-character chat
//   lines (Chinese and ASCII mixed, one line in four holding a phrase) against that
//   list, in lines and bytes per second. The ungated forms are measured, so the result
//   does not depend on the languages the build offers;
// - BM_ExpeditionReplay: one full replay of 720 checkpoints over a description with
//   eight expedition pools, in checkpoints per second.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "tables/CensorshipTable.h"
#include "tables/ChapterDesc.h"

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

// One character: a CJK ideograph (three UTF-8 bytes) two times in three, else a letter.
std::string Character(Lcg& lcg) {
  if (lcg.Below(3) != 0) {
    const uint32_t code = 0x4E00 + lcg.Below(2000);
    std::string s;
    s.push_back(static_cast<char>(0xE0 | (code >> 12)));
    s.push_back(static_cast<char>(0x80 | ((code >> 6) & 0x3F)));
    s.push_back(static_cast<char>(0x80 | (code & 0x3F)));
    return s;
  }
  return std::string(1, static_cast<char>('a' + lcg.Below(26)));
}

std::vector<std::string> Phrases(Lcg& lcg, int count) {
  std::vector<std::string> phrases;
  for (int i = 0; i < count; ++i) {
    std::string phrase;
    const uint32_t length = 2 + lcg.Below(5);
    for (uint32_t c = 0; c < length; ++c) phrase += Character(lcg);
    phrases.push_back(phrase);
  }
  return phrases;
}

const std::vector<std::string>& BenchPhrases() {
  static const std::vector<std::string> phrases = [] {
    Lcg lcg;
    return Phrases(lcg, 10000);
  }();
  return phrases;
}

std::string ListText() {
  std::string text;
  int row = 0;
  for (const auto& phrase : BenchPhrases()) text += "row" + std::to_string(++row) + "\t" + phrase + "\n";
  return text;
}

// 128-character lines; one in four carries a phrase of the list.
const std::vector<std::string>& Lines() {
  static const std::vector<std::string> lines = [] {
    Lcg lcg;
    std::vector<std::string> out;
    for (int i = 0; i < 256; ++i) {
      std::string line;
      int characters = 0;
      if (i % 4 == 0) {
        line = BenchPhrases()[lcg.Below(10000)];
        for (const char ch : line) characters += (static_cast<unsigned char>(ch) & 0xC0) != 0x80 ? 1 : 0;
      }
      for (; characters < 128; ++characters) line += lcg.Below(8) == 0 ? std::string(" ") : Character(lcg);
      out.push_back(line);
    }
    return out;
  }();
  return lines;
}

void LoadList() {
  static const std::string text = ListText();
  CensorshipTable().Load(text, false);
}

void BM_CensorshipLoad(benchmark::State& state) {
  const std::string text = ListText();
  for (auto _ : state) {
    CensorshipTable().Load(text, false);
    benchmark::DoNotOptimize(CensorshipTable::phrases().data());
  }
  state.SetItemsProcessed(state.iterations() * 10000);
}
BENCHMARK(BM_CensorshipLoad)->Unit(benchmark::kMillisecond);

void BM_CensorshipMask(benchmark::State& state) {
  LoadList();
  const auto& lines = Lines();
  size_t bytes = 0;
  size_t i = 0;
  for (auto _ : state) {
    const std::string& line = lines[i++ % lines.size()];
    benchmark::DoNotOptimize(CensorshipTable::Mask(line));
    bytes += line.size();
  }
  state.SetItemsProcessed(state.iterations());
  state.SetBytesProcessed(static_cast<int64_t>(bytes));
}
BENCHMARK(BM_CensorshipMask);

void BM_CensorshipContains(benchmark::State& state) {
  LoadList();
  const auto& lines = Lines();
  size_t bytes = 0;
  size_t i = 0;
  for (auto _ : state) {
    const std::string& line = lines[i++ % lines.size()];
    benchmark::DoNotOptimize(CensorshipTable::ContainsPhrase(line));
    bytes += line.size();
  }
  state.SetItemsProcessed(state.iterations());
  state.SetBytesProcessed(static_cast<int64_t>(bytes));
}
BENCHMARK(BM_CensorshipContains);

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
