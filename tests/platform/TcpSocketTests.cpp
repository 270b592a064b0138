/*
 * Drives TcpSocket over real loopback connections and checks its results, error codes and timing.
 * IdleListener takes a port chosen by the system; a test connects to it and either leaves the
 * connection unread in the backlog or accepts it and plays the remote end itself. Failures come
 * back through a SocketError passed by reference, next to a false, -1 or empty result. The
 * resolver and the wait hook are static state of TcpSocket, so the tests that install one take it
 * out again.
 */
#include "platform/TcpSocket.h"

#include <gtest/gtest.h>

#include "platform/Asio.h"

#include <chrono>
#include <future>
#include <thread>
#include <utility>
#include <vector>

namespace {

// A loopback listener that never accepts: the system completes handshakes into its
// backlog and buffers what clients send, but nothing is ever read.
class IdleListener {
 public:
  // Port 0 lets the system pick a free port, which port() reads back after the bind. The acceptor
  // must be open before it can bind, and bound before it listens.
  explicit IdleListener(const char* address = "127.0.0.1") : mAcceptor(mContext) {
    asio::ip::tcp::endpoint endpoint(asio::ip::make_address(address), 0);
    mAcceptor.open(endpoint.protocol());
    mAcceptor.bind(endpoint);
    mAcceptor.listen();
  }
  int port() const { return mAcceptor.local_endpoint().port(); }
  asio::ip::tcp::socket Accept() { return mAcceptor.accept(); }

 private:
  // Declared before the acceptor, which is constructed from it and must be destroyed first.
  asio::io_context mContext;
  asio::ip::tcp::acceptor mAcceptor;
};

TEST(TcpSocket, NumericAddressesAreTheTwoFamiliesStrictTextOnly) {
  for (const char* numeric : {"127.0.0.1", "::1", "0.0.0.0", "::ffff:127.0.0.1", "2001:db8::7"})
    EXPECT_TRUE(TcpSocket::IsNumericAddress(numeric)) << numeric;
  for (const char* name : {"localhost", "", "127.1", "1.2.3.4.5", "256.0.0.1", "[::1]", " 127.0.0.1"})
    EXPECT_FALSE(TcpSocket::IsNumericAddress(name)) << name;
}

TEST(TcpSocket, ResolvesThroughTheInstalledResolverAndChecksThePort) {
  SocketError error;
  EXPECT_EQ(TcpSocket::Resolve("localhost", 80, error), std::vector<std::string>{"127.0.0.1"});
  EXPECT_FALSE(error);
  TcpSocket::InstallResolver([](const std::string& host, int, SocketError&) {
    return std::vector<std::string>{"::1", host == "game.test" ? "127.0.0.1" : "127.0.0.2"};
  });
  // The addresses come back in the order the resolver gave them, IPv6 first here.
  EXPECT_EQ(TcpSocket::Resolve("game.test", 80, error), (std::vector<std::string>{"::1", "127.0.0.1"}));
  TcpSocket::InstallResolver({});
  // 65536 is one above the highest port, 65535.
  EXPECT_TRUE(TcpSocket::Resolve("localhost", 65536, error).empty());
  EXPECT_EQ(error.code, SocketErrorCode::InvalidArgument);
}

TEST(TcpSocket, ReportsTheRemoteEndAndItsOrderlyClose) {
  for (const char* address : {"127.0.0.1", "::1"}) {
    IdleListener listener(address);
    TcpSocket socket;
    SocketError error;
    ASSERT_TRUE(socket.Connect(address, listener.port(), error)) << error.message;
    ASSERT_TRUE(socket.SetStreamOptions(true, true, 10, error)) << error.message;
    // An IPv6 address stands in brackets in the endpoint text, so that its colons are not mixed up
    // with the one before the port.
    const std::string host = std::string(address) == "::1" ? "[::1]" : address;
    EXPECT_EQ(socket.remoteEndpoint(), host + ":" + std::to_string(listener.port()));
    asio::ip::tcp::socket server = listener.Accept();
    asio::write(server, asio::buffer("abc", 3));
    server.close();
    uint8_t buffer[16];
    EXPECT_EQ(socket.Receive(buffer, error), 3);
    EXPECT_EQ(socket.Receive(buffer, error), 0) << "end of stream";
    EXPECT_FALSE(error);
  }
}

TEST(TcpSocket, SendGivesUpWhenTheSocketStallsPastTheTimeOut) {
  IdleListener listener;
  TcpSocket socket;
  SocketError error;
  ASSERT_TRUE(socket.Connect("127.0.0.1", listener.port(), error));
  EXPECT_TRUE(socket.IsWritable());
  const std::vector<uint8_t> data(64 * 1024 * 1024);  // more than the buffers on both ends hold
  const auto start = std::chrono::steady_clock::now();
  EXPECT_FALSE(socket.SendAll(data, 200, error));
  const double elapsed = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  EXPECT_EQ(error.code, SocketErrorCode::TimedOut);
  // The lower bound leaves 10 ms of slack below the 200 ms time-out. There is no upper bound,
  // which a busy machine could overrun.
  EXPECT_GE(elapsed, 0.19);
  EXPECT_FALSE(socket.IsWritable());
}

TEST(TcpSocket, ReceiveGivesUpOnASilentPeerAfterItsTimeOut) {
  IdleListener listener;
  TcpSocket socket;
  SocketError error;
  ASSERT_TRUE(socket.Connect("127.0.0.1", listener.port(), error));
  asio::ip::tcp::socket server = listener.Accept();
  uint8_t buffer[4];
  EXPECT_EQ(socket.Receive(buffer, error, 20), -1);
  EXPECT_EQ(error.code, SocketErrorCode::TimedOut);
  // Bytes that are there are read at once, time-out or not.
  asio::write(server, asio::buffer("ab", 2));
  EXPECT_EQ(socket.Receive(buffer, error, 10'000), 2);
  EXPECT_FALSE(error);
}

TEST(TcpSocket, CancelFromAnotherThreadEndsABlockedReceiveAndEveryLaterWait) {
  IdleListener listener;
  TcpSocket socket;
  SocketError error;
  ASSERT_TRUE(socket.Connect("127.0.0.1", listener.port(), error));
  int received = 1;
  SocketError receiveError;
  // The reader reports that its wait is about to block: past its cancel check, so only
  // the wake-up can end it.
  static std::promise<void>* blocking = nullptr;
  std::promise<void> reached;
  blocking = &reached;
  TcpSocket::SetWaitHook([] {
    // The exchange empties the pointer before the promise is set, so a second wait does not set it
    // again, which would throw.
    if (blocking) std::exchange(blocking, nullptr)->set_value();
  });
  std::thread reader([&] {
    uint8_t buffer[16];
    received = socket.Receive(buffer, receiveError);
  });
  // An EXPECT, not an ASSERT: returning here would destroy a thread that is still joinable, which
  // ends the program.
  EXPECT_EQ(reached.get_future().wait_for(std::chrono::seconds(30)), std::future_status::ready);
  socket.Cancel();
  reader.join();  // hangs here if the cancel does not reach the blocked wait
  TcpSocket::SetWaitHook(nullptr);
  EXPECT_EQ(received, -1);
  EXPECT_EQ(receiveError.code, SocketErrorCode::Cancelled);
  EXPECT_TRUE(socket.cancelled());
  EXPECT_FALSE(socket.Pause(10000)) << "returns at once";
  EXPECT_FALSE(socket.Connect("127.0.0.1", listener.port(), error));
  EXPECT_EQ(error.code, SocketErrorCode::Cancelled);
}

}  // namespace
