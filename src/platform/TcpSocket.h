#pragma once
// A client TCP socket (standalone Asio underneath) for threads that block on it.
// Every wait (connect, receive, pause) polls the socket together with a wake-up
// handle, so Cancel() from any thread ends it at once; nothing blocks for good.
//
// Threads: one thread connects, receives and closes; once Connect has returned true
// and that has been published to it, one other thread may call IsWritable and SendAll
// at the same time. Close only when no other thread uses the socket any more. Cancel,
// cancelled and the static helpers are safe from any thread.
// Users: net (TcpPeer).

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// What went wrong, by kind; the names are what logs print.
enum class SocketErrorCode {
  Success = 0,
  Cancelled,
  ConnectionRefused,
  ConnectionReset,
  ConnectionAborted,
  TimedOut,
  HostNotFound,
  TryAgain,
  NoData,
  NetworkUnreachable,
  HostUnreachable,
  NetworkDown,
  AddressFamilyNotSupported,
  AddressNotAvailable,
  InvalidArgument,
  NotConnected,
  Shutdown,
  NoBufferSpace,
  AccessDenied,
  TooManyOpenSockets,
  SocketError,  // any other failure
};

const char* SocketErrorName(SocketErrorCode code);

struct SocketError {
  SocketErrorCode code = SocketErrorCode::Success;
  int nativeCode = 0;   // errno, or the resolver's code for name failures
  std::string message;  // the system's text
  explicit operator bool() const { return code != SocketErrorCode::Success; }
  const char* name() const { return SocketErrorName(code); }
};

class TcpSocket {
 public:
  TcpSocket();
  ~TcpSocket();  // closes
  TcpSocket(const TcpSocket&) = delete;
  TcpSocket& operator=(const TcpSocket&) = delete;

  // True when text is a numeric IPv4 or IPv6 address (dotted quad, RFC 4291 text).
  static bool IsNumericAddress(std::string_view text);
  // The host's addresses as numeric text, in the resolver's order. Blocks on the
  // system resolver, which Cancel cannot interrupt.
  static std::vector<std::string> Resolve(const std::string& host, int port, SocketError& error);
  // Replaces the system resolver for Resolve (tests: a name with several addresses,
  // without asking any name server); an empty function restores it. Any thread.
  using Resolver = std::function<std::vector<std::string>(const std::string& host, int port, SocketError& error)>;
  static void InstallResolver(Resolver resolver);

  // Opens a socket of the address's family and connects it, waiting until it connects,
  // fails or is cancelled (error Cancelled). A socket that does not connect is closed,
  // so Connect may be called again with the next address.
  bool Connect(const std::string& numericAddress, int port, SocketError& error);
  // Keep-alive, no-delay (small writes are not coalesced) and linger on close
  // (lingerSeconds < 0: off).
  bool SetStreamOptions(bool keepAlive, bool noDelay, int lingerSeconds, SocketError& error);

  // Waits for bytes (at most timeoutMs; without limit when negative), then reads at most
  // buffer.size() of them. Returns the count, 0 when the remote end closed the connection,
  // -1 on failure, Cancel or a wait that ran out (error TimedOut).
  int Receive(std::span<uint8_t> buffer, SocketError& error, int timeoutMs = -1);
  // Whether a send would be taken now; does not wait.
  bool IsWritable();
  // Sends every byte, waiting for room at most timeoutMs whenever the socket stalls.
  bool SendAll(std::span<const uint8_t> data, int timeoutMs, SocketError& error);

  // Waits milliseconds (forever when negative); false as soon as the socket is cancelled.
  bool Pause(int milliseconds);
  void Cancel();
  bool cancelled() const;
  // For tests: called on the waiting thread as each wait is about to block (after its
  // cancel check). Null (the default) calls nothing; set it only while no socket waits.
  using WaitHook = void (*)();
  static void SetWaitHook(WaitHook hook);

  void Close();  // with linger on, may wait for unsent bytes up to the linger time
  bool isOpen() const;
  // The connected remote end, "127.0.0.1:5000" or "[::1]:5000"; empty before Connect.
  const std::string& remoteEndpoint() const { return mRemote; }
  // The connected socket's own port; 0 before Connect.
  int localPort() const { return mLocalPort; }

 private:
  struct Impl;
  std::unique_ptr<Impl> mImpl;
  std::string mRemote;
  int mLocalPort = 0;
};
