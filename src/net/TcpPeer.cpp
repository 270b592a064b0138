#include "net/TcpPeer.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <exception>
#include <mutex>
#include <vector>

#include "net/NetPacket.h"
#include "platform/Log.h"
#include "platform/TcpSocket.h"
#include "platform/Thread.h"
#include "platform/WorkerActivity.h"

namespace {

// What OpenConnections reports of a connection; written by its threads.
struct TrafficCounters {
  int localPort = 0;  // set before the connection is listed
  std::atomic<uint64_t> sent{0};
  std::atomic<uint64_t> received{0};
  std::atomic<bool> ended{false};
  std::atomic<bool> dropped{false};  // the main thread let go; its thread closes the socket
};

// The connections whose receive thread runs, in the order they connected.
struct OpenList {
  std::mutex mutex;
  std::vector<const TrafficCounters*> connections;
};

OpenList& TheOpenList() {
  static OpenList* list = new OpenList();  // outlives every receive thread
  return *list;
}

std::atomic<int> gUndecidedAttempts{0};

// Settles a pending attempt's outcome; false when the other side settled it first.
bool Decide(std::atomic<int>& outcome, int decided) {
  int pending = 0;  // Attempt::Pending
  if (!outcome.compare_exchange_strong(pending, decided, std::memory_order_acq_rel)) return false;
  gUndecidedAttempts.fetch_sub(1, std::memory_order_acq_rel);
  return true;
}

}  // namespace

// One connect attempt and, once it connected, the connection. Shared by the main thread
// and the attempt's thread; the thread keeps it alive after the peer has dropped it.
struct TcpPeer::Attempt {
  enum Outcome : int { Pending, Succeeded, Failed, Abandoned };

  Attempt(std::string address, int port) : address(std::move(address)), port(port) {}

  const std::string address;
  const int port;
  TcpSocket socket;
  // Decided once: by the thread (Succeeded or Failed) or by the main thread giving up
  // (Abandoned), whichever comes first. The socket and the remote end are set up before
  // Succeeded is published, and the main thread touches them only after reading it.
  std::atomic<int> outcome{Pending};
  std::string remote;

  std::mutex lock;      // the connection's lock: guards incoming
  ByteBuffer incoming;  // appended by the thread, taken by Update
  // Signalled when Update takes the bytes or the attempt is dropped: wakes a receive
  // thread that waits for room below the backlog limit.
  std::condition_variable taken;
  // The receive loop stopped (remote close or failure). Set under the lock after the
  // last append, so Update taking the bytes and this together loses nothing.
  std::atomic<bool> ended{false};
  // Bytes were appended since Update last took them. Set and cleared under the lock;
  // Update reads it first so that a frame with nothing new does not take the lock.
  std::atomic<bool> arrived{false};
  TrafficCounters traffic;
};

namespace {

void LogSocketFailure(const std::string& failure, const SocketError& error) {
  Log::Warning("{0}", failure);
  Log::Warning("ErrorCode: {0}, NativeErrorCode: {1}, SocketErrorCode: {2}.", static_cast<int>(error.code),
               error.nativeCode, error.name());
}

}  // namespace

// ---- callbacks

int TcpPeer::CallbackList::Add(CallbackFunc callback) {
  std::lock_guard lock(mMutex);
  int id = mNextId++;
  mCallbacks.emplace_back(id, std::move(callback));
  return id;
}

void TcpPeer::CallbackList::Remove(int id) {
  std::lock_guard lock(mMutex);
  std::erase_if(mCallbacks, [id](const auto& entry) { return entry.first == id; });
}

void TcpPeer::CallbackList::Clear() {
  std::lock_guard lock(mMutex);
  mCallbacks.clear();
}

bool TcpPeer::CallbackList::empty() const {
  std::lock_guard lock(mMutex);
  return mCallbacks.empty();
}

void TcpPeer::CallbackList::Call() {
  std::vector<std::pair<int, CallbackFunc>> callbacks;
  {
    std::lock_guard lock(mMutex);
    callbacks = mCallbacks;
  }
  for (auto& entry : callbacks) entry.second();
}

void TcpPeer::CallbackList::CallOnce() {
  // Taken out before calling, so a callback added by one of them (a retry) stays for
  // the next outcome.
  std::vector<std::pair<int, CallbackFunc>> callbacks;
  {
    std::lock_guard lock(mMutex);
    callbacks.swap(mCallbacks);
  }
  for (auto& entry : callbacks) entry.second();
}

