/*
 * Runs the watchdog as a small state machine over the world connection. Awake subscribes the
 * message handlers, Update arms the watch and starts ResumeProcess when the connection is lost,
 * and that routine does the probing, reconnecting and resuming. The handlers and the connect
 * listener do not call the routine: they set mTestMessageReturned, mResumeResult and
 * mConnectFailed, which it polls once a frame. While it runs or a disconnection popup is up,
 * Update does nothing, so no second resume starts from there.
 */
#include "net/ConstantNetworkConnectionEnforcer.h"

#include <algorithm>
#include <string>

#include "net/ConnectionWatchdogHost.h"
#include "net/NetErrorCode.h"
#include "net/NetPacket.h"
#include "net/NetReader.h"
#include "net/PlayerMessage.h"
#include "net/ServerProxyManager.h"
#include "net/ServerRequestSend.h"
#include "platform/Clock.h"
#include "platform/ComponentRegistry.h"
#include "platform/DateTime.h"
#include "platform/Log.h"
#include "platform/Time.h"

namespace {

// The slot owns the host; host() lends a raw pointer that holds until the next SetHost.
std::shared_ptr<ConnectionWatchdogHost>& HostSlot() {
  static std::shared_ptr<ConnectionWatchdogHost> host;
  return host;
}

TcpServerProxy& World() { return ServerProxyManager::worldServerProxy(); }

// PlayerResume (11): i32 0 is the probe; the player's id and device hash ask to resume.
// Neither opens a blocker: the watchdog holds its own.
void SendProbe() { ServerRequest::Request(PlayerMessage::PlayerResume, ServerRequest::Block::None, int32_t{0}); }

void SendResumeRequest(int32_t playerId, const std::string& deviceHash) {
  ServerRequest::Request(PlayerMessage::PlayerResume, ServerRequest::Block::None, playerId,
                         [&deviceHash](NetPacket& packet) { packet.Push(deviceHash, WireEncoding::Ascii); });
}

// A 3 s hitch adds only 0.2 s, so the probe's 1 s takes at least five frames and a reply that came
// in during the hitch can still be handled.
float CappedFrameTime() {
  return std::min(Time::unscaledDeltaTime(), ConstantNetworkConnectionEnforcer::kProbeFrameCap);
}

}  // namespace

void ConstantNetworkConnectionEnforcer::SetHost(std::shared_ptr<ConnectionWatchdogHost> host) {
  HostSlot() = std::move(host);
}

ConnectionWatchdogHost* ConstantNetworkConnectionEnforcer::host() { return HostSlot().get(); }

void ConstantNetworkConnectionEnforcer::Register() {
  ComponentRegistry::Register<ConstantNetworkConnectionEnforcer>("ConstantNetworkConnectionEnforcer");
}

void ConstantNetworkConnectionEnforcer::Awake() {
  mTotalOutofFocusTime = 0.0f;
  TcpServerProxy& world = World();
  world.Subscribe(PlayerMessage::PlayerKick, this, &ConstantNetworkConnectionEnforcer::HandlePlayerKick);
  world.Subscribe(PlayerMessage::PlayerLogout, this, &ConstantNetworkConnectionEnforcer::HandlePlayerLogout);
  world.Subscribe(PlayerMessage::PlayerResume, this, &ConstantNetworkConnectionEnforcer::HandlePlayerResume);
  // The listener holds a Ref and not this, so a call after the component is gone finds null and
  // does nothing.
  Ref<ConstantNetworkConnectionEnforcer> self(this);
  mDisconnectListener = world.OnDisconnect.Add([self] {
    if (ConstantNetworkConnectionEnforcer* watchdog = self.Get()) watchdog->OnDisconnected();
  });
}

void ConstantNetworkConnectionEnforcer::OnDestroy() {
  World().OnDisconnect.Remove(mDisconnectListener);
  mDisconnectListener = 0;
}

// A failed send or a failed dispatch (a handler that threw, a read past the end of a
// frame): the reply an open blocker waits for will not come on this connection.
void ConstantNetworkConnectionEnforcer::OnDisconnected() {
  Log::Warning("world connection dropped by a failure; closing every input blocker");
  // This only frees the input; Update notices the lost connection by itself and starts the resume.
  if (ConnectionWatchdogHost* h = host()) h->CloseAllInputBlockers();
}

