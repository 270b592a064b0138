// Packet encode speed: nanoseconds per field pushed into a fresh packet, for the field
// kinds requests use most. Each iteration builds one whole message (Create, the fields,
// UpdateHeader), as a request builder does; "time_per_field" divides that by its fields.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>

#include "net/NetPacket.h"

namespace {

constexpr int kFields = 64;

void ReportPerField(benchmark::State& state) {
  // Seconds per field, printed with its SI prefix ("18.6ns").
  state.counters["time_per_field"] =
      benchmark::Counter(kFields, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
  state.SetItemsProcessed(state.iterations() * kFields);
}

template <class T>
void BM_PushScalar(benchmark::State& state, T value) {
  for (auto _ : state) {
    NetPacket packet = NetPacket::Create(PlayerMessage::BattleEnd);
    for (int i = 0; i < kFields; ++i) packet.Push(value);
    packet.UpdateHeader();
    benchmark::DoNotOptimize(packet.Base().data());
  }
  ReportPerField(state);
}

void BM_PushString(benchmark::State& state, const std::string& text, WireEncoding encoding) {
  for (auto _ : state) {
    NetPacket packet = NetPacket::Create(PlayerMessage::Chat);
    for (int i = 0; i < kFields; ++i) packet.Push(text, encoding);
    packet.UpdateHeader();
    benchmark::DoNotOptimize(packet.Base().data());
  }
  ReportPerField(state);
}

// A mixed request of the usual shape: ids, counts, flags, a float and a short name.
void BM_PushMixed(benchmark::State& state) {
  const std::string name = "Knight";
  for (auto _ : state) {
    NetPacket packet = NetPacket::Create(PlayerMessage::TeamUpdatePawn);
    for (int i = 0; i < kFields / 8; ++i) {
      packet.Push(int32_t{i});
      packet.Push(int64_t{1700000000});
      packet.Push(int16_t{4});
      packet.Push(true);
      packet.Push(uint8_t{3});
      packet.Push(1.25f);
      packet.Push(uint32_t{77});
      packet.Push(name);
    }
    packet.UpdateHeader();
    benchmark::DoNotOptimize(packet.Base().data());
  }
  ReportPerField(state);
}

}  // namespace

BENCHMARK_CAPTURE(BM_PushScalar, u8, uint8_t{7});
BENCHMARK_CAPTURE(BM_PushScalar, i32, int32_t{-123456});
BENCHMARK_CAPTURE(BM_PushScalar, i64, int64_t{1700000000123});
BENCHMARK_CAPTURE(BM_PushScalar, f32, 3.5f);
BENCHMARK_CAPTURE(BM_PushString, utf16_ascii_16, std::string("PlayerName-12345"), WireEncoding::Utf16);
BENCHMARK_CAPTURE(BM_PushString, utf16_cjk_8, std::string("勇者の剣と盾と鎧"), WireEncoding::Utf16);
BENCHMARK_CAPTURE(BM_PushString, ascii_32, std::string("0123456789abcdef0123456789abcdef"), WireEncoding::Ascii);
BENCHMARK(BM_PushMixed);
