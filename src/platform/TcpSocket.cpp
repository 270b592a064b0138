/*
 * Runs blocking TCP calls that another thread can cut short. The socket itself is non-blocking:
 * where Connect, Receive and SendAll have to wait, they sleep in Impl::Wait, which polls the
 * socket together with an eventfd that Cancel makes readable. Connect takes numeric addresses
 * only, so a host name goes through Resolve first. Failures come back as a SocketError, with
 * system and resolver codes mapped to one enumeration. Cancelling is final for an object, while
 * Close leaves it ready for another Connect.
 */
#include "platform/TcpSocket.h"

#include "platform/Asio.h"

#include <errno.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <mutex>
#include <sstream>
#include <system_error>

namespace {

// Sockets need an execution context to be made in; none of ours runs it (every call
// here is synchronous). One for the process, never destroyed, so that sockets owned by
// static objects can still close at exit.
asio::io_context& SocketContext() {
  static asio::io_context* context = new asio::io_context();
  return *context;
}

// Several numbers share a code: a write to a connection the peer has dropped may give EPIPE or
// ECONNRESET, and both read as ConnectionReset. An unlisted number becomes SocketError, with the
// number itself kept in nativeCode by FromAsio.
SocketErrorCode FromErrno(int value) {
  switch (value) {
    case 0:
      return SocketErrorCode::Success;
    case ECANCELED:
      return SocketErrorCode::Cancelled;
    case ECONNREFUSED:
      return SocketErrorCode::ConnectionRefused;
    case ECONNRESET:
    case EPIPE:
      return SocketErrorCode::ConnectionReset;
    case ECONNABORTED:
      return SocketErrorCode::ConnectionAborted;
    case ETIMEDOUT:
      return SocketErrorCode::TimedOut;
    case ENETUNREACH:
      return SocketErrorCode::NetworkUnreachable;
    case EHOSTUNREACH:
      return SocketErrorCode::HostUnreachable;
    case ENETDOWN:
      return SocketErrorCode::NetworkDown;
    case EAFNOSUPPORT:
      return SocketErrorCode::AddressFamilyNotSupported;
    case EADDRNOTAVAIL:
      return SocketErrorCode::AddressNotAvailable;
    case EINVAL:
      return SocketErrorCode::InvalidArgument;
    case ENOTCONN:
      return SocketErrorCode::NotConnected;
    case ESHUTDOWN:
      return SocketErrorCode::Shutdown;
    case ENOBUFS:
    case ENOMEM:
      return SocketErrorCode::NoBufferSpace;
    case EACCES:
    case EPERM:
      return SocketErrorCode::AccessDenied;
    case EMFILE:
    case ENFILE:
      return SocketErrorCode::TooManyOpenSockets;
    default:
      return SocketErrorCode::SocketError;
  }
}

SocketError FromAsio(const asio::error_code& ec) {
  SocketError error;
  error.nativeCode = ec.value();
  error.message = ec.message();
  // The category comes first, because a number means an errno only in the system category;
  // resolver failures have categories of their own, where the same number means something else.
  if (ec.category() == asio::error::get_system_category()) {
    error.code = FromErrno(ec.value());
  } else if (ec == asio::error::host_not_found || ec == asio::error::service_not_found) {
    error.code = SocketErrorCode::HostNotFound;
  } else if (ec == asio::error::host_not_found_try_again) {
    error.code = SocketErrorCode::TryAgain;
  } else if (ec == asio::error::no_data) {
    error.code = SocketErrorCode::NoData;
  } else if (ec == asio::error::eof) {
    error.code = SocketErrorCode::Shutdown;
  } else {
    error.code = SocketErrorCode::SocketError;
  }
  return error;
}

SocketError FromNative(int value) { return FromAsio(asio::error_code(value, asio::error::get_system_category())); }

SocketError MakeError(SocketErrorCode code, std::string message) {
  SocketError error;
  error.code = code;
  error.message = std::move(message);
  return error;
}

bool IsPort(int port) { return port >= 0 && port <= 65535; }

std::mutex gResolverMutex;
TcpSocket::Resolver gResolver;  // empty: the system's

}  // namespace

