#pragma once
// ClientSession: the client's side of the watchdog and of the game exit, the one place
// where they reach the account cache, the screens and the world connection.
// RegisterUIFrameworkComponents installs it as the watchdog's host and the exit's
// session.
//
// The battle it pauses and leaves and leaving the castle session sit above this
// library: the battle screens' library installs battleHooks, the hub exitCastleSession.
// The play-time rules clear themselves on the bus's Logout, which the exit raises; the
// channel SDK's exit dialog is the aggregator's (AggregatorSdk). Main thread only.

#include <functional>
#include <memory>
#include <string>

#include "core/GameExit.h"
#include "core/Hook.h"
#include "net/ConnectionWatchdogHost.h"
#include "platform/Ref.h"

class UISystemInputBlocker;

class ClientSession : public ConnectionWatchdogHost, public GameExit::Session {
 public:
  // Installs a new session as the watchdog's host and the exit's session.
  static void Install();

  // Leaves the castle session (the hub installs it). Without it, leaving drops every
  // pending timer.
  static inline Hook<void()> exitCastleSession{"ClientSession::exitCastleSession"};

  // The running battle as the session reads, pauses and leaves it (the battle screens'
  // library installs it). Without it there is no battle to read, pause or leave.
  struct BattleHooks {
    Hook<bool()> exists{"ClientSession::battleHooks.exists"};
    Hook<bool()> running{"ClientSession::battleHooks.running"};
    Hook<bool()> paused{"ClientSession::battleHooks.paused"};
    Hook<void(bool paused)> pause{"ClientSession::battleHooks.pause"};
    // Leaves the battle without loading the castle.
    Hook<void()> leave{"ClientSession::battleHooks.leave"};
  };
  static BattleHooks battleHooks;  // defined below the class: its slots need the whole class

  // ConnectionWatchdogHost
  bool accountLoaded() override;
  int32_t playerId() override;
  std::string deviceHash() override;
  bool battleExists() override;
  bool battleRunning() override;
  bool battlePaused() override;
  void PauseBattle(bool paused) override;
  void CloseAllInputBlockers() override;
  void OpenResumeBlocker() override;
  void CloseResumeBlocker() override;
  void ShowPopup(const std::string& textKey, int buttonLayout, std::function<void(bool)> decision) override;
  void ReturnToEntrance() override;

  // GameExit::Session
  void SendPlayTimeUpdate() override;
  void CloseAllScreens() override;
  void ExitCastleSession() override;
  void ClearAccount() override;
  void CloseWorldConnection() override;
  void ShowQuitConfirmation(std::function<void(bool)> decision) override;
  bool ChannelHasExitDialog() override;
  void ChannelExit() override;

 private:
  Ref<UISystemInputBlocker> mResumeBlocker;
};

inline ClientSession::BattleHooks ClientSession::battleHooks;
