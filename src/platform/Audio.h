#pragma once
// The headless audio system: nothing reaches a sound device. Mixers and sources keep
// the state the game writes, advance once per frame on unscaled time (the last phase
// of Engine::Step, so a paused game, timeScale 0, still hears its menus and music end)
// and append every call made on them to one ordered record that tests read.
//
// Times come from Time's unscaled clock: a call made during a step starts at that
// step's time, a call made between steps at the previous step's time.
// Users: the engine (Advance, Reset), the audio classes (Record), tests (Calls).

#include <cstdint>
#include <deque>
#include <string>
#include <vector>

struct AudioCall {
  int64_t frame = 0;   // Time::frameCount() when the call was made
  double time = 0.0;   // unscaled seconds
  std::string call;    // "Play", "PlayOneShot", "Stop", "Pause", "UnPause", "End", "TransitionTo", "SetFloat"...
  std::string target;  // a source's object path, or a mixer's name
  std::string detail;  // a clip name, a parameter name or a snapshot blend ("Castle=1")
  float value = 0.0f;  // a volume, a transition time or a parameter value

  // "<frame> <call> <target> <detail> <value>", the detail left out when empty.
  std::string ToString() const;
};

class Audio {
 public:
  // One frame of audio: every mixer's blend, then every source in creation order.
  static void Advance();
  // Forgets live sources and mixers, the mixer cache and the record (engine teardown).
  static void Reset();

  // The most recent calls in order; older ones are dropped past kCapacity.
  static constexpr size_t kCapacity = 8192;
  static const std::deque<AudioCall>& Calls();
  static std::vector<std::string> CallLines();
  static size_t droppedCalls();
  static void ClearCalls();

  // The record is kept for readers that ask for it (tests): on at start. A run that reads
  // none (the client) turns it off, so calls build no strings. Callers check recording()
  // before building a call's texts.
  static void SetRecording(bool on);
  static bool recording();
  static void Record(std::string call, std::string target, std::string detail, float value);
  // The audio clock: unscaled seconds since the engine started.
  static double Now();
};