void ConstantNetworkConnectionEnforcer::Update() {
  ConnectionWatchdogHost* h = host();
  if (!h || mAtDisconnectionMessage || mResumeProcess.IsRunning()) return;
  TcpServerProxy& world = World();
  if (mHasWorldServerConnection && (world.connectionLost() || !world.connected())) {
    mHasWorldServerConnection = false;
    mWasBattlePaused = false;
    if (h->battleRunning()) {
      // Read before PauseBattle changes it, so that the end of ResumeProcess can leave a battle
      // that was already paused still paused.
      mWasBattlePaused = h->battlePaused();
      h->PauseBattle(true);
    }
    StartResume();
  }
  // When pings were lost but the connection is still up, this arms the watch again in the same
  // frame; the running routine keeps the check above from acting on it.
  if (!mHasWorldServerConnection && world.connected() && h->accountLoaded()) mHasWorldServerConnection = true;
}

void ConstantNetworkConnectionEnforcer::StartResume() {
  StopRoutine(mResumeProcess);
  mResumeProcess = StartRoutine(ResumeProcess());
}

Routine ConstantNetworkConnectionEnforcer::ResumeProcess() {
  ConnectionWatchdogHost* h = host();
  if (!h) co_return;
  TcpServerProxy& world = World();

  // Every blocker, the framework's and this routine's earlier one alike.
  h->CloseAllInputBlockers();
  if (mHasResumeBlocker) h->CloseResumeBlocker();
  h->OpenResumeBlocker();
  mHasResumeBlocker = true;
  // -1 means no answer yet, 0 refused and any other value accepted. A connection that passes the
  // probe leaves -1, so the tests for success below compare with 0.
  mResumeResult = -1;
  co_await NextFrame();

  Log::Info("Testing Connection");
  bool legit = false;
  if (world.connected()) {
    // Cleared before sending, so that the answer to an earlier probe does not count.
    mTestMessageReturned = false;
    SendProbe();
    float waited = 0.0f;
    while (!mTestMessageReturned && waited < kProbeTimeout) {
      co_await NextFrame();
      waited += CappedFrameTime();
    }
    if (mTestMessageReturned) {
      Log::Info("Connection is legit. no need for resuming.");
      legit = true;
    }
  }

  if (!legit) {
    if (world.connected()) {
      Log::Info("Closing Current Connection");
      world.Close();
      while (world.connected()) co_await NextFrame();
    }
    Log::Info("Trying To Resume Connection");
    co_await NextFrame();

    int attempts = 0;
    // Ten failed attempts take at least 20 s of game time. Giving up leaves mConnectFailed true,
    // which picks the popup with the retry choice; a refusal leaves it false and gets the OK
    // popup.
    while (true) {
      if (attempts >= kMaxAttempts) {
        mResumeResult = 0;
        break;
      }
      co_await WaitSeconds(kAttemptInterval);
      ++attempts;
      Log::Info("attempt {0}", attempts);
      // The manager gives the new connection no samples and no loss of the old one.
      ServerProxyManager::ConnectToWorldServer(world.address(), world.port());
      mConnectFailed = false;
      Ref<ConstantNetworkConnectionEnforcer> self(this);
      const int failedListener = world.OnConnectFailed.Add([self] {
        if (ConstantNetworkConnectionEnforcer* watchdog = self.Get()) watchdog->mConnectFailed = true;
      });
      while (!world.connected() && !mConnectFailed) co_await NextFrame();
      world.OnConnectFailed.Remove(failedListener);
      if (mConnectFailed) continue;

      SendResumeRequest(h->playerId(), h->deviceHash());
      float waited = 0.0f;
      // HandlePlayerResume ends this loop by setting the result. A reply for another player id
      // leaves it at -1, and the time limit still applies.
      while (mResumeResult == -1) {
        if (!world.connected() || waited >= kResumeReplyTimeout) {
          Log::Warning("no resume reply; treated as refused");
          mResumeResult = 0;
          break;
        }
        co_await NextFrame();
        waited += CappedFrameTime();
      }
      break;
    }

    if (mResumeResult != 0) {
      Log::Info("Resume Connection Succeeded");
      world.ResetPacketLoss();
    } else {
      Log::Info("Resume Connection Failed. Redirecting to Login");
      // A refused or unanswered resume leaves a connection that carries no session; kept
      // open it would refuse the next login's connect.
      world.Close();
      // Set before the popup opens, this keeps Update from starting a resume until a decision
      // clears it.
      mAtDisconnectionMessage = true;
      h->CloseAllInputBlockers();
      if (mConnectFailed) {
        Ref<ConstantNetworkConnectionEnforcer> self(this);
        h->ShowPopup("server_disconnect_retry", 0, [self](bool retry) {
          if (ConstantNetworkConnectionEnforcer* watchdog = self.Get()) watchdog->OnRetryDecision(retry);
        });
      } else {
        Ref<ConstantNetworkConnectionEnforcer> self(this);
        h->ShowPopup("server_disconnect", 1, [self](bool) {
          if (ConstantNetworkConnectionEnforcer* watchdog = self.Get()) watchdog->BackToEntrance();
        });
      }
    }
  }

  if (mHasResumeBlocker) h->CloseResumeBlocker();
  mHasResumeBlocker = false;
  // After a resume or a passed probe the battle gets its earlier pause state back; after a failure
  // it is left as it is.
  if (mResumeResult != 0 && h->battleExists()) h->PauseBattle(mWasBattlePaused);
}

