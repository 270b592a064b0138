#include "ClientScript.h"

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <mutex>
#include <span>

#include "net/ServerProxyManager.h"
#include "net/TcpPeer.h"
#include "net/TcpServerProxy.h"
#include "platform/EventSystem.h"
#include "platform/GameObject.h"
#include "platform/HttpDownload.h"
#include "platform/Input.h"
#include "platform/Log.h"
#include "platform/SceneManager.h"
#include "platform/Selectable.h"
#include "platform/TcpSocket.h"
#include "platform/TextParse.h"
#include "platform/Time.h"
#include "platform/UITestDriver.h"
#include "platform/WorkerActivity.h"
#include "ui/framework/ScreenDump.h"
#include "ui/framework/UISystemInputBlocker.h"

namespace {

constexpr int kAwaitMilliseconds = 30000;

// The reports of the connection and download threads, counted for NetworkAwait.
struct WorkerReports {
  std::mutex mutex;
  std::condition_variable changed;
  uint64_t count = 0;
};

WorkerReports& TheReports() {
  static WorkerReports* reports = new WorkerReports();  // outlives every worker thread
  return *reports;
}

void CountReport(WorkerActivity::Event) {
  WorkerReports& reports = TheReports();
  {
    std::lock_guard lock(reports.mutex);
    ++reports.count;
  }
  reports.changed.notify_all();
}

}  // namespace

bool ClientScript::ParseTap(const std::string& value, Tap& out) {
  const size_t colon = value.find(':');
  if (colon == std::string::npos || colon == 0 || colon + 1 >= value.size()) return false;
  int64_t frame = 0;
  if (!TextParse::TryParseExact(std::string_view(value).substr(0, colon), frame) || frame < 0) return false;
  out.frame = frame;
  out.path = value.substr(colon + 1);
  return true;
}

bool ClientScript::ParseDrag(const std::string& value, Tap& out) {
  const size_t arrow = value.find('>');
  if (arrow == std::string::npos || arrow + 1 >= value.size()) return false;
  if (!ParseTap(value.substr(0, arrow), out)) return false;
  out.dropOn = value.substr(arrow + 1);
  return true;
}

bool ClientScript::ParseType(const std::string& value, Tap& out) {
  const size_t equals = value.find('=');
  if (equals == std::string::npos || equals + 1 >= value.size()) return false;
  if (!ParseTap(value.substr(0, equals), out)) return false;
  out.text = value.substr(equals + 1);
  return true;
}

bool ClientScript::ParseKey(const std::string& value, Tap& out) {
  if (!ParseTap(value, out)) return false;
  const std::string name =
      out.path.size() == 1 && out.path[0] >= '0' && out.path[0] <= '9' ? "Alpha" + out.path : out.path;
  out.key = KeyCodeFromName(name);
  return out.key != KeyCode::None;
}

ClientScript* ClientScript::Create(std::vector<Tap> taps, bool dumpScreens) {
  GameObject* object = GameObject::Create("_ClientScript");
  SceneManager::KeepAcrossScenes(object);
  ClientScript* script = object->AddComponent<ClientScript>();
  std::stable_sort(taps.begin(), taps.end(), [](const Tap& a, const Tap& b) { return a.frame < b.frame; });
  script->mTaps = std::move(taps);
  script->mDumpScreens = dumpScreens;
  script->InjectDue(Time::frameCount() + 1);
  return script;
}

void ClientScript::LateUpdate() {
  InjectDue(Time::frameCount() + 1);
  if (mDumpScreens) DumpIfChanged();
}

// ---- NetworkAwait

