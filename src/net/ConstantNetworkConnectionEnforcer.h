#pragma once
// ConstantNetworkConnectionEnforcer: keeps a logged-in player connected to the world
// server. Armed once the world connection is up and the account loaded, it watches the
// connection each frame; when it closes or loses too many pings it pauses a running
// battle, probes the server, and if the probe goes unanswered rebuilds the connection
// to the same server (up to ten attempts, 2 s of game time apart) and asks the server
// to resume the player's game (PlayerResume). A failed resume, a kick or a logout by
// the server opens a popup that leads back to the entrance scene.
//
// Every disconnection closes every open input blocker, so no touch stays swallowed by
// a blocker waiting for a reply that can no longer come: a handler that throws closes
// its connection, and the watchdog hears it through the connection's OnDisconnect.
// Each reconnect goes through ServerProxyManager, which resets the connection's ping
// samples and loss, so a new connection is not judged by the pings of the old one; a
// resume clears the loss again. The wait
// for the resume reply is bounded (kResumeReplyTimeout, unscaled) and counts as a
// refused resume when it runs out or the connection drops meanwhile; a failed resume
// closes the connection, which carries no session any more.
//
// The component comes with the scenes; the account, battle, popup and session
// services come from the installed host (ConnectionWatchdogHost). Main thread only.

#include <cstdint>
#include <memory>

#include "platform/Component.h"
#include "platform/Routine.h"

class ConnectionWatchdogHost;
class NetReader;

class ConstantNetworkConnectionEnforcer : public Component {
 public:
  static constexpr int kMaxAttempts = 10;
  static constexpr float kAttemptInterval = 2.0f;      // game seconds before each attempt
  static constexpr float kProbeTimeout = 1.0f;         // unscaled seconds
  static constexpr float kProbeFrameCap = 0.2f;        // most frame time one frame adds
  static constexpr float kResumeReplyTimeout = 10.0f;  // unscaled seconds, same cap

  // The services of the libraries above; none leaves the watchdog inert.
  static void SetHost(std::shared_ptr<ConnectionWatchdogHost> host);
  static ConnectionWatchdogHost* host();

  // Seconds spent without focus since the watchdog woke.
  static float outOfFocusTime() { return mTotalOutofFocusTime; }

  // The platform's focus notification.
  void OnApplicationFocus(bool hasFocus) override;

  // Read back by tests and diagnostics.
  bool armed() const { return mHasWorldServerConnection; }
  bool atDisconnectionMessage() const { return mAtDisconnectionMessage; }
  bool resuming() const { return mResumeProcess.IsRunning(); }
  int16_t resumeResult() const { return mResumeResult; }

  void HandlePlayerKick(NetReader& reader);
  void HandlePlayerLogout(NetReader& reader);
  void HandlePlayerResume(NetReader& reader);

  static void Register();

 protected:
  void Awake() override;
  void Update() override;
  void OnDestroy() override;

 private:
  void StartResume();
  Routine ResumeProcess();
  void OnRetryDecision(bool retry);
  void BackToEntrance();
  // Disarms, closes every blocker and opens the popup whose OK leads to the entrance.
  void ShowDisconnection(const char* textKey);
  void OnDisconnected();

  bool mHasWorldServerConnection = false;
  bool mAtDisconnectionMessage = false;
  RoutineHandle mResumeProcess;
  bool mHasResumeBlocker = false;
  int16_t mResumeResult = -1;
  bool mHasFocus = true;
  bool mTestMessageReturned = false;
  bool mConnectFailed = false;
  int64_t mLoseFocusTicks = 0;
  bool mWasBattlePaused = false;
  int mDisconnectListener = 0;

  static inline float mTotalOutofFocusTime = 0.0f;
};
