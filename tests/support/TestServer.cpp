#include "support/TestServer.h"

#include "platform/Asio.h"
#include "platform/WorkerActivity.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <cstring>
#include <mutex>
#include <stdexcept>

namespace {

using Tcp = asio::ip::tcp;
using SteadyClock = std::chrono::steady_clock;

asio::io_context& Context() {
  static asio::io_context* context = new asio::io_context();
  return *context;
}

Tcp::endpoint LoopbackEndpoint(const std::string& address, int port) {
  asio::error_code ec;
  asio::ip::address ip = asio::ip::make_address(address, ec);
  if (ec || !ip.is_loopback()) throw std::invalid_argument("test servers use loopback addresses only: " + address);
  return Tcp::endpoint(ip, static_cast<uint16_t>(port));
}

int Milliseconds(SteadyClock::time_point deadline) {
  auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - SteadyClock::now()).count();
  return left < 0 ? 0 : static_cast<int>(left);
}

SteadyClock::time_point After(double seconds) {
  return SteadyClock::now() + std::chrono::duration_cast<SteadyClock::duration>(std::chrono::duration<double>(seconds));
}

// A program the test starts (the client of a scripted run) must not inherit the
// server's sockets: a listener it held open would keep accepting after the server
// stopped listening.
void CloseOnExec(int fd) { ::fcntl(fd, F_SETFD, ::fcntl(fd, F_GETFD) | FD_CLOEXEC); }

thread_local std::function<void(int fd)> tClientWaitObserver;

// Tells the observer of a wait for the client while it blocks.
struct ObservedWait {
  explicit ObservedWait(int fd, bool observed) : told(observed && tClientWaitObserver) {
    if (told) tClientWaitObserver(fd);
  }
  ~ObservedWait() {
    if (told) tClientWaitObserver(-1);
  }
  const bool told;
};

// Waits for events on fd until the deadline; true when they came. A wait for input
// (POLLIN) is a wait for the client, told to the thread's observer.
bool WaitFor(int fd, short events, SteadyClock::time_point deadline) {
  const ObservedWait observed(fd, events == POLLIN);
  for (;;) {
    pollfd entry{fd, events, 0};
    int ready = ::poll(&entry, 1, Milliseconds(deadline));
    if (ready > 0) return true;
    if (ready == 0) return false;
    if (errno != EINTR) throw std::runtime_error(std::string("poll failed: ") + std::strerror(errno));
  }
}

// What the workers of the main thread (connections, downloads) have reported: what
// PumpUntil waits on between steps.
struct Workers {
  std::mutex mutex;
  std::condition_variable changed;
  uint64_t reports = 0;
  int running = 0;
};

Workers& TheWorkers() {
  static Workers* workers = new Workers();
  return *workers;
}

void CountReport(WorkerActivity::Event event) {
  Workers& workers = TheWorkers();
  {
    std::lock_guard lock(workers.mutex);
    ++workers.reports;
    if (event == WorkerActivity::Event::Started) ++workers.running;
    if (event == WorkerActivity::Event::Ended) --workers.running;
  }
  workers.changed.notify_all();
}

// Installed as the program starts, before any worker can.
const bool gWorkersCounted = (WorkerActivity::SetHook(&CountReport), true);

uint64_t WorkerReports() {
  Workers& workers = TheWorkers();
  std::lock_guard lock(workers.mutex);
  return workers.reports;
}

// Blocks until a worker reports after the count `seen`, returning at once when none
// runs (then only steps move anything on); false when the deadline passed first.
bool WaitForWorkers(uint64_t seen, SteadyClock::time_point deadline) {
  Workers& workers = TheWorkers();
  std::unique_lock lock(workers.mutex);
  return workers.changed.wait_until(lock, deadline, [&] { return workers.reports != seen || workers.running <= 0; });
}

}  // namespace

// ---- TestFrame

TestFrame::TestFrame(uint16_t id) : mId(id) {}