namespace {

// Waits until done() holds, re-checking it each time a worker reports; false when the
// time ran out first. done() reads only what workers publish before they report.
template <class Done>
bool AwaitReports(Done done) {
  WorkerReports& reports = TheReports();
  std::unique_lock lock(reports.mutex);
  return reports.changed.wait_for(lock, std::chrono::milliseconds(kAwaitMilliseconds), done);
}

// The sync service's frames (tests/support/ScriptedServer.h): u16 length (header
// included), u16 id, then the little-endian body.
constexpr uint16_t kSyncQuestion = 1;
constexpr uint16_t kSyncAnswer = 2;
constexpr size_t kSyncHeader = 4;

template <class T>
void PutLittle(std::vector<uint8_t>& out, T value) {
  for (size_t i = 0; i < sizeof(T); ++i) out.push_back(static_cast<uint8_t>(static_cast<uint64_t>(value) >> (8 * i)));
}

template <class T>
bool TakeLittle(std::span<const uint8_t> in, size_t& at, T& value) {
  if (at + sizeof(T) > in.size()) return false;
  uint64_t v = 0;
  for (size_t i = 0; i < sizeof(T); ++i) v |= static_cast<uint64_t>(in[at + i]) << (8 * i);
  value = static_cast<T>(v);
  at += sizeof(T);
  return true;
}

}  // namespace

// The sync service's connection; a socket this thread alone uses.
struct NetworkAwait::SyncSocket {
  TcpSocket socket;

  // Reads exactly out.size() bytes; false when the service closed, failed or went
  // silent for the awaiting time.
  bool ReadExactly(std::span<uint8_t> out) {
    while (!out.empty()) {
      SocketError error;
      const int count = socket.Receive(out, error, kAwaitMilliseconds);
      if (count <= 0) return false;
      out = out.subspan(static_cast<size_t>(count));
    }
    return true;
  }
};

NetworkAwait::NetworkAwait(int serverSyncPort) {
  // Before any worker starts, so that none goes uncounted.
  WorkerActivity::SetHook(&CountReport);
  if (serverSyncPort <= 0) return;
  mSync = std::make_unique<SyncSocket>();
  SocketError error;
  if (!mSync->socket.Connect("127.0.0.1", serverSyncPort, error) ||
      !mSync->socket.SetStreamOptions(false, true, -1, error)) {
    Log::Warning("client: no sync service at 127.0.0.1:{0} ({1}); steps wait for workers only", serverSyncPort,
                 error.message);
    mSync.reset();
  }
}

NetworkAwait::~NetworkAwait() { WorkerActivity::SetHook(nullptr); }

void NetworkAwait::AfterStep() {
  // A stalled request is left to its own time-out once the wait has run out.
  if (mAwaitDownloads && !HttpDownload::WaitUntilNoneRuns(kAwaitMilliseconds)) {
    Log::Warning("client: an HTTP request ran {0} s; steps no longer wait for requests", kAwaitMilliseconds / 1000);
    mAwaitDownloads = false;
  }
  // A connect is given up after seconds of frame time, which must not pass while the
  // attempt's thread is still deciding. A connection the step dropped is closed by its
  // own thread: the server sees the close before the next step.
  if (mAwaitConnects && !AwaitReports([] { return TcpPeer::UndecidedAttempts() == 0 && !TcpPeer::DroppedOpen(); })) {
    Log::Warning("client: a connect went undecided for {0} s; steps no longer wait for connects",
                 kAwaitMilliseconds / 1000);
    mAwaitConnects = false;
  }
  if (mSync && SyncWithServer()) return;
  AwaitPingsAndReplies();
}