const char* SocketErrorName(SocketErrorCode code) {
  switch (code) {
    case SocketErrorCode::Success:
      return "Success";
    case SocketErrorCode::Cancelled:
      return "Cancelled";
    case SocketErrorCode::ConnectionRefused:
      return "ConnectionRefused";
    case SocketErrorCode::ConnectionReset:
      return "ConnectionReset";
    case SocketErrorCode::ConnectionAborted:
      return "ConnectionAborted";
    case SocketErrorCode::TimedOut:
      return "TimedOut";
    case SocketErrorCode::HostNotFound:
      return "HostNotFound";
    case SocketErrorCode::TryAgain:
      return "TryAgain";
    case SocketErrorCode::NoData:
      return "NoData";
    case SocketErrorCode::NetworkUnreachable:
      return "NetworkUnreachable";
    case SocketErrorCode::HostUnreachable:
      return "HostUnreachable";
    case SocketErrorCode::NetworkDown:
      return "NetworkDown";
    case SocketErrorCode::AddressFamilyNotSupported:
      return "AddressFamilyNotSupported";
    case SocketErrorCode::AddressNotAvailable:
      return "AddressNotAvailable";
    case SocketErrorCode::InvalidArgument:
      return "InvalidArgument";
    case SocketErrorCode::NotConnected:
      return "NotConnected";
    case SocketErrorCode::Shutdown:
      return "Shutdown";
    case SocketErrorCode::NoBufferSpace:
      return "NoBufferSpace";
    case SocketErrorCode::AccessDenied:
      return "AccessDenied";
    case SocketErrorCode::TooManyOpenSockets:
      return "TooManyOpenSockets";
    case SocketErrorCode::SocketError:
      return "SocketError";
  }
  return "SocketError";
}

namespace {
std::atomic<TcpSocket::WaitHook> gWaitHook{nullptr};
}  // namespace

void TcpSocket::SetWaitHook(WaitHook hook) { gWaitHook.store(hook); }

struct TcpSocket::Impl {
  asio::ip::tcp::socket socket{SocketContext()};
  int wake = -1;  // an eventfd, readable once cancelled
  // Set by Cancel and never cleared, so every later Wait, Pause and Connect of this object fails
  // at once.
  std::atomic<bool> cancelled{false};

  // Waits until the socket shows one of events, the socket is cancelled or timeoutMs
  // pass (forever when negative). Returns the socket's events (0 on time-out), or -1
  // when cancelled, with error set.
  int Wait(short events, int timeoutMs, SocketError& error) {
    pollfd fds[2] = {{socket.native_handle(), events, 0}, {wake, POLLIN, 0}};
    for (;;) {
      // Checked on every round before sleeping. A Cancel that lands between this check and the
      // poll is not lost: it leaves `wake` readable, and the poll returns at once.
      if (cancelled.load(std::memory_order_acquire)) {
        error = MakeError(SocketErrorCode::Cancelled, "Operation cancelled");
        return -1;
      }
      if (WaitHook hook = gWaitHook.load(std::memory_order_relaxed)) hook();
      int ready = ::poll(fds, 2, timeoutMs);
      if (ready < 0) {
        if (errno == EINTR) continue;
        error = FromNative(errno);
        return -1;
      }
      if (cancelled.load(std::memory_order_acquire)) continue;  // reported above
      return fds[0].revents;
    }
  }
};

TcpSocket::TcpSocket() : mImpl(std::make_unique<Impl>()) {
  // Non-blocking, so that the write in Cancel cannot stall; close-on-exec, so that a program
  // started by this process does not inherit it.
  mImpl->wake = ::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
  if (mImpl->wake < 0) throw std::system_error(errno, std::generic_category(), "eventfd");
}

// Waits for nobody: a call on another thread, Cancel included, must have returned before the
// object is destroyed, as the eventfd and Impl go with it.
TcpSocket::~TcpSocket() {
  Close();
  ::close(mImpl->wake);
}

bool TcpSocket::IsNumericAddress(std::string_view text) {
  asio::error_code ec;
  asio::ip::make_address(std::string(text), ec);
  return !ec;
}

