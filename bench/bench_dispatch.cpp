// Dispatch of received frames to their message handlers.
// BM_LoopbackDispatch: from the socket to the handler. A sender thread writes frames as
// fast as the loopback socket takes them; this thread updates the server proxy, which
// cuts them and hands each one to the handler of its identifier (16 identifiers, each
// owned by a component, each reading an i32) and then to one any-message listener.
// The peer's receive thread reads as soon as bytes arrive, so small frames show the
// dispatch cost on top of the socket's own (bench_tcp compares it with raw loopback).
// BM_Dispatch: dispatch alone, without a socket: OnReceive over frames held in memory.

#include "platform/Asio.h"

#include <benchmark/benchmark.h>

#include <atomic>
#include <memory>
#include <thread>
#include <vector>

#include "net/NetReader.h"
#include "net/TcpServerProxy.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"

namespace {

constexpr int kIdentifiers = 16;
constexpr uint16_t kFirstIdentifier = 100;

class Counter : public Component {
 public:
  uint64_t frames = 0;
  uint64_t bytes = 0;
  int64_t sum = 0;

  void HandleFrame(NetReader& reader) {
    ++frames;
    bytes += reader.Size();
    sum += reader.ReadI32();
  }
};

std::vector<uint8_t> FrameBlock(size_t frameSize, size_t blockSize) {
  std::vector<uint8_t> block;
  for (int32_t n = 0; block.size() + frameSize <= blockSize; ++n) {
    const uint16_t id = static_cast<uint16_t>(kFirstIdentifier + n % kIdentifiers);
    block.push_back(static_cast<uint8_t>(frameSize));
    block.push_back(static_cast<uint8_t>(frameSize >> 8));
    block.push_back(static_cast<uint8_t>(id));
    block.push_back(static_cast<uint8_t>(id >> 8));
    for (int shift = 0; shift < 32; shift += 8) block.push_back(static_cast<uint8_t>(n >> shift));
    block.resize(block.size() + frameSize - 8, 0x5A);
  }
  return block;
}

// A proxy whose handlers count into one component, and an any-message listener.
struct Subscribed {
  Subscribed() {
    proxy.SetPingEnabled(false);
    counter = GameObject::Create("Counter")->AddComponent<Counter>();
    for (int i = 0; i < kIdentifiers; ++i)
      proxy.Subscribe(static_cast<PlayerMessage>(kFirstIdentifier + i), counter, &Counter::HandleFrame);
    proxy.OnAnyMessage.Add([this](PlayerMessage) { ++heard; });
  }
  Engine engine;
  TcpServerProxy proxy;
  Counter* counter = nullptr;
  uint64_t heard = 0;
};

void BM_LoopbackDispatch(benchmark::State& state) {
  const size_t frameSize = static_cast<size_t>(state.range(0));
  Subscribed s;
  asio::io_context context;
  asio::ip::tcp::acceptor acceptor(context, asio::ip::tcp::endpoint(asio::ip::make_address("127.0.0.1"), 0));
  s.proxy.Connect("127.0.0.1", acceptor.local_endpoint().port());
  asio::ip::tcp::socket server = acceptor.accept();
  while (!s.proxy.connected()) {
    s.proxy.Update(0.016f);
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }

  std::atomic<bool> stop{false};
  std::thread sender([&] {
    const std::vector<uint8_t> block = FrameBlock(frameSize, 64 * 1024);
    asio::error_code ec;
    while (!stop.load() && !ec) asio::write(server, asio::buffer(block), ec);
  });

  const uint64_t perIteration = (256 * 1024) / frameSize;
  for (auto _ : state) {
    const uint64_t target = s.counter->frames + perIteration;
    while (s.counter->frames < target && s.proxy.connected()) s.proxy.Update(0.016f);
  }
  if (!s.proxy.connected()) state.SkipWithError("the connection closed");
  if (s.heard != s.counter->frames) state.SkipWithError("a frame reached no listener");
  state.counters["frames_per_s"] =
      benchmark::Counter(static_cast<double>(s.counter->frames), benchmark::Counter::kIsRate);
  state.counters["MB_per_s"] =
      benchmark::Counter(static_cast<double>(s.counter->bytes) / 1e6, benchmark::Counter::kIsRate);

  stop.store(true);
  s.proxy.Close();  // the sender's blocked write then fails and it ends
  s.proxy.Update(0.016f);
  sender.join();
}

void BM_Dispatch(benchmark::State& state) {
  const size_t frameSize = static_cast<size_t>(state.range(0));
  Subscribed s;
  const std::vector<uint8_t> block = FrameBlock(frameSize, 1024 * 1024);
  for (auto _ : state) {
    for (size_t position = 0; position + frameSize <= block.size(); position += frameSize)
      s.proxy.OnReceive(std::span<const uint8_t>(block.data() + position, frameSize));
  }
  benchmark::DoNotOptimize(s.counter->sum);
  state.counters["frames_per_s"] =
      benchmark::Counter(static_cast<double>(s.counter->frames), benchmark::Counter::kIsRate);
  state.counters["MB_per_s"] =
      benchmark::Counter(static_cast<double>(s.counter->bytes) / 1e6, benchmark::Counter::kIsRate);
}

BENCHMARK(BM_LoopbackDispatch)->Arg(8)->Arg(64)->Arg(1024)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Dispatch)->Arg(8)->Arg(64)->Arg(1024)->Unit(benchmark::kMicrosecond);

}  // namespace
