#include "ClientScript.h"

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <mutex>

#include "net/Addresses.h"
#include "net/ServerProxyManager.h"
#include "net/TcpServerProxy.h"
#include "platform/GameObject.h"
#include "platform/HttpDownload.h"
#include "platform/Log.h"
#include "platform/SceneManager.h"
#include "platform/Selectable.h"
#include "platform/TextParse.h"
#include "platform/Time.h"
#include "platform/UITestDriver.h"
#include "platform/WorkerActivity.h"
#include "ui/framework/ScreenDump.h"
#include "ui/framework/UISystemInputBlocker.h"

namespace {

constexpr int kAwaitMilliseconds = 30000;

// The reports of the connection and download threads, counted for AwaitNetwork.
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

ClientScript* ClientScript::Create(std::vector<Tap> taps, bool dumpScreens, bool awaitNetwork) {
  GameObject* object = GameObject::Create("_ClientScript");
  SceneManager::KeepAcrossScenes(object);
  ClientScript* script = object->AddComponent<ClientScript>();
  std::stable_sort(taps.begin(), taps.end(), [](const Tap& a, const Tap& b) { return a.frame < b.frame; });
  script->mTaps = std::move(taps);
  script->mDumpScreens = dumpScreens;
  script->mAwaitNetwork = awaitNetwork;
  // Before any worker starts, so that none goes uncounted.
  if (awaitNetwork) WorkerActivity::SetHook(&CountReport);
  script->InjectDue(Time::frameCount() + 1);
  return script;
}

void ClientScript::LateUpdate() {
  InjectDue(Time::frameCount() + 1);
  if (mDumpScreens) DumpIfChanged();
  if (mAwaitNetwork) AwaitNetwork();
}

void ClientScript::AwaitNetwork() {
  // Returns at once when no request runs; a stalled one is left to its own time-out.
  (void)HttpDownload::WaitForActivity(kAwaitMilliseconds);
  // A connect attempt, or the newest ping of a connection, waiting for its answer: the
  // connection gives up after seconds of frame time.
  auto pending = [this](const TcpServerProxy& proxy) {
    if (proxy.state() == ConnectionState::Connecting) return true;
    return mAwaitPings && proxy.connected() && !proxy.pings().empty() && proxy.pings().back().mLost;
  };
  // A request whose reply is awaited (an input blocker bound to it), sent on the world
  // connection: without the wait, the frame its reply is handled in, and everything that
  // reply starts (a reveal, a count-up), would follow the server's speed.
  const TcpServerProxy& world = ServerProxyManager::worldServerProxy();
  const bool replyAwaited = mAwaitReplies && world.connected() && UISystemInputBlocker::awaitingReply();
  const bool waiting = pending(ServerProxyManager::loginServerProxy()) || pending(world) ||
                       Addresses::speedTestConnectPending() || replyAwaited;
  WorkerReports& reports = TheReports();
  std::unique_lock lock(reports.mutex);
  // An attempt or a ping waits until an update takes what its thread handed over, and
  // updates run before this: a report since the last frame ended may be one that the
  // next update takes, so only a frame without one waits.
  if (waiting && reports.count == mSeenReports &&
      !reports.changed.wait_for(lock, std::chrono::milliseconds(kAwaitMilliseconds),
                                [&] { return reports.count != mSeenReports; })) {
    // A server that leaves pings or requests unanswered is let be, so that frames go on.
    if (mAwaitPings || mAwaitReplies)
      Log::Warning("client: no answer for {0} s; frames no longer wait for pings and replies",
                   kAwaitMilliseconds / 1000);
    mAwaitPings = false;
    mAwaitReplies = false;
  }
  mSeenReports = reports.count;
}

namespace {

// Whether the object at the path is shown and, when it is a control, interactable.
bool TakesTaps(const std::string& path) {
  const GameObject* object = UITestDriver::Resolve(path);
  if (!object || !object->activeInHierarchy()) return false;
  const Selectable* control = object->GetComponent<Selectable>();
  return !control || control->IsInteractable();
}

}  // namespace

void ClientScript::InjectDue(int64_t nextFrame) {
  if (mTaps.empty() || mTaps.front().frame > nextFrame) return;
  const Tap& tap = mTaps.front();
  if (!TakesTaps(tap.path)) {
    if (!mTapWaitLogged) Log::Info("client: tap {0} waits until it is shown", tap.path);
    mTapWaitLogged = true;
    return;
  }
  Log::Info("client: tap {0} in frame {1}", tap.path, nextFrame);
  UITestDriver::TapPath(tap.path);
  mTaps.erase(mTaps.begin());
  mTapWaitLogged = false;
}

void ClientScript::DumpIfChanged() {
  std::string dump = ScreenDump::Render();
  if (dump == mLastDump) return;
  std::printf("-- frame %lld\n%s", static_cast<long long>(Time::frameCount()), dump.c_str());
  std::fflush(stdout);
  mLastDump = std::move(dump);
}