template <class T>
TestFrame& TestFrame::Little(T v) {
  uint8_t raw[sizeof(T)];
  std::memcpy(raw, &v, sizeof(T));  // the test machines are little-endian, as the wire is
  mBody.insert(mBody.end(), raw, raw + sizeof(T));
  return *this;
}

TestFrame& TestFrame::Bool(bool v) { return U8(v ? 1 : 0); }
TestFrame& TestFrame::U8(uint8_t v) { return Little(v); }
TestFrame& TestFrame::U16(uint16_t v) { return Little(v); }
TestFrame& TestFrame::I16(int16_t v) { return Little(v); }
TestFrame& TestFrame::U32(uint32_t v) { return Little(v); }
TestFrame& TestFrame::I32(int32_t v) { return Little(v); }
TestFrame& TestFrame::U64(uint64_t v) { return Little(v); }
TestFrame& TestFrame::I64(int64_t v) { return Little(v); }
TestFrame& TestFrame::F32(float v) { return Little(v); }

TestFrame& TestFrame::Utf16(std::u16string_view text) {
  U16(static_cast<uint16_t>(text.size() * 2));
  for (char16_t unit : text) U16(static_cast<uint16_t>(unit));
  return *this;
}

TestFrame& TestFrame::Raw(std::span<const uint8_t> bytes) {
  mBody.insert(mBody.end(), bytes.begin(), bytes.end());
  return *this;
}

std::vector<uint8_t> TestFrame::bytes() const {
  const size_t length = mBody.size() + 4;
  if (length > 65535) throw std::length_error("a frame holds at most 65,535 bytes");
  std::vector<uint8_t> frame(length);
  frame[0] = static_cast<uint8_t>(length);
  frame[1] = static_cast<uint8_t>(length >> 8);
  frame[2] = static_cast<uint8_t>(mId);
  frame[3] = static_cast<uint8_t>(mId >> 8);
  std::copy(mBody.begin(), mBody.end(), frame.begin() + 4);
  return frame;
}

// ---- TestConnection

struct TestConnection::Impl {
  Tcp::socket socket{Context()};
};

TestConnection::TestConnection(std::unique_ptr<Impl> impl) : mImpl(std::move(impl)) {}

TestConnection::~TestConnection() {
  asio::error_code ec;
  mImpl->socket.close(ec);
}

TestConnection& TestConnection::Send(const TestFrame& frame) { return SendBytes(frame.bytes()); }

TestConnection& TestConnection::Send(std::initializer_list<TestFrame> frames) {
  std::vector<uint8_t> all;
  for (const TestFrame& frame : frames) {
    std::vector<uint8_t> bytes = frame.bytes();
    all.insert(all.end(), bytes.begin(), bytes.end());
  }
  return SendBytes(all);
}

TestConnection& TestConnection::SendBytes(std::span<const uint8_t> bytes) {
  // One write call when the socket has room, as a real server's write would be; a
  // client that stops reading fails the test instead of hanging it.
  const auto deadline = After(kFailAfterSeconds);
  while (!bytes.empty()) {
    asio::error_code ec;
    size_t sent = mImpl->socket.send(asio::buffer(bytes.data(), bytes.size()), 0, ec);
    if (!ec) {
      mBytesSent += sent;
      bytes = bytes.subspan(sent);
    } else if (ec == asio::error::would_block) {
      if (!WaitFor(mImpl->socket.native_handle(), POLLOUT, deadline))
        throw std::runtime_error("the client did not read what the server sent within 30 s");
    } else if (ec == asio::error::broken_pipe || ec == asio::error::connection_reset) {
      throw TestClosed("the client closed the connection while the server sent");
    } else {
      throw std::runtime_error("server send failed: " + ec.message());
    }
  }
  return *this;
}

