#pragma once
// BoundedReply: a screen's wait on the reply to its request, bounded in seconds of the
// screen's ticks. Start when the request goes out, Stop when the reply arrives, and
// Advance from the screen's tick. When kTimeout passes first, the blockers the request
// opened close, the popup of the given key (OK only) tells the player, and Advance
// answers true once so that the screen can free itself; a reply that comes later is
// still handled as usual.
// Main thread only.

#include <string_view>

class BoundedReply {
 public:
  static constexpr float kTimeout = 10.0f;

  void Start() {
    mWaiting = true;
    mWaited = 0.0f;
  }
  void Stop() { mWaiting = false; }
  bool waiting() const { return mWaiting; }

  // owner names the screen in the warning log.
  bool Advance(float seconds, std::string_view owner, const char* popupKey);

 private:
  bool mWaiting = false;
  float mWaited = 0.0f;
};
