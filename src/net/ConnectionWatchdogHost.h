#pragma once
// What the connection watchdog needs from the libraries above the network: the account
// it resumes, the battle it pauses, the screens it opens and the session it leaves. The
// network library owns the interface; the client installs its implementation
// (ClientSession in the screen framework) when it registers its components, and tests
// install fakes. Every member is called on the main thread.

#include <cstdint>
#include <functional>
#include <string>

class ConnectionWatchdogHost {
 public:
  virtual ~ConnectionWatchdogHost() = default;

  // The account: whether it is fully loaded, its player id and its device hash.
  virtual bool accountLoaded() = 0;
  virtual int32_t playerId() = 0;
  virtual std::string deviceHash() = 0;

  // The battle in progress, if any. battleRunning: a battle exists and is in progress.
  virtual bool battleExists() { return false; }
  virtual bool battleRunning() { return false; }
  virtual bool battlePaused() { return false; }
  virtual void PauseBattle(bool paused) { (void)paused; }

  // Closes every open input blocker (2 s linger), whichever slot or list it is in.
  virtual void CloseAllInputBlockers() = 0;
  // The watchdog's own blocker: darkens the screen after 3 s.
  virtual void OpenResumeBlocker() = 0;
  virtual void CloseResumeBlocker() = 0;
  // A popup box with the localised text of textKey (an empty key: no text), button
  // layout 1 (OK) or 0 (the template's own buttons), whose decision goes to decision.
  virtual void ShowPopup(const std::string& textKey, int buttonLayout, std::function<void(bool)> decision) = 0;

  // Leaves the castle session and the battle, loads the entrance scene alone and
  // forgets the account, so that the next login starts from nothing.
  virtual void ReturnToEntrance() = 0;
};