size_t TestConnection::Fill(size_t count, double timeoutSeconds, const char* what) {
  const auto deadline = After(timeoutSeconds);
  uint8_t chunk[16384];
  while (mInput.size() < count) {
    if (!WaitFor(mImpl->socket.native_handle(), POLLIN, deadline))
      throw TestTimeout(std::string("timed out waiting for ") + what);
    asio::error_code ec;
    size_t got = mImpl->socket.receive(asio::buffer(chunk), 0, ec);
    if (ec == asio::error::would_block) continue;
    if (ec) throw TestClosed(std::string("the client closed the connection while waiting for ") + what);
    mBytesRead += got;
    mInput.insert(mInput.end(), chunk, chunk + got);
  }
  return mInput.size();
}

ReceivedFrame TestConnection::Receive(double timeoutSeconds) {
  const auto deadline = After(timeoutSeconds);
  for (;;) {
    double left = std::chrono::duration<double>(deadline - SteadyClock::now()).count();
    Fill(4, left, "a frame from the client");
    const size_t length = mInput[0] | (mInput[1] << 8);
    if (length < 4) throw std::runtime_error("the client sent a frame length below 4: " + std::to_string(length));
    left = std::chrono::duration<double>(deadline - SteadyClock::now()).count();
    Fill(length, left, "the rest of a frame from the client");
    ReceivedFrame frame;
    frame.id = static_cast<uint16_t>(mInput[2] | (mInput[3] << 8));
    frame.bytes.assign(mInput.begin(), mInput.begin() + static_cast<std::ptrdiff_t>(length));
    mInput.erase(mInput.begin(), mInput.begin() + static_cast<std::ptrdiff_t>(length));
    if (!mIgnored.contains(frame.id)) return frame;
  }
}

ReceivedFrame TestConnection::Expect(uint16_t id, double timeoutSeconds) {
  ReceivedFrame frame = Receive(timeoutSeconds);
  if (frame.id != id)
    throw std::runtime_error("expected frame " + std::to_string(id) + " from the client, got " +
                             std::to_string(frame.id));
  return frame;
}

void TestConnection::Ignore(uint16_t id) { mIgnored.insert(id); }

bool TestConnection::WaitForClose(double timeoutSeconds) {
  const auto deadline = After(timeoutSeconds);
  uint8_t chunk[16384];
  for (;;) {
    if (!WaitFor(mImpl->socket.native_handle(), POLLIN, deadline)) return false;
    asio::error_code ec;
    mImpl->socket.receive(asio::buffer(chunk), 0, ec);
    if (ec == asio::error::would_block) continue;
    if (ec) return true;  // end of stream or reset
  }
}

bool TestConnection::Holds(int fd) const { return mImpl->socket.is_open() && mImpl->socket.native_handle() == fd; }

void TestConnection::Close() {
  mClosed = true;
  asio::error_code ec;
  mImpl->socket.shutdown(Tcp::socket::shutdown_both, ec);
  mImpl->socket.close(ec);
}

void TestConnection::Reset() {
  mClosed = true;
  asio::error_code ec;
  mImpl->socket.set_option(asio::socket_base::linger(true, 0), ec);
  mImpl->socket.close(ec);
}

// ---- TestServer

struct TestServer::Impl {
  Tcp::acceptor acceptor{Context()};
};

TestServer::TestServer(const std::string& address, int port) : mImpl(std::make_unique<Impl>()), mAddress(address) {
  Tcp::endpoint endpoint = LoopbackEndpoint(address, port);
  mImpl->acceptor.open(endpoint.protocol());
  mImpl->acceptor.set_option(Tcp::acceptor::reuse_address(true));
  CloseOnExec(mImpl->acceptor.native_handle());
  mImpl->acceptor.bind(endpoint);
  mImpl->acceptor.listen();
  mImpl->acceptor.non_blocking(true);
  mPort = mImpl->acceptor.local_endpoint().port();
}

TestServer::~TestServer() = default;