bool NetworkAwait::SyncWithServer() {
  std::vector<Sent> now;
  for (const TcpPeer::Traffic& connection : TcpPeer::OpenConnections())
    now.push_back({connection.localPort, connection.sent});
  if (now == mAsked) return true;  // the server has answered all of it
  std::vector<uint8_t> question;
  PutLittle<uint16_t>(question, 0);  // the length, filled in below
  PutLittle<uint16_t>(question, kSyncQuestion);
  PutLittle(question, static_cast<uint16_t>(now.size()));
  for (const Sent& sent : now) {
    PutLittle(question, static_cast<uint16_t>(sent.port));
    PutLittle(question, sent.bytes);
  }
  question[0] = static_cast<uint8_t>(question.size());
  question[1] = static_cast<uint8_t>(question.size() >> 8);
  std::vector<Expected> expected;
  if (question.size() > 0xffff || !Ask(question, now.size(), expected)) {
    Log::Warning("client: the server's sync service failed; steps wait for workers only");
    mSync.reset();
    return false;
  }
  mAsked = std::move(now);
  // Every byte the server sent, and its close, reach the connection's thread; a
  // connection that ended on the client's side has nothing more to wait for.
  const auto arrived = [&expected] {
    const std::vector<TcpPeer::Traffic> open = TcpPeer::OpenConnections();
    for (const Expected& e : expected) {
      const auto c = std::find_if(open.begin(), open.end(),
                                  [&](const TcpPeer::Traffic& t) { return t.localPort == e.port && !t.ended; });
      if (c != open.end() && (c->received < e.bytes || e.closed)) return false;
    }
    return true;
  };
  if (!AwaitReports(arrived)) {
    Log::Warning("client: the server's answer did not arrive in {0} s; steps wait for workers only",
                 kAwaitMilliseconds / 1000);
    mSync.reset();
  }
  return true;
}

bool NetworkAwait::Ask(std::span<const uint8_t> question, size_t count, std::vector<Expected>& expected) {
  SocketError error;
  if (!mSync->socket.SendAll(question, kAwaitMilliseconds, error)) return false;
  uint8_t header[kSyncHeader];
  if (!mSync->ReadExactly(header)) return false;
  const size_t length = header[0] | (static_cast<size_t>(header[1]) << 8);
  const uint16_t id = static_cast<uint16_t>(header[2] | (header[3] << 8));
  if (id != kSyncAnswer || length < kSyncHeader) return false;
  std::vector<uint8_t> body(length - kSyncHeader);
  if (!mSync->ReadExactly(body)) return false;
  size_t at = 0;
  uint16_t answered = 0;
  if (!TakeLittle(std::span<const uint8_t>(body), at, answered) || answered != count) return false;
  for (uint16_t i = 0; i < answered; ++i) {
    Expected e;
    uint16_t port = 0;
    uint8_t known = 0, closed = 0;
    if (!TakeLittle(std::span<const uint8_t>(body), at, port) ||
        !TakeLittle(std::span<const uint8_t>(body), at, known) ||
        !TakeLittle(std::span<const uint8_t>(body), at, e.bytes) ||
        !TakeLittle(std::span<const uint8_t>(body), at, closed))
      return false;
    e.port = port;
    e.closed = closed != 0;
    if (known) expected.push_back(e);
  }
  return true;
}

void NetworkAwait::AwaitPingsAndReplies() {
  // A connection's newest ping waiting for its answer: the connection counts it lost
  // after seconds of frame time.
  auto pending = [this](const TcpServerProxy& proxy) {
    return mAwaitPings && proxy.connected() && !proxy.pings().empty() && proxy.pings().back().mLost;
  };
  // A request whose reply is awaited (an input blocker bound to it), sent on the world
  // connection: without the wait, the frame its reply is handled in, and everything that
  // reply starts (a reveal, a count-up), would follow the server's speed.
  const TcpServerProxy& world = ServerProxyManager::worldServerProxy();
  const bool replyAwaited = mAwaitReplies && world.connected() && UISystemInputBlocker::awaitingReply();
  const bool waiting = pending(ServerProxyManager::loginServerProxy()) || pending(world) || replyAwaited;
  WorkerReports& reports = TheReports();
  std::unique_lock lock(reports.mutex);
  // A ping or reply waits until an update takes what its thread handed over, and
  // updates run before this: a report since the last step ended may be one that the
  // next update takes, so only a step without one waits.
  if (waiting && reports.count == mSeenReports &&
      !reports.changed.wait_for(lock, std::chrono::milliseconds(kAwaitMilliseconds),
                                [&] { return reports.count != mSeenReports; })) {
    // A server that leaves pings or requests unanswered is let be, so that frames go on.
    if (mAwaitPings || mAwaitReplies)
      Log::Warning("client: no answer for {0} s; steps no longer wait for pings and replies",
                   kAwaitMilliseconds / 1000);
    mAwaitPings = false;
    mAwaitReplies = false;
  }
  mSeenReports = reports.count;
}