void TcpSocket::InstallResolver(Resolver resolver) {
  std::lock_guard lock(gResolverMutex);
  gResolver = std::move(resolver);
}

std::vector<std::string> TcpSocket::Resolve(const std::string& host, int port, SocketError& error) {
  error = {};
  std::vector<std::string> addresses;
  if (!IsPort(port)) {
    error = MakeError(SocketErrorCode::InvalidArgument, "Not a port: " + std::to_string(port));
    return addresses;
  }
  Resolver installed;
  {
    // Copied under the lock and called outside it, so a slow resolver holds up no other caller and
    // may itself call InstallResolver without a deadlock.
    std::lock_guard lock(gResolverMutex);
    installed = gResolver;
  }
  if (installed) return installed(host, port, error);
  asio::io_context context;
  asio::ip::tcp::resolver resolver(context);
  asio::error_code ec;
  auto results = resolver.resolve(host, std::to_string(port), ec);
  if (ec) {
    error = FromAsio(ec);
    return addresses;
  }
  for (const auto& entry : results) addresses.push_back(entry.endpoint().address().to_string());
  if (addresses.empty()) error = MakeError(SocketErrorCode::HostNotFound, "Host not found");
  return addresses;
}

bool TcpSocket::Connect(const std::string& numericAddress, int port, SocketError& error) {
  error = {};
  // Drops an earlier connection, so one object can connect again, for example to the next address
  // from Resolve.
  Close();
  if (cancelled()) {
    error = MakeError(SocketErrorCode::Cancelled, "Operation cancelled");
    return false;
  }
  asio::error_code ec;
  asio::ip::address address = asio::ip::make_address(numericAddress, ec);
  if (ec || !IsPort(port)) {
    error = MakeError(SocketErrorCode::InvalidArgument,
                      "Not a numeric address and port: " + numericAddress + ":" + std::to_string(port));
    return false;
  }
  asio::ip::tcp::endpoint endpoint(address, static_cast<uint16_t>(port));
  asio::ip::tcp::socket& socket = mImpl->socket;
  socket.open(endpoint.protocol(), ec);
  // Receive and SendAll rely on this mode as well: without it they could block in the kernel,
  // where Cancel does not reach them.
  if (!ec) socket.non_blocking(true, ec);
  if (ec) {
    error = FromAsio(ec);
    Close();
    return false;
  }
  // A non-blocking connect, then a cancellable wait for its outcome.
  if (::connect(socket.native_handle(), endpoint.data(), static_cast<socklen_t>(endpoint.size())) != 0) {
    // EINPROGRESS is the usual answer here. After EINTR the connect also goes on in the
    // background, so both lead to the wait rather than to a second connect.
    if (errno != EINPROGRESS && errno != EINTR) {
      error = FromNative(errno);
      Close();
      return false;
    }
    if (mImpl->Wait(POLLOUT, -1, error) < 0) {
      Close();
      return false;
    }
    // Writable means finished, not connected; SO_ERROR holds the outcome. A refused connect wakes
    // the poll, gives ECONNREFUSED here and is reported as ConnectionRefused.
    int result = 0;
    socklen_t length = sizeof(result);
    if (::getsockopt(socket.native_handle(), SOL_SOCKET, SO_ERROR, &result, &length) != 0) result = errno;
    if (result != 0) {
      error = FromNative(result);
      Close();
      return false;
    }
  }
  std::ostringstream text;
  text << endpoint;
  mRemote = text.str();
  const asio::ip::tcp::endpoint local = socket.local_endpoint(ec);
  mLocalPort = ec ? 0 : local.port();
  return true;
}

bool TcpSocket::SetStreamOptions(bool keepAlive, bool noDelay, int lingerSeconds, SocketError& error) {
  error = {};
  asio::error_code ec;
  asio::ip::tcp::socket& socket = mImpl->socket;
  socket.set_option(asio::socket_base::keep_alive(keepAlive), ec);
  if (!ec) socket.set_option(asio::ip::tcp::no_delay(noDelay), ec);
  // Negative turns lingering off. 0 turns it on with no time, so closing drops unsent data and
  // resets the connection.
  if (!ec) socket.set_option(asio::socket_base::linger(lingerSeconds >= 0, lingerSeconds < 0 ? 0 : lingerSeconds), ec);
  if (ec) error = FromAsio(ec);
  return !ec;
}

