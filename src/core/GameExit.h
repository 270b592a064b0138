#pragma once
// GameExit: the ways out of the game. The back key (Escape) asks whether to quit;
// QuitGame ends the application; Logout tears the session down in a fixed order and
// returns to the entrance scene:
//   1 the play-time update to the server    2 every open screen closed
//   3 the castle session left (timers)      4 the entrance scene loaded alone
//   5 the account cache cleared             6 the play-time state cleared
//   7 the bus's Logout raised (the play-time rules and the SDK sessions end)
//   8 the world connection closed (the login connection is left as it is)
// A Logout asked for while one runs (by a listener of the bus's Logout) does nothing.
// Quitting sends the play-time update and nothing else.
//
// The steps other than the scene load belong to libraries above this one: the client
// installs a Session (ClientSession in the screen framework) that carries them out.
// Without one, Logout still loads the entrance scene. Main thread.

#include <functional>
#include <memory>

#include "platform/Component.h"

class GameExit : public Component {
 public:
  // The steps of the libraries above; the defaults do nothing.
  class Session {
   public:
    virtual ~Session() = default;
    virtual void SendPlayTimeUpdate() {}
    virtual void CloseAllScreens() {}
    virtual void ExitCastleSession() {}
    virtual void ClearAccount() {}
    virtual void ClearPlayTime() {}
    virtual void CloseWorldConnection() {}
    // The quit confirmation: text "quit_confirm", OK and Cancel; true for OK.
    virtual void ShowQuitConfirmation(std::function<void(bool)> decision) { (void)decision; }
    // The channel login aggregator SDK (Quicksdk pipeline only).
    virtual bool ChannelHasExitDialog() { return false; }
    virtual void ChannelExit() {}
  };

  static void SetSession(std::shared_ptr<Session> session);

  static void ConfirmExit();
  static void QuitGame();
  static void Logout();

  // The application is quitting (the client calls it when its frame loop ends).
  static void OnApplicationQuit();

  static void Register();

 protected:
  void Update() override;
};
