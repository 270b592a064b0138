#pragma once
// A scripted game server on loopback (real TCP) for tests of the client's connections.
// The test drives it from its own thread, step by step, between the client's updates:
//
//   TestServer server;                          // 127.0.0.1, a free port
//   peer.Connect(server.address(), server.port());
//   TestConnection& client = server.Accept();
//   client.Send(TestFrame(49).I32(7));          // one frame, one write
//   client.Send({TestFrame(18), TestFrame(20)}); // two frames coalesced in one write
//   client.SendBytes(bytes.first(3));           // a split frame: its first three bytes
//   ReceivedFrame request = client.Expect(52);  // the client's next frame must be 52
//   PumpUntil([&] { return seen == 2; }, [&] { peer.Update(0.016f); });
//
// Every wait blocks on the socket and is bounded: it throws TestTimeout (a test failure
// naming what was awaited) when its time-out passes, and TestClosed when the client
// closed the connection first. The default time-outs
// (kFailAfterSeconds) only decide failure, long enough for a loaded machine. Only
// loopback addresses are accepted.

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <set>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

// How long a wait lasts by default before the test fails.
inline constexpr double kFailAfterSeconds = 30.0;

// A wait that passed its time-out, and a connection that the client closed during a
// wait: both are runtime errors, told apart for servers that go on after them.
class TestTimeout : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};
class TestClosed : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// One frame built field by field, little-endian; the length field is filled in.
// TestFrame(52).I32(1).bytes() is 08 00 34 00 01 00 00 00.
class TestFrame {
 public:
  explicit TestFrame(uint16_t id);

  TestFrame& Bool(bool v);
  TestFrame& U8(uint8_t v);
  TestFrame& U16(uint16_t v);
  TestFrame& I16(int16_t v);
  TestFrame& U32(uint32_t v);
  TestFrame& I32(int32_t v);
  TestFrame& U64(uint64_t v);
  TestFrame& I64(int64_t v);
  TestFrame& F32(float v);
  TestFrame& Utf16(std::u16string_view text);  // u16 byte count, then UTF-16LE
  TestFrame& Raw(std::span<const uint8_t> bytes);

  uint16_t id() const { return mId; }
  std::vector<uint8_t> bytes() const;

 private:
  template <class T>
  TestFrame& Little(T v);

  uint16_t mId;
  std::vector<uint8_t> mBody;
};

// A frame the client sent.
struct ReceivedFrame {
  uint16_t id = 0;
  std::vector<uint8_t> bytes;  // the whole frame, header included
  std::span<const uint8_t> body() const { return std::span<const uint8_t>(bytes).subspan(4); }
};

// The server's end of one accepted client connection.
class TestConnection {
 public:
  ~TestConnection();
  TestConnection(const TestConnection&) = delete;
  TestConnection& operator=(const TestConnection&) = delete;

  // Each call is one write of all its bytes; TestClosed when the client has closed.
  TestConnection& Send(const TestFrame& frame);
  TestConnection& Send(std::initializer_list<TestFrame> frames);  // coalesced
  TestConnection& SendBytes(std::span<const uint8_t> bytes);

  // The client's next frame, whole. Frames whose id is ignored are skipped.
  ReceivedFrame Receive(double timeoutSeconds = kFailAfterSeconds);
  // The next frame, which must carry id.
  ReceivedFrame Expect(uint16_t id, double timeoutSeconds = kFailAfterSeconds);
  void Ignore(uint16_t id);
  // True once the client has closed its end (orderly or by reset) within the time-out;
  // bytes still arriving before the close are read and discarded.
  bool WaitForClose(double timeoutSeconds = kFailAfterSeconds);

  void Close();  // orderly close: the client reads the end of the stream
  void Reset();  // abortive close: the client's next read fails with a reset

  // The bytes read from the client and written to it so far, whether this end was
  // closed, and the client's port.
  uint64_t bytesRead() const { return mBytesRead; }
  uint64_t bytesSent() const { return mBytesSent; }
  bool closed() const { return mClosed; }
  int remotePort() const { return mRemotePort; }
  // Whether fd is this connection's socket.
  bool Holds(int fd) const;

 private:
  friend class TestServer;
  struct Impl;
  explicit TestConnection(std::unique_ptr<Impl> impl);
  size_t Fill(size_t count, double timeoutSeconds, const char* what);  // bytes read into mInput

  std::unique_ptr<Impl> mImpl;
  std::vector<uint8_t> mInput;  // received, not yet returned
  std::set<uint16_t> mIgnored;
  uint64_t mBytesRead = 0;
  uint64_t mBytesSent = 0;
  bool mClosed = false;
  int mRemotePort = 0;
};

class TestServer {
 public:
  // Listens on address ("127.0.0.1" or "::1") and port, a free one when 0. A given
  // port lets a test restart a server where the client expects it.
  explicit TestServer(const std::string& address = "127.0.0.1", int port = 0);
  ~TestServer();
  TestServer(const TestServer&) = delete;
  TestServer& operator=(const TestServer&) = delete;

  const std::string& address() const { return mAddress; }
  int port() const { return mPort; }

  // The next client to connect; the connection lives as long as the server.
  TestConnection& Accept(double timeoutSeconds = kFailAfterSeconds);
  // Closes the listening socket: from now on a client's connect is refused, as by a
  // server that went down. Accepted connections stay as they are.
  void StopListening();
  // The connections accepted so far, in the order accepted.
  const std::vector<std::unique_ptr<TestConnection>>& connections() const { return mConnections; }

 private:
  struct Impl;
  std::unique_ptr<Impl> mImpl;
  std::string mAddress;
  int mPort = 0;
  std::vector<std::unique_ptr<TestConnection>> mConnections;
};

// A loopback listener that never accepts and whose backlog is full, so the system
// drops a client's handshake: a connect to it neither succeeds nor fails until the
// client gives up.
class SilentListener {
 public:
  explicit SilentListener(const std::string& address = "127.0.0.1");
  ~SilentListener();
  int port() const { return mPort; }

 private:
  struct Impl;
  std::unique_ptr<Impl> mImpl;
  int mPort = 0;
};

// A loopback port that nothing listens on (a connect to it is refused).
int UnusedLoopbackPort(const std::string& address = "127.0.0.1");

// Told, on the calling thread, each time a wait of a server or connection there for
// the client (a connect, bytes, a close) is about to block on its socket (fd), and
// when it no longer blocks (-1): the scripted server learns when it has nothing left
// to do until the client acts. Empty: nobody is told. For the calling thread only.
void SetClientWaitObserver(std::function<void(int fd)> observer);

// Calls step (a peer's update, an engine step), then checks the condition, until the
// condition holds or the time-out passes; returns whether it held. Between steps it
// waits for a connection's or a download's thread to hand the main thread something
// (WorkerActivity), after one more step for what the last step left over, and steps
// again at once when no such thread runs; it never sleeps.
bool PumpUntil(const std::function<bool()>& condition, const std::function<void()>& step = {},
               double timeoutSeconds = kFailAfterSeconds);
// The connection and download threads that reported their start and not yet their end.
int RunningWorkers();
