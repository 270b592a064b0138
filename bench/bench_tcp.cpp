// Loopback delivery of the TCP peer, each measured beside the raw loopback socket in
// the same run; the counters peer_to_raw print the ratio.
// BM_TcpDeliveryVsRawLoopback: a server thread writes whole frames as fast as the
// socket takes them; raw, a plain socket reads them into a buffer; peer, the peer's
// receive thread reads them and this thread's Update cuts each one and hands it to
// OnReceive. MB_per_s counts the frames' bytes. Between updates this thread yields, as
// a frame loop leaves the receive thread its core.
// BM_TcpRoundTripVsRawLoopback: back to back, one frame out and its echo back; raw with
// blocking reads and writes, peer through Send and Update (spun until the echo is cut).
// BM_TcpReceiveToFrameCut: the peer alone, from the socket to the frame cut.
// BM_FrameCut: the cut alone. The received bytes wait in the peer's buffer (untimed),
// then one Update cuts them all; the time per byte stays flat as the amount grows.

#include "platform/Asio.h"

#include <benchmark/benchmark.h>

#include <atomic>
#include <chrono>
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

using BenchClock = std::chrono::steady_clock;

double SecondsSince(BenchClock::time_point start) {
  return std::chrono::duration<double>(BenchClock::now() - start).count();
}

// A plain client socket connected to a loopback listener, and the server's end.
struct RawPair {
  explicit RawPair(asio::io_context& context) : client(context), server(context) {
    asio::ip::tcp::acceptor acceptor(context, asio::ip::tcp::endpoint(asio::ip::make_address("127.0.0.1"), 0));
    client.connect(acceptor.local_endpoint());
    server = acceptor.accept();
    client.set_option(asio::ip::tcp::no_delay(true));
    server.set_option(asio::ip::tcp::no_delay(true));
  }
  asio::ip::tcp::socket client;
  asio::ip::tcp::socket server;
};

void WriteBlocks(asio::ip::tcp::socket& socket, const std::vector<uint8_t>& block, size_t count) {
  asio::error_code ec;
  for (size_t i = 0; i < count && !ec; ++i) asio::write(socket, asio::buffer(block), ec);
}

void BM_TcpDeliveryVsRawLoopback(benchmark::State& state) {
  const size_t frameSize = static_cast<size_t>(state.range(0));
  const std::vector<uint8_t> block = FrameBlock(frameSize, 64 * 1024);
  const size_t blocks = 64;  // about 4 MB a measurement
  const uint64_t bytesPerRun = block.size() * blocks;
  asio::io_context context;
  RawPair raw(context);
  CountingPeer peer;
  asio::ip::tcp::socket server = ConnectLoopback(context, peer);
  server.set_option(asio::ip::tcp::no_delay(true));

  std::vector<uint8_t> readBuffer(64 * 1024);
  double rawSeconds = 0.0;
  double peerSeconds = 0.0;
  for (auto _ : state) {
    auto start = BenchClock::now();
    std::thread rawWriter([&] { WriteBlocks(raw.server, block, blocks); });
    for (uint64_t read = 0; read < bytesPerRun;) read += raw.client.read_some(asio::buffer(readBuffer));
    rawSeconds += SecondsSince(start);
    rawWriter.join();

    start = BenchClock::now();
    const uint64_t target = peer.bytes + bytesPerRun;
    std::thread peerWriter([&] { WriteBlocks(server, block, blocks); });
    while (peer.bytes < target) {
      peer.Update(0.016f);
      std::this_thread::yield();
    }
    const double seconds = SecondsSince(start);
    peerWriter.join();
    peerSeconds += seconds;
    state.SetIterationTime(seconds);
  }
  const double bytes = static_cast<double>(bytesPerRun) * static_cast<double>(state.iterations());
  state.counters["raw_MB_per_s"] = bytes / rawSeconds / 1e6;
  state.counters["peer_MB_per_s"] = bytes / peerSeconds / 1e6;
  state.counters["peer_to_raw"] = rawSeconds / peerSeconds;
  peer.Close();
  peer.Update(0.016f);
}

// Echoes every frame of frameSize bytes back until the connection ends.
std::thread Echo(asio::ip::tcp::socket& socket, size_t frameSize) {
  return std::thread([&socket, frameSize] {
    std::vector<uint8_t> frame(frameSize);
    asio::error_code ec;
    while (!ec) {
      asio::read(socket, asio::buffer(frame), ec);
      if (!ec) asio::write(socket, asio::buffer(frame), ec);
    }
  });
}

void BM_TcpRoundTripVsRawLoopback(benchmark::State& state) {
  const size_t frameSize = static_cast<size_t>(state.range(0));
  const std::vector<uint8_t> frame = FrameBlock(frameSize, frameSize);
  asio::io_context context;
  RawPair raw(context);
  CountingPeer peer;
  asio::ip::tcp::socket server = ConnectLoopback(context, peer);
  server.set_option(asio::ip::tcp::no_delay(true));
  std::thread rawEcho = Echo(raw.server, frameSize);
  std::thread peerEcho = Echo(server, frameSize);

  std::vector<uint8_t> reply(frameSize);
  constexpr int kTrips = 200;
  double rawSeconds = 0.0;
  double peerSeconds = 0.0;
  for (auto _ : state) {
    auto start = BenchClock::now();
    for (int i = 0; i < kTrips; ++i) {
      asio::write(raw.client, asio::buffer(frame));
      asio::read(raw.client, asio::buffer(reply));
    }
    rawSeconds += SecondsSince(start);

    start = BenchClock::now();
    for (int i = 0; i < kTrips; ++i) {
      const uint64_t target = peer.frames + 1;
      peer.Send(frame);
      while (peer.frames < target) {
        peer.Update(0.0f);
        std::this_thread::yield();  // a busy machine still runs the receive thread
      }
    }
    const double seconds = SecondsSince(start);
    peerSeconds += seconds;
    state.SetIterationTime(seconds);
  }
  const double trips = static_cast<double>(kTrips) * static_cast<double>(state.iterations());
  state.counters["raw_us"] = rawSeconds / trips * 1e6;
  state.counters["peer_us"] = peerSeconds / trips * 1e6;
  state.counters["peer_to_raw"] = peerSeconds / rawSeconds;

  raw.client.shutdown(asio::ip::tcp::socket::shutdown_both);
  rawEcho.join();
  peer.Close();
  peer.Update(0.0f);
  peerEcho.join();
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

BENCHMARK(BM_TcpDeliveryVsRawLoopback)
    ->Arg(8)
    ->Arg(64)
    ->Arg(1024)
    ->Arg(16384)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TcpRoundTripVsRawLoopback)->Arg(8)->Arg(1024)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TcpReceiveToFrameCut)
    ->Arg(8)
    ->Arg(64)
    ->Arg(1024)
    ->Arg(16384)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);
// Waiting for the bytes takes about 0.6 s per megabyte, so the iterations are fixed.
BENCHMARK(BM_FrameCut)
    ->Args({8, 256})
    ->Args({8, 2048})
    ->Args({1024, 2048})
    ->Iterations(3)
    ->Unit(benchmark::kMicrosecond);

}  // namespace