namespace {

// The pointer moves of a scripted drag, past the widgets' drag thresholds.
constexpr int kDragSteps = 6;

// Whether the object at the path is shown and, when it is a control, interactable.
bool TakesTaps(const std::string& path) {
  const GameObject* object = UITestDriver::Resolve(path);
  if (!object || !object->activeInHierarchy()) return false;
  const Selectable* control = object->GetComponent<Selectable>();
  return !control || control->IsInteractable();
}

// Whether a tap at the centre of the object at the path reaches it (or a child of it)
// first: no mask, fade or other screen lies over it.
bool Uncovered(const std::string& path) {
  const GameObject* object = UITestDriver::Resolve(path);
  glm::vec2 centre;
  if (!object || !UITestDriver::ScreenCenter(*object, centre)) return false;
  const GameObject* hit = EventSystem::RaycastTop(centre);
  return hit && hit->IsChildOf(*object);
}

}  // namespace

void ClientScript::InjectDue(int64_t nextFrame) {
  if (mTaps.empty() || mTaps.front().frame > nextFrame) return;
  const Tap& tap = mTaps.front();
  if (tap.key != KeyCode::None) {
    Log::Info("client: press {0} in frame {1}", tap.path, nextFrame);
    UITestDriver::Key(tap.key);
    mTaps.erase(mTaps.begin());
    return;
  }
  if (tap.typeOnly) {
    Log::Info("client: type into {0} in frame {1}", tap.path, nextFrame);
    UITestDriver::Type(tap.text);
    mTaps.erase(mTaps.begin());
    return;
  }
  if (!TakesTaps(tap.path) || (tap.uncovered && !Uncovered(tap.path))) {
    if (!mTapWaitLogged)
      Log::Info(tap.uncovered ? "client: tap {0} waits until it is shown and uncovered"
                              : "client: tap {0} waits until it is shown",
                tap.path);
    mTapWaitLogged = true;
    return;
  }
  if (!tap.dropOn.empty()) {
    const GameObject* from = UITestDriver::Resolve(tap.path);
    const GameObject* to = UITestDriver::Resolve(tap.dropOn);
    glm::vec2 start, end;
    if (!to || !to->activeInHierarchy() || !from || !UITestDriver::ScreenCenter(*from, start) ||
        !UITestDriver::ScreenCenter(*to, end)) {
      if (!mTapWaitLogged) Log::Info("client: drag onto {0} waits until it is shown", tap.dropOn);
      mTapWaitLogged = true;
      return;
    }
    Log::Info("client: drag {0} onto {1} in frame {2}", tap.path, tap.dropOn, nextFrame);
    UITestDriver::Drag(start, end, kDragSteps);
  } else {
    Log::Info("client: tap {0} in frame {1}", tap.path, nextFrame);
    UITestDriver::TapPath(tap.path);
  }
  mTapWaitLogged = false;
  if (!tap.text.empty()) {
    // The tap gives the input the focus; the text comes in the next frame.
    Tap& typing = mTaps.front();
    typing.frame = nextFrame + 1;
    typing.typeOnly = true;
    return;
  }
  mTaps.erase(mTaps.begin());
}

void ClientScript::DumpIfChanged() {
  std::string dump = ScreenDump::Render();
  if (dump == mLastDump) return;
  std::printf("-- frame %lld\n%s", static_cast<long long>(Time::frameCount()), dump.c_str());
  std::fflush(stdout);
  mLastDump = std::move(dump);
}
