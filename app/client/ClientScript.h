#pragma once
// The client's scripted run: taps at given frames, a screen dump printed to the
// standard output after each frame in which it changed, and frames that wait for the
// HTTP requests, connect attempts, pings and awaited replies under way (--tap,
// --dump-screens, --await-network). A connect attempt is given up, and unanswered pings
// count as loss, after seconds of frame time, which a headless run spends in a moment;
// a request whose reply is awaited (the input blocker bound to it) starts whatever the
// reply shows in the frame it is handled in: a frame that sees one pending waits until
// a connection or download thread reports (WorkerActivity), so that the frames follow
// the script, not the server's speed.
//
// A tap "N:PATH" is injected at the end of frame N - 1, so the event system routes it
// in frame N, as if the player tapped the centre of the object at PATH (a slash path
// from a root, or from any object named like its first step). When PATH shows nothing
// that takes a tap then (no such object, a hidden one, or a button or toggle that is
// not interactable, like a popup's while it closes), the tap waits for the first later
// frame that shows it, so a script can answer a popup whose frame depends on the
// network. Taps go in frame order, at most one a frame, and a waiting tap holds back
// the ones after it. A dump is printed as a
// line "-- frame N" followed by the dump of ScreenDump::Render(). The script's object
// is kept across scene loads.

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "platform/Component.h"

class ClientScript : public Component {
 public:
  struct Tap {
    int64_t frame = 0;
    std::string path;
  };

  // Reads "N:PATH"; false for a malformed value.
  static bool ParseTap(const std::string& value, Tap& out);

  // Creates the script's object (kept across scenes); taps before frame 2 are
  // injected at once.
  static ClientScript* Create(std::vector<Tap> taps, bool dumpScreens, bool awaitNetwork = false);

 protected:
  void LateUpdate() override;

 private:
  // Injects the first tap when it is due and its object takes taps.
  void InjectDue(int64_t nextFrame);
  void DumpIfChanged();
  void AwaitNetwork();

  std::vector<Tap> mTaps;  // frame order
  bool mTapWaitLogged = false;
  bool mDumpScreens = false;
  bool mAwaitNetwork = false;
  uint64_t mSeenReports = 0;  // worker reports counted when the last frame ended
  bool mAwaitPings = true;
  bool mAwaitReplies = true;
  std::string mLastDump;
};