// A retry goes straight to StartResume and not through Update, so mWasBattlePaused still holds the
// state from the first loss.
void ConstantNetworkConnectionEnforcer::OnRetryDecision(bool retry) {
  mAtDisconnectionMessage = false;
  if (retry) StartResume();
  else BackToEntrance();
}

void ConstantNetworkConnectionEnforcer::BackToEntrance() {
  mAtDisconnectionMessage = false;
  if (ConnectionWatchdogHost* h = host()) h->ReturnToEntrance();
}

void ConstantNetworkConnectionEnforcer::ShowDisconnection(const char* textKey) {
  // Disarmed and marked before the close at the end, so that Update does not take that close for a
  // loss and try to resume.
  mHasWorldServerConnection = false;
  mAtDisconnectionMessage = true;
  ConnectionWatchdogHost* h = host();
  if (h) {
    h->CloseAllInputBlockers();
    Ref<ConstantNetworkConnectionEnforcer> self(this);
    h->ShowPopup(textKey, 1, [self](bool) {
      if (ConstantNetworkConnectionEnforcer* watchdog = self.Get()) watchdog->BackToEntrance();
    });
  }
  World().Close();
}

void ConstantNetworkConnectionEnforcer::HandlePlayerKick(NetReader& reader) {
  const int16_t reason = reader.ReadI16();
  ShowDisconnection(reason == static_cast<int16_t>(NetErrorCode::PlayerKickedByNewLogin) ? "server_disconnect_kicked"
                                                                                         : "server_disconnect");
}

void ConstantNetworkConnectionEnforcer::HandlePlayerLogout(NetReader& reader) {
  const int16_t reason = reader.ReadI16();
  ShowDisconnection(reason == 0 ? "server_disconnect_logout" : reason == 1 ? "server_disconnect" : "");
}

void ConstantNetworkConnectionEnforcer::HandlePlayerResume(NetReader& reader) {
  const int32_t id = reader.ReadI32();
  // Id 0 answers the probe, and nothing more is read. Otherwise the result counts only when the id
  // is the account's own.
  if (id == 0) {
    mTestMessageReturned = true;
    return;
  }
  ConnectionWatchdogHost* h = host();
  if (h && id == h->playerId()) mResumeResult = reader.ReadI16();
}

// Only a change of focus counts, so a repeated notification adds nothing. The UTC clock also
// covers time in which no frames run.
void ConstantNetworkConnectionEnforcer::OnApplicationFocus(bool hasFocus) {
  if (!hasFocus && mHasFocus) {
    mLoseFocusTicks = Clock::UtcNowTicks();
  } else if (hasFocus && !mHasFocus) {
    mTotalOutofFocusTime +=
        static_cast<float>(static_cast<double>(Clock::UtcNowTicks() - mLoseFocusTicks) / DateTime::kTicksPerSecond);
  }
  mHasFocus = hasFocus;
}
