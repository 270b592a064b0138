// Loopback throughput of the TCP peer.
// BM_TcpReceiveToFrameCut: from the socket to the frame cut. A sender thread writes
// frames as fast as the socket takes them, and this thread's Update cuts them and
// hands each one to OnReceive. The peer's receive thread pauses 5 ms after every
// read of at most 8192 bytes, which caps a connection at about 1.6 MB/s; frames per
// second follow from the frame size.
// BM_FrameCut: the cut alone. The received bytes wait in the peer's buffer (untimed),
// then one Update cuts them all; the time per byte stays flat as the amount grows.

#include "platform/Asio.h"

#include <benchmark/benchmark.h>

#include <atomic>
#include <thread>
#include <vector>

#include "net/TcpPeer.h"

namespace {

class CountingPeer : public TcpPeer {
 public:
  uint64_t frames = 0;
  uint64_t bytes = 0;

 protected:
  void OnReceive(std::span<const uint8_t> packet) override {
    ++frames;
    bytes += packet.size();
  }
};

std::vector<uint8_t> FrameBlock(size_t frameSize, size_t blockSize) {
  std::vector<uint8_t> block;
  for (uint16_t id = 0; block.size() + frameSize <= blockSize; ++id) {
    block.push_back(static_cast<uint8_t>(frameSize));
    block.push_back(static_cast<uint8_t>(frameSize >> 8));
    block.push_back(static_cast<uint8_t>(id));
    block.push_back(static_cast<uint8_t>(id >> 8));
    block.resize(block.size() + frameSize - 4, 0x5A);
  }
  return block;
}

// Connects the peer to a loopback listener and returns the server's end.
asio::ip::tcp::socket ConnectLoopback(asio::io_context& context, CountingPeer& peer) {
  asio::ip::tcp::acceptor acceptor(context, asio::ip::tcp::endpoint(asio::ip::make_address("127.0.0.1"), 0));
  peer.Connect("127.0.0.1", acceptor.local_endpoint().port());
  asio::ip::tcp::socket server = acceptor.accept();
  while (!peer.connected()) {
    peer.Update(0.016f);
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return server;
}

void BM_TcpReceiveToFrameCut(benchmark::State& state) {
  const size_t frameSize = static_cast<size_t>(state.range(0));
  asio::io_context context;
  CountingPeer peer;
  asio::ip::tcp::socket server = ConnectLoopback(context, peer);

  std::atomic<bool> stop{false};
  std::thread sender([&] {
    const std::vector<uint8_t> block = FrameBlock(frameSize, 64 * 1024);
    asio::error_code ec;
    while (!stop.load() && !ec) asio::write(server, asio::buffer(block), ec);
  });

  const uint64_t perIteration = (256 * 1024) / frameSize;
  for (auto _ : state) {
    const uint64_t target = peer.frames + perIteration;
    while (peer.frames < target) peer.Update(0.016f);
  }
  state.counters["frames_per_s"] = benchmark::Counter(static_cast<double>(peer.frames), benchmark::Counter::kIsRate);
  state.counters["MB_per_s"] = benchmark::Counter(static_cast<double>(peer.bytes) / 1e6, benchmark::Counter::kIsRate);

  stop.store(true);
  peer.Close();  // the sender's blocked write then fails and it ends
  peer.Update(0.016f);
  sender.join();
}

void BM_FrameCut(benchmark::State& state) {
  const size_t frameSize = static_cast<size_t>(state.range(0));
  const std::vector<uint8_t> block = FrameBlock(frameSize, static_cast<size_t>(state.range(1)) * 1024);
  const uint64_t framesInBlock = block.size() / frameSize;
  asio::io_context context;
  CountingPeer peer;
  asio::ip::tcp::socket server = ConnectLoopback(context, peer);
  for (auto _ : state) {
    state.PauseTiming();
    asio::write(server, asio::buffer(block));
    while (peer.pendingBytes() < block.size()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    const uint64_t target = peer.frames + framesInBlock;
    state.ResumeTiming();
    peer.Update(0.016f);
    if (peer.frames != target) state.SkipWithError("not every frame was cut in one update");
  }
  state.counters["frames_per_s"] = benchmark::Counter(static_cast<double>(peer.frames), benchmark::Counter::kIsRate);
  state.counters["MB_per_s"] = benchmark::Counter(static_cast<double>(peer.bytes) / 1e6, benchmark::Counter::kIsRate);
}

BENCHMARK(BM_TcpReceiveToFrameCut)->Arg(8)->Arg(64)->Arg(1024)->Arg(16384)->UseRealTime()->Unit(benchmark::kMillisecond);
// Waiting for the bytes takes about 0.6 s per megabyte, so the iterations are fixed.
BENCHMARK(BM_FrameCut)->Args({8, 256})->Args({8, 2048})->Args({1024, 2048})->Iterations(3)->Unit(benchmark::kMicrosecond);

}  // namespace