TestConnection& TestServer::Accept(double timeoutSeconds) {
  if (!mImpl->acceptor.is_open()) throw std::runtime_error("the test server no longer listens");
  const auto deadline = After(timeoutSeconds);
  auto impl = std::make_unique<TestConnection::Impl>();
  for (;;) {
    if (!WaitFor(mImpl->acceptor.native_handle(), POLLIN, deadline))
      throw TestTimeout("no client connected to the test server within the time-out");
    asio::error_code ec;
    mImpl->acceptor.accept(impl->socket, ec);
    if (ec == asio::error::would_block) continue;
    if (ec) throw std::runtime_error("accept failed: " + ec.message());
    break;
  }
  CloseOnExec(impl->socket.native_handle());
  impl->socket.non_blocking(true);
  asio::error_code ec;
  const Tcp::endpoint remote = impl->socket.remote_endpoint(ec);
  mConnections.push_back(std::unique_ptr<TestConnection>(new TestConnection(std::move(impl))));
  mConnections.back()->mRemotePort = ec ? 0 : remote.port();
  return *mConnections.back();
}

void TestServer::StopListening() {
  asio::error_code ec;
  mImpl->acceptor.close(ec);
}

// ---- SilentListener

struct SilentListener::Impl {
  Tcp::acceptor acceptor{Context()};
  std::vector<std::unique_ptr<Tcp::socket>> fillers;  // connected, never accepted
};

SilentListener::SilentListener(const std::string& address) : mImpl(std::make_unique<Impl>()) {
  Tcp::endpoint endpoint = LoopbackEndpoint(address, 0);
  mImpl->acceptor.open(endpoint.protocol());
  mImpl->acceptor.bind(endpoint);
  mImpl->acceptor.listen(0);
  mPort = mImpl->acceptor.local_endpoint().port();
  endpoint.port(static_cast<uint16_t>(mPort));
  // Fill the backlog until a handshake stalls: from then on the system drops SYNs. The
  // first handshake must complete (the backlog is empty), however slow the machine.
  for (int i = 0; i < 16; ++i) {
    auto socket = std::make_unique<Tcp::socket>(Context());
    socket->open(endpoint.protocol());
    socket->non_blocking(true);
    const double wait = mImpl->fillers.empty() ? kFailAfterSeconds : 0.2;
    if (::connect(socket->native_handle(), endpoint.data(), static_cast<socklen_t>(endpoint.size())) == 0 ||
        WaitFor(socket->native_handle(), POLLOUT, After(wait))) {
      mImpl->fillers.push_back(std::move(socket));
      continue;
    }
    if (mImpl->fillers.empty()) throw std::runtime_error("a loopback handshake did not complete within 30 s");
    return;  // this one stalled: the backlog is full
  }
  throw std::runtime_error("could not fill the listen backlog of a silent listener");
}

SilentListener::~SilentListener() = default;

int UnusedLoopbackPort(const std::string& address) {
  Tcp::endpoint endpoint = LoopbackEndpoint(address, 0);
  Tcp::acceptor acceptor(Context());
  acceptor.open(endpoint.protocol());
  acceptor.bind(endpoint);  // a free port, picked by the system; free again once closed
  return acceptor.local_endpoint().port();
}

void SetClientWaitObserver(std::function<void(int fd)> observer) { tClientWaitObserver = std::move(observer); }

int RunningWorkers() {
  Workers& workers = TheWorkers();
  std::lock_guard lock(workers.mutex);
  return workers.running;
}

bool PumpUntil(const std::function<bool()>& condition, const std::function<void()>& step, double timeoutSeconds) {
  (void)gWorkersCounted;
  const auto deadline = After(timeoutSeconds);
  // A step may leave part of what it was handed for the next one (a connection takes its
  // outcome in one update and the bytes already waiting in the next), so the pump waits
  // only after two steps in a row that saw no new report.
  bool quietStep = false;
  for (;;) {
    // Taken before the step, so that a report during the step ends the wait at once.
    const uint64_t seen = WorkerReports();
    if (step) step();
    if (condition()) return true;
    if (SteadyClock::now() >= deadline) return false;
    if (WorkerReports() != seen || !quietStep) {
      quietStep = WorkerReports() == seen;
      continue;
    }
    quietStep = false;
    if (!WaitForWorkers(seen, deadline)) return false;
  }
}
