#pragma once
// The client's scripted run: taps at given frames and a screen dump printed to the
// standard output after each frame in which it changed (--tap, --dump-screens).
//
// A tap "N:PATH" is injected at the end of frame N - 1, so the event system routes it
// in frame N, as if the player tapped the centre of the object at PATH (a slash path
// from a root, or from any object named like its first step). A dump is printed as a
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
  static ClientScript* Create(std::vector<Tap> taps, bool dumpScreens);

 protected:
  void LateUpdate() override;

 private:
  void InjectDue(int64_t nextFrame);
  void DumpIfChanged();

  std::vector<Tap> mTaps;
  bool mDumpScreens = false;
  std::string mLastDump;
};
