#pragma once
// The client's scripted run: taps at given frames, a screen dump printed to the
// standard output after each frame in which it changed (--tap, --dump-screens,
// ClientScript), and steps that wait for the network work they left under way
// (--await-network, NetworkAwait).
//
// A tap "N:PATH" is injected at the end of frame N - 1, so the event system routes it
// in frame N, as if the player tapped the centre of the object at PATH (a slash path
// from a root, or from any object named like its first step). When PATH shows nothing
// that takes a tap then (no such object, a hidden one, or a button or toggle that is
// not interactable, like a popup's while it closes), the tap waits for the first later
// frame that shows it, so a script can answer a popup whose frame depends on the
// network. A drag "N:FROM>TO" (--drag) goes in the same way: down at FROM's centre,
// moves, up at TO's, once FROM takes taps and TO is shown. A typing "N:PATH=TEXT"
// (--type) taps the text input at PATH in the same way and types TEXT into it in the
// next frame, as a player's keyboard would. A key press "N:KEY" (--key) goes down in
// frame N and up in the next, as the keyboard's would. Taps go in frame order, at
// most one a frame, and a waiting tap holds back the ones after it. A dump is printed as a
// line "-- frame N" followed by the dump of ScreenDump::Render(). The script's object
// is kept across scene loads.

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "platform/Component.h"
#include "platform/Input.h"

class ClientScript : public Component {
 public:
  // A tap of path, or with dropOn a drag from path's centre to dropOn's, or with text a
  // tap of path followed by that text typed.
  struct Tap {
    int64_t frame = 0;
    std::string path;
    std::string dropOn;
    std::string text;
    bool typeOnly = false;        // the typing that follows a typing's tap
    bool uncovered = false;       // waits until nothing else takes a tap at the object's centre
    KeyCode key = KeyCode::None;  // a key press in place of a tap
  };

  // Reads "N:PATH"; false for a malformed value.
  static bool ParseTap(const std::string& value, Tap& out);
  // Reads "N:FROM>TO"; false for a malformed value.
  static bool ParseDrag(const std::string& value, Tap& out);
  // Reads "N:PATH=TEXT"; false for a malformed value or an empty text.
  static bool ParseType(const std::string& value, Tap& out);
  // Reads "N:KEY", KEY a digit ("1") or a key's name as KeyCode spells it ("Alpha1",
  // "Space", "F2"); false for a malformed value or a name that is no key.
  static bool ParseKey(const std::string& value, Tap& out);

  // Creates the script's object (kept across scenes); taps before frame 2 are
  // injected at once.
  static ClientScript* Create(std::vector<Tap> taps, bool dumpScreens);

 protected:
  void LateUpdate() override;

 private:
  // Injects the first tap when it is due and its object takes taps.
  void InjectDue(int64_t nextFrame);
  void DumpIfChanged();

  std::vector<Tap> mTaps;  // frame order
  bool mTapWaitLogged = false;
  bool mDumpScreens = false;
  std::string mLastDump;
};

// --await-network: after each step (AfterStep, once the step has wholly ended, its
// frame drawn or not), the run waits for the network work the step left under way, so
// that what a server answers is taken in the frame after the question, however fast
// the machine, the server or the drawing go: frame-timed waits (a connect given up,
// pings counted as lost, a reveal begun by a reply) and a frame limit are not spent
// while a server answers. Each kind of wait lasts at most 30 s; one that runs out is
// logged and not waited for again.
//   - Every HTTP request running ends.
//   - Every connect attempt under way is decided, and every connection the client
//     dropped has closed its socket.
//   - Against the scripted server (--server-sync PORT, its sync service, see
//     tests/support/ScriptedServer.h): once the client has sent something, or a
//     connection has opened or closed, since the server last answered, the service is
//     asked, and the step waits until it says its transcript has done all the client's
//     bytes ask of it and every byte it sent (or its close) has reached the
//     connection's thread.
//   - Against any other server: a connection's newest ping, or a request whose reply
//     is awaited (the input blocker bound to it), waits until a connection or download
//     thread reports something new (WorkerActivity).
class NetworkAwait {
 public:
  // serverSyncPort: the scripted server's sync service on 127.0.0.1; 0 for none.
  explicit NetworkAwait(int serverSyncPort);
  ~NetworkAwait();
  NetworkAwait(const NetworkAwait&) = delete;
  NetworkAwait& operator=(const NetworkAwait&) = delete;

  void AfterStep();

 private:
  struct SyncSocket;
  struct Sent {
    int port = 0;
    uint64_t bytes = 0;
    bool operator==(const Sent&) const = default;
  };
  // What the server says it sent on a connection it knows.
  struct Expected {
    int port = 0;
    uint64_t bytes = 0;
    bool closed = false;
  };
  // Asks the sync service when something changed and waits for what it answers;
  // false when the service failed (the run goes on without it).
  bool SyncWithServer();
  bool Ask(std::span<const uint8_t> question, size_t count, std::vector<Expected>& expected);
  void AwaitPingsAndReplies();

  std::unique_ptr<SyncSocket> mSync;
  std::vector<Sent> mAsked;  // the connections and bytes the service last answered for
  bool mAwaitDownloads = true;
  bool mAwaitConnects = true;
  bool mAwaitPings = true;
  bool mAwaitReplies = true;
  uint64_t mSeenReports = 0;  // worker reports counted when the last step ended
};
