#pragma once
// One client TCP connection carrying frames (u16 length, u16 message id, body). A
// thread per connect attempt connects and then, while the connection is open, waits
// for bytes and reads them into the connection's byte buffer under its lock, as soon
// as they arrive. Everything else happens on the
// main thread: once per frame Update reports the outcome of a connect attempt, cuts
// the received bytes into whole frames and hands each one, in arrival order, to
// OnReceive. The server proxies derive from it and dispatch frames by message id.
//
// Every operation is main-thread. Each attempt owns its socket, its buffer and its
// thread, so nothing of an old connection reaches a new one. Closing signals the
// thread and never waits for it within a frame: Update joins threads that have ended
// and the destructor joins the rest.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <span>
#include <string>
#include <utility>
#include <vector>

class Thread;

enum class ConnectionState {
  Nothing = 0,     // idle
  Connecting = 1,  // an attempt is under way
  Connected = 2,
  ConnectSucceeded = 3,  // the attempt connected; reported by the next Update
  ConnectFailed = 4,     // the attempt failed; reported by the next Update
};

class TcpPeer {
 public:
  // Received bytes. Growing it leaves the new bytes unset (a read fills them at once),
  // so the receive thread reads straight into it and no byte is zeroed or copied twice.
  template <class T>
  struct UnsetAllocator : std::allocator<T> {
    UnsetAllocator() = default;
    template <class U>
    UnsetAllocator(const UnsetAllocator<U>&) noexcept {}
    template <class U>
    void construct(U* p) noexcept {
      ::new (static_cast<void*>(p)) U;
    }
    template <class U, class... Args>
    void construct(U* p, Args&&... args) {
      ::new (static_cast<void*>(p)) U(std::forward<Args>(args)...);
    }
  };
  using ByteBuffer = std::vector<uint8_t, UnsetAllocator<uint8_t>>;

  static constexpr int SocketReceiveTimeout = 1000;    // ms; reads never block (see the .cpp)
  static constexpr int SocketSendTimeout = 1000;       // ms a send may wait for room
  static constexpr int SocketLingerTime = 10;          // s of linger on close
  static constexpr float SocketConnectTimeout = 5.0f;  // s before a numeric connect is given up
  static constexpr int kReceiveChunkSize = 64 * 1024;  // most bytes one read takes
  // Received bytes the main thread has not taken yet, past which the receive thread
  // stops reading until it does: a server sending faster than the frames cut holds
  // its bytes in the socket (TCP flow control), not in the client's memory.
  static constexpr size_t kReceiveBacklogLimit = 4u << 20;

  using CallbackFunc = std::function<void()>;

  // Callbacks without arguments. Adding and removing are safe from any thread; calls
  // happen on the main thread, and a callback may add or remove callbacks.
  class CallbackList {
   public:
    int Add(CallbackFunc callback);  // returns the id that Remove takes
    void Remove(int id);
    void Clear();
    bool empty() const;
    void Call();      // every callback, in the order added
    void CallOnce();  // takes the callbacks out, then calls them: one-shot lists

   private:
    mutable std::mutex mMutex;
    int mNextId = 1;
    std::vector<std::pair<int, CallbackFunc>> mCallbacks;
  };

  // The byte counts of a connection whose socket is open, for a
  // scripted run that waits until its server has answered all the client sent
  // (app/client's --await-network).
  struct Traffic {
    int localPort = 0;
    uint64_t sent = 0;      // bytes handed whole to the socket
    uint64_t received = 0;  // bytes the receive thread has read
    bool ended = false;     // the remote end closed, or a read failed
  };
  // Every connection of the process whose socket is open, in the order they
  // connected. Any thread.
  static std::vector<Traffic> OpenConnections();
  // The process's connect attempts whose outcome is not decided yet (neither their
  // thread nor the main thread has settled it). Any thread.
  static int UndecidedAttempts();
  // Whether a connection the main thread has dropped still has its socket open (its
  // thread closes it). Any thread.
  static bool DroppedOpen();

  TcpPeer();
  // Closes and joins its threads; that waits for a name lookup still running, or for
  // unsent bytes to leave within the linger time.
  virtual ~TcpPeer();
  TcpPeer(const TcpPeer&) = delete;
  TcpPeer& operator=(const TcpPeer&) = delete;

  // Starts an attempt on a thread of its own and returns at once. An earlier attempt
  // or connection of this peer is dropped first, with every byte it received.
  void Connect(const std::string& address, int port);
  // Drops the connection or the attempt and the OnConnect callbacks. An attempt still
  // under way ends as ConnectFailed; a connection is settled by the next Update.
  void Close();
  // Sends one whole frame, waiting at most SocketSendTimeout for room. Does nothing
  // without a connection; a frame the socket cannot take now is dropped and logged;
  // a failure closes the connection and calls OnDisconnect. True when the whole frame
  // went to the socket.
  bool Send(std::span<const uint8_t> data);
  // The per-frame step; deltaTime in seconds (unscaled for the game's connections).
  // Does nothing when called from inside OnReceive.
  void Update(float deltaTime);

  bool idle() const { return mState == ConnectionState::Nothing; }
  bool connected() const { return mState == ConnectionState::Connected; }
  ConnectionState state() const { return mState; }
  const std::string& address() const { return mAddress; }
  int port() const { return mPort; }
  // Bytes received and not yet handed to OnReceive.
  size_t pendingBytes() const;

  // One-shot: add them before or right after Connect. The outcome of the attempt
  // calls one list and empties both, so none of them reaches a later attempt.
  CallbackList OnConnect;        // when the attempt succeeds; Close drops them
  CallbackList OnConnectFailed;  // when the attempt fails
  CallbackList OnDisconnect;     // when a send or a dispatch fails; kept

  // Each whole frame, header included; the bytes live until OnReceive returns. A
  // failure thrown from here closes the connection and calls OnDisconnect.
  virtual void OnReceive(std::span<const uint8_t> packet);
  // At the end of each Update while connected.
  virtual void OnUpdate(float deltaTime);

 private:
  struct Attempt;

  static void RunAttempt(Attempt& attempt);
  static bool ConnectAttempt(Attempt& attempt);
  static void ReceiveLoop(Attempt& attempt);

  void TakeConnectOutcome();
  void GiveUpConnecting();
  bool TakeReceivedBytes();  // true when the connection ended
  void DispatchFrames();
  void FailDispatch(const std::string& failure);
  void Abandon();  // drops the attempt and OnConnect; an attempt under way has failed
  void DropAttempt();
  void JoinEndedThreads();

  ConnectionState mState = ConnectionState::Nothing;
  float mConnectTimer = 0.0f;
  bool mNumericAddress = false;
  std::string mAddress;
  int mPort = 0;
  std::shared_ptr<Attempt> mAttempt;                    // the attempt or connection in use, if any
  std::unique_ptr<Thread> mThread;                      // its thread
  std::vector<std::unique_ptr<Thread>> mEndingThreads;  // dropped attempts, joined once ended
  ByteBuffer mBuffer;                                   // bytes taken from the attempt, not yet dispatched
  uint64_t mGeneration = 0;                             // counts dropped attempts
  bool mDispatching = false;
  bool mAttemptStarted = false;  // Connect ran since the last Update
};
