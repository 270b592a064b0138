// Wire record decoding speed: a login's worth of hero and gear records (a roster of
// 300 heroes and 2,000 pieces of gear) read from the message bodies that carry them,
// each an i16 count followed by the records, no body longer than a frame allows.
// - BM_DecodeLoginRoster: logins decoded per second (items: records per second,
//   bytes: body bytes per second);
// - BM_DecodePawnInstance / BM_DecodeGearInstance: one record kind alone.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <bit>
#include <cstdint>
#include <vector>

#include "model/GearInstance.h"
#include "model/PawnInstance.h"
#include "model/WireRecord.h"
#include "net/NetReader.h"

using namespace DataStructure;

namespace {

constexpr int kHeroes = 300;
constexpr int kGear = 2000;
constexpr std::size_t kMaxBody = 65531;  // the largest body a frame holds

class Body {
 public:
  void I16(int16_t v) { Le(static_cast<uint16_t>(v), 2); }
  void I32(int32_t v) { Le(static_cast<uint32_t>(v), 4); }
  void I64(int64_t v) { Le(static_cast<uint64_t>(v), 8); }
  void F32(float v) { Le(std::bit_cast<uint32_t>(v), 4); }
  std::vector<uint8_t> mBytes;

 private:
  void Le(uint64_t v, int n) {
    for (int i = 0; i < n; ++i) mBytes.push_back(static_cast<uint8_t>(v >> (8 * i)));
  }
};

void AppendPawn(Body& b, int32_t id) {
  b.I32(id);
  b.I32(1000 + id % 40);
  b.I16(0);
  b.I16(static_cast<int16_t>(1 + id % 5));
  b.I16(static_cast<int16_t>(1 + id % 100));
  b.I32(id * 37);
  b.I16(static_cast<int16_t>(id % 4));
  for (int i = 0; i < 4; ++i) b.I16(static_cast<int16_t>(i));
  b.I16(static_cast<int16_t>(id % 2));
  b.I16(static_cast<int16_t>(id % 3));
  b.I64(0);
  b.I64(1'700'000'000 + id);
  for (int s = 0; s < 3; ++s) {
    for (int i = 0; i < 3; ++i) b.I16(static_cast<int16_t>(i));
    for (int i = 0; i < 3; ++i) b.I32(0);
    b.I16(0);
    b.I32(0);
    b.I16(0);
    b.I32(0);
  }
}

void AppendGear(Body& b, int32_t id) {
  b.I32(id);
  b.I32(3000 + id % 200);
  b.I32(id % 7 == 0 ? id % kHeroes : 0);
  b.I16(static_cast<int16_t>(id % 10));
  b.I16(static_cast<int16_t>(id % 30));
  b.I32(id * 11);
  for (int i = 0; i < 3; ++i) b.I32(500 + (id + i) % 50);
  for (int k = 0; k < 9; ++k) b.F32(0.01f * static_cast<float>(k));
}

// Bodies of i16 count + records, split so that none exceeds a frame.
template <class Append>
std::vector<std::vector<uint8_t>> Messages(int total, std::size_t recordBytes, Append append) {
  const int perMessage = static_cast<int>((kMaxBody - 2) / recordBytes);
  std::vector<std::vector<uint8_t>> messages;
  for (int first = 0; first < total; first += perMessage) {
    const int n = std::min(perMessage, total - first);
    Body body;
    body.I16(static_cast<int16_t>(n));
    for (int i = 0; i < n; ++i) append(body, first + i + 1);
    messages.push_back(std::move(body.mBytes));
  }
  return messages;
}

const std::vector<std::vector<uint8_t>>& HeroMessages() {
  static const auto messages = Messages(kHeroes, PawnInstance::kWireSize, AppendPawn);
  return messages;
}

const std::vector<std::vector<uint8_t>>& GearMessages() {
  static const auto messages = Messages(kGear, GearInstance::kWireSize, AppendGear);
  return messages;
}

int64_t Bytes(const std::vector<std::vector<uint8_t>>& messages) {
  int64_t n = 0;
  for (const auto& m : messages) n += static_cast<int64_t>(m.size());
  return n;
}

// Reads every message as its handler does: the list, then the records into the cache.
template <class R>
void DecodeInto(const std::vector<std::vector<uint8_t>>& messages, std::vector<R>& cache) {
  cache.clear();
  for (const auto& body : messages) {
    NetReader reader(body);
    std::vector<R> list = WireRecord::ReadI16List<R>(reader);
    cache.insert(cache.end(), std::make_move_iterator(list.begin()), std::make_move_iterator(list.end()));
  }
}

void BM_DecodeLoginRoster(benchmark::State& state) {
  std::vector<PawnInstance> heroes;
  std::vector<GearInstance> gear;
  for (auto _ : state) {
    DecodeInto(HeroMessages(), heroes);
    DecodeInto(GearMessages(), gear);
    benchmark::DoNotOptimize(heroes.data());
    benchmark::DoNotOptimize(gear.data());
  }
  if (heroes.size() != kHeroes || gear.size() != kGear) state.SkipWithError("roster decoded short");
  state.SetItemsProcessed(state.iterations() * (kHeroes + kGear));
  state.SetBytesProcessed(state.iterations() * (Bytes(HeroMessages()) + Bytes(GearMessages())));
  state.counters["logins_per_second"] =
      benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_DecodeLoginRoster);

void BM_DecodePawnInstance(benchmark::State& state) {
  std::vector<PawnInstance> heroes;
  for (auto _ : state) {
    DecodeInto(HeroMessages(), heroes);
    benchmark::DoNotOptimize(heroes.data());
  }
  state.SetItemsProcessed(state.iterations() * kHeroes);
  state.SetBytesProcessed(state.iterations() * Bytes(HeroMessages()));
}
BENCHMARK(BM_DecodePawnInstance);

void BM_DecodeGearInstance(benchmark::State& state) {
  std::vector<GearInstance> gear;
  for (auto _ : state) {
    DecodeInto(GearMessages(), gear);
    benchmark::DoNotOptimize(gear.data());
  }
  state.SetItemsProcessed(state.iterations() * kGear);
  state.SetBytesProcessed(state.iterations() * Bytes(GearMessages()));
}
BENCHMARK(BM_DecodeGearInstance);

}  // namespace