std::vector<TcpPeer::Traffic> TcpPeer::OpenConnections() {
  OpenList& open = TheOpenList();
  std::lock_guard lock(open.mutex);
  std::vector<Traffic> out;
  out.reserve(open.connections.size());
  for (const TrafficCounters* c : open.connections)
    out.push_back({c->localPort, c->sent.load(std::memory_order_acquire), c->received.load(std::memory_order_acquire),
                   c->ended.load(std::memory_order_acquire)});
  return out;
}

int TcpPeer::UndecidedAttempts() { return gUndecidedAttempts.load(std::memory_order_acquire); }

bool TcpPeer::DroppedOpen() {
  OpenList& open = TheOpenList();
  std::lock_guard lock(open.mutex);
  return std::any_of(open.connections.begin(), open.connections.end(),
                     [](const TrafficCounters* c) { return c->dropped.load(std::memory_order_acquire); });
}

// ---- main thread

TcpPeer::TcpPeer() = default;

TcpPeer::~TcpPeer() {
  DropAttempt();
  mThread.reset();
  mEndingThreads.clear();  // each joins; cancelled, they end as soon as nothing holds them
}

void TcpPeer::OnReceive(std::span<const uint8_t>) {}
void TcpPeer::OnUpdate(float) {}

void TcpPeer::Connect(const std::string& address, int port) {
  DropAttempt();
  mAddress = address;
  mPort = port;
  mNumericAddress = TcpSocket::IsNumericAddress(address);
  mConnectTimer = 0.0f;
  mState = ConnectionState::Connecting;
  mAttemptStarted = true;
  mAttempt = std::make_shared<Attempt>(address, port);
  gUndecidedAttempts.fetch_add(1, std::memory_order_acq_rel);
  WorkerActivity::Report(WorkerActivity::Event::Started);
  try {
    mThread = std::make_unique<Thread>("TcpPeer", [attempt = mAttempt] { RunAttempt(*attempt); });
  } catch (const std::exception& e) {
    (void)Decide(mAttempt->outcome, Attempt::Failed);
    WorkerActivity::Report(WorkerActivity::Event::Ended);
    Log::Exception(e, "TcpPeer::Connect");
    mAttempt.reset();
    mState = ConnectionState::ConnectFailed;
  }
}

void TcpPeer::Close() {
  if (!mAttempt) return;
  Abandon();
}

void TcpPeer::Abandon() {
  DropAttempt();
  OnConnect.Clear();
  if (mState == ConnectionState::Connecting) mState = ConnectionState::ConnectFailed;
}

void TcpPeer::DropAttempt() {
  if (!mAttempt) return;
  (void)Decide(mAttempt->outcome, Attempt::Abandoned);
  mAttempt->traffic.dropped.store(true, std::memory_order_release);
  mAttempt->socket.Cancel();
  {
    std::lock_guard lock(mAttempt->lock);  // a receive thread waiting for room sees the cancel
  }
  mAttempt->taken.notify_all();
  mAttempt.reset();
  if (mThread) mEndingThreads.push_back(std::move(mThread));
  ++mGeneration;
  if (!mDispatching) mBuffer.clear();  // else DispatchFrames clears it when the handler returns
}

void TcpPeer::JoinEndedThreads() {
  std::erase_if(mEndingThreads, [](const std::unique_ptr<Thread>& thread) { return thread->finished(); });
}

size_t TcpPeer::pendingBytes() const {
  size_t count = mBuffer.size();
  if (mAttempt) {
    std::lock_guard lock(mAttempt->lock);
    count += mAttempt->incoming.size();
  }
  return count;
}

bool TcpPeer::Send(std::span<const uint8_t> data) {
  Attempt* attempt = mAttempt.get();
  if (!attempt || attempt->outcome.load(std::memory_order_acquire) != Attempt::Succeeded) return false;
  if (attempt->ended.load(std::memory_order_acquire)) return false;  // the remote end closed
  if (!attempt->socket.IsWritable()) {
    Log::Warning("Send dropped a frame of {0} bytes to {1}: the socket cannot take it now.", data.size(),
                 attempt->remote);
    return false;
  }
  SocketError error;
  if (attempt->socket.SendAll(data, SocketSendTimeout, error)) {
    attempt->traffic.sent.fetch_add(data.size(), std::memory_order_release);
    return true;
  }
  Log::Warning("Send failed: {0}.", attempt->remote);
  LogSocketFailure("Send of " + std::to_string(data.size()) + " bytes failed: " + error.message, error);
  Abandon();
  OnDisconnect.Call();
  return false;
}