// Returns the number of bytes read, which may be less than the buffer holds, 0 once the peer has
// ended its sending side, or -1 with `error` set.
int TcpSocket::Receive(std::span<uint8_t> buffer, SocketError& error, int timeoutMs) {
  error = {};
  for (;;) {
    const int events = mImpl->Wait(POLLIN, timeoutMs, error);
    if (events < 0) return -1;
    if (events == 0 && timeoutMs >= 0) {
      error = MakeError(SocketErrorCode::TimedOut, "No bytes for " + std::to_string(timeoutMs) + " ms");
      return -1;
    }
    asio::error_code ec;
    size_t count = mImpl->socket.receive(asio::buffer(buffer.data(), buffer.size()), 0, ec);
    if (!ec) return static_cast<int>(count);
    if (ec == asio::error::eof) return 0;
    if (ec == asio::error::would_block || ec == asio::error::interrupted) continue;  // woken for nothing
    error = FromAsio(ec);
    return -1;
  }
}

bool TcpSocket::IsWritable() {
  // A zero time-out makes this a look, not a wait. A closed socket's handle is -1, which poll
  // ignores, so the answer is then false.
  pollfd fd{mImpl->socket.native_handle(), POLLOUT, 0};
  int ready = ::poll(&fd, 1, 0);
  // An error or hang-up counts as writable: the send then reports the failure.
  return ready > 0 && (fd.revents & (POLLOUT | POLLERR | POLLHUP)) != 0;
}

// The limit applies to each wait for room, not to the whole call: with 1000 ms, three stalls of
// 900 ms each still succeed. On false some of the data may already have gone out, and how much is
// not reported.
bool TcpSocket::SendAll(std::span<const uint8_t> data, int timeoutMs, SocketError& error) {
  error = {};
  while (!data.empty()) {
    asio::error_code ec;
    size_t sent = mImpl->socket.send(asio::buffer(data.data(), data.size()), 0, ec);
    if (!ec) {
      data = data.subspan(sent);
      continue;
    }
    if (ec != asio::error::would_block && ec != asio::error::interrupted) {
      error = FromAsio(ec);
      return false;
    }
    int events = mImpl->Wait(POLLOUT, timeoutMs, error);
    if (events < 0) return false;
    if (events == 0) {
      error = MakeError(SocketErrorCode::TimedOut, "No room to send for " + std::to_string(timeoutMs) + " ms");
      return false;
    }
  }
  return true;
}

bool TcpSocket::Pause(int milliseconds) {
  // Sleeps on the eventfd alone, so Cancel ends the pause early; the result is true when the time
  // ran out without one.
  pollfd fd{mImpl->wake, POLLIN, 0};
  while (!cancelled()) {
    int ready = ::poll(&fd, 1, milliseconds);
    if (ready >= 0 || errno != EINTR) break;
  }
  return !cancelled();
}

void TcpSocket::Cancel() {
  // The flag goes up before the write: a Wait woken by the eventfd must find it set, or it would
  // return 0 and read as a time-out. Nothing reads the eventfd, so it stays readable and wakes
  // every later poll too.
  mImpl->cancelled.store(true, std::memory_order_release);
  uint64_t one = 1;
  [[maybe_unused]] ssize_t written = ::write(mImpl->wake, &one, sizeof(one));
}

bool TcpSocket::cancelled() const { return mImpl->cancelled.load(std::memory_order_acquire); }

void TcpSocket::Close() {
  // Does nothing when already closed, and drops any error from the close. The eventfd and the
  // cancelled flag are left as they are.
  asio::error_code ec;
  if (mImpl->socket.is_open()) mImpl->socket.close(ec);
}

bool TcpSocket::isOpen() const { return mImpl->socket.is_open(); }