void TcpPeer::Update(float deltaTime) {
  if (mDispatching) return;  // called from a handler: the frame it reads must stay put
  JoinEndedThreads();
  // The first update after Connect leaves the outcome alone: it may come in the frame
  // the attempt began, and whether the attempt's thread had decided by then would
  // depend on how fast the thread ran.
  const bool startedThisUpdate = std::exchange(mAttemptStarted, false);
  if (mState == ConnectionState::Connecting && !startedThisUpdate) TakeConnectOutcome();

  switch (mState) {
    case ConnectionState::Nothing:
      return;

    case ConnectionState::Connecting:
      // Only a numeric address holds a socket for the whole attempt; a host name waits
      // for the system's own connect time-out.
      if (!mNumericAddress) return;
      mConnectTimer += deltaTime;
      if (mConnectTimer > SocketConnectTimeout) GiveUpConnecting();
      return;

    // An outcome spends both one-shot lists: callbacks added for this attempt never
    // fire for a later one.
    case ConnectionState::ConnectSucceeded:
      OnConnectFailed.Clear();
      OnConnect.CallOnce();
      // A callback may have closed or reconnected; that stands.
      if (mState == ConnectionState::ConnectSucceeded) mState = ConnectionState::Connected;
      return;

    case ConnectionState::ConnectFailed:
      OnConnect.Clear();
      OnConnectFailed.CallOnce();
      if (mState == ConnectionState::ConnectFailed) mState = ConnectionState::Nothing;
      return;

    case ConnectionState::Connected: {
      const uint64_t generation = mGeneration;
      bool ended = TakeReceivedBytes();
      DispatchFrames();
      if (mState != ConnectionState::Connected) return;  // a handler reconnected
      if (!mAttempt || ended || generation != mGeneration) {
        DropAttempt();
        mState = ConnectionState::Nothing;
        return;
      }
      OnUpdate(deltaTime);
      return;
    }
  }
}

void TcpPeer::TakeConnectOutcome() {
  if (!mAttempt) return;
  int outcome = mAttempt->outcome.load(std::memory_order_acquire);
  if (outcome == Attempt::Succeeded) {
    mState = ConnectionState::ConnectSucceeded;
  } else if (outcome == Attempt::Failed) {
    DropAttempt();
    mState = ConnectionState::ConnectFailed;
  }
}

void TcpPeer::GiveUpConnecting() {
  // When the thread has just decided, its outcome stands and the next Update takes it.
  if (!Decide(mAttempt->outcome, Attempt::Abandoned)) return;
  Log::Warning("Connect to {0}:{1} given up after {2} s.", mAddress, mPort, SocketConnectTimeout);
  Abandon();
}

bool TcpPeer::TakeReceivedBytes() {
  if (!mAttempt) return true;
  Attempt& attempt = *mAttempt;
  if (!attempt.arrived.load(std::memory_order_acquire)) return attempt.ended.load(std::memory_order_acquire);
  bool ended = false;
  {
    std::lock_guard lock(attempt.lock);
    attempt.arrived.store(false, std::memory_order_relaxed);
    if (mBuffer.empty()) {
      mBuffer.swap(attempt.incoming);  // hands the emptied storage back to the thread
    } else {
      mBuffer.insert(mBuffer.end(), attempt.incoming.begin(), attempt.incoming.end());
    }
    attempt.incoming.clear();
    ended = attempt.ended.load(std::memory_order_acquire);
  }
  attempt.taken.notify_one();
  return ended;
}

void TcpPeer::DispatchFrames() {
  // Frames are cut in place: each is handed out as a view, and the consumed bytes are
  // removed once at the end, so cutting is linear in the bytes received. The connection's
  // lock is not held here: handlers may send, close or connect again.
  const uint64_t generation = mGeneration;
  mDispatching = true;
  size_t position = 0;
  while (mBuffer.size() - position >= static_cast<size_t>(NetPacketHeaderSize)) {
    const uint8_t* frame = mBuffer.data() + position;
    const size_t length = static_cast<size_t>(frame[0]) | (static_cast<size_t>(frame[1]) << 8);
    if (mBuffer.size() - position < length) break;  // incomplete: waits for more bytes
    if (length < 4) {
      FailDispatch("Frame length " + std::to_string(length) + " is below the 4-byte frame header.");
      break;
    }
    try {
      OnReceive(std::span<const uint8_t>(frame, length));
    } catch (const std::exception& e) {
      FailDispatch(e.what());
      break;
    } catch (...) {
      FailDispatch("Unknown failure while handling a frame.");
      break;
    }
    if (generation != mGeneration) break;  // a handler closed or reconnected
    position += length;
  }
  mDispatching = false;
  if (generation != mGeneration) {
    mBuffer.clear();
  } else {
    mBuffer.erase(mBuffer.begin(), mBuffer.begin() + static_cast<std::ptrdiff_t>(position));
  }
}

void TcpPeer::FailDispatch(const std::string& failure) {
  Log::Warning("Disconnect from {0}.", mAttempt ? mAttempt->remote : mAddress);
  Log::Warning("{0}", failure);
  Abandon();
  OnDisconnect.Call();
}

// ---- the attempt's thread

void TcpPeer::RunAttempt(Attempt& attempt) {
  bool connected = ConnectAttempt(attempt);
  Log::Info("connect Thread end");
  // Listed before the outcome is published, so that a connection decided is listed.
  OpenList& open = TheOpenList();
  const auto unlist = [&] {
    std::lock_guard lock(open.mutex);
    std::erase(open.connections, &attempt.traffic);
  };
  if (connected) {
    attempt.traffic.localPort = attempt.socket.localPort();
    std::lock_guard lock(open.mutex);
    open.connections.push_back(&attempt.traffic);
  }
  if (!Decide(attempt.outcome, connected ? Attempt::Succeeded : Attempt::Failed)) {
    if (connected) unlist();
    connected = false;  // the main thread gave up first
  }
  WorkerActivity::Report(WorkerActivity::Event::Progress);
  if (connected) {
    ReceiveLoop(attempt);
    // The main thread may still be sending on the socket; it cancels when it lets go.
    attempt.socket.Pause(-1);
  }
  attempt.socket.Close();
  if (connected) unlist();  // listed while its socket is open
  WorkerActivity::Report(WorkerActivity::Event::Ended);
}

bool TcpPeer::ConnectAttempt(Attempt& attempt) {
  SocketError error;
  bool connected = false;
  if (TcpSocket::IsNumericAddress(attempt.address)) {
    connected = attempt.socket.Connect(attempt.address, attempt.port, error);
  } else {
    // Each address in the resolver's order; the first that connects is kept.
    std::vector<std::string> addresses = TcpSocket::Resolve(attempt.address, attempt.port, error);
    for (const std::string& address : addresses) {
      if (attempt.socket.cancelled()) break;
      connected = attempt.socket.Connect(address, attempt.port, error);
      if (connected) break;
    }
    if (!connected && !error) error = {SocketErrorCode::Cancelled, 0, "Operation cancelled"};
  }
  if (connected && !attempt.socket.SetStreamOptions(true, true, SocketLingerTime, error)) {
    attempt.socket.Close();
    connected = false;
  }
  if (!connected) {
    LogSocketFailure(
        "Connect to " + attempt.address + ":" + std::to_string(attempt.port) + " failed: " + error.message + ".",
        error);
    return false;
  }
  attempt.remote = attempt.socket.remoteEndpoint();
  return true;
}

void TcpPeer::ReceiveLoop(Attempt& attempt) {
  // Each read waits for readiness (or the cancel) without limit and then takes what
  // has arrived, so bytes reach the buffer as soon as they come and an idle
  // connection costs no wake-ups. The socket's receive time-out never comes into play.
  // Reads land in `read`, which is handed over whole when the main thread has taken
  // everything before (the usual case: no copy) and appended otherwise.
  ByteBuffer read;
  for (;;) {
    read.resize(kReceiveChunkSize);
    SocketError error;
    const int count = attempt.socket.Receive(read, error);
    if (count < 0 && error.code == SocketErrorCode::Cancelled) return;  // closed by the main thread
    if (count < 0) {
      Log::Warning("Disconnect from {0}.", attempt.remote);
      LogSocketFailure("Receive failed: " + error.message + ".", error);
    }
    std::unique_lock lock(attempt.lock);
    if (count <= 0) {
      attempt.traffic.ended.store(true, std::memory_order_release);
      attempt.ended.store(true, std::memory_order_release);
      WorkerActivity::Report(WorkerActivity::Event::Progress);
      return;
    }
    read.resize(static_cast<size_t>(count));
    if (attempt.incoming.empty()) {
      attempt.incoming.swap(read);
    } else {
      attempt.incoming.insert(attempt.incoming.end(), read.begin(), read.end());
    }
    attempt.arrived.store(true, std::memory_order_release);
    attempt.traffic.received.fetch_add(static_cast<uint64_t>(count), std::memory_order_release);
    WorkerActivity::Report(WorkerActivity::Event::Progress);
    attempt.taken.wait(lock,
                       [&] { return attempt.incoming.size() < kReceiveBacklogLimit || attempt.socket.cancelled(); });
    if (attempt.socket.cancelled()) return;
  }
}
