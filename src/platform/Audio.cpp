/*
 * Drives mixers and sources from one clock and keeps their calls in a bounded record shared by the
 * whole process. Audio classes append through Record, readers take the record as structs or as
 * text lines, and Reset empties it along with the live objects.
 */
#include "platform/Audio.h"

#include <fmt/format.h>

#include "platform/AudioMixer.h"
#include "platform/AudioSource.h"
#include "platform/Time.h"

namespace {
std::deque<AudioCall> gCalls;
size_t gDropped = 0;
bool gRecording = true;
}  // namespace

std::string AudioCall::ToString() const {
  if (detail.empty()) return fmt::format("{} {} {} {}", frame, call, target, value);
  return fmt::format("{} {} {} {} {}", frame, call, target, detail, value);
}

void Audio::Advance() {
  // Read once, so mixers and sources advance to the same instant.
  const double now = Now();
  AudioMixer::AdvanceAll(now);
  AudioSource::AdvanceAll(now);
}

void Audio::Reset() {
  AudioSource::ForgetAll();
  AudioMixer::ForgetAll();
  ClearCalls();
}

const std::deque<AudioCall>& Audio::Calls() { return gCalls; }

std::vector<std::string> Audio::CallLines() {
  std::vector<std::string> lines;
  lines.reserve(gCalls.size());
  for (const AudioCall& c : gCalls) lines.push_back(c.ToString());
  return lines;
}

size_t Audio::droppedCalls() { return gDropped; }

void Audio::ClearCalls() {
  gCalls.clear();
  gDropped = 0;
}

void Audio::SetRecording(bool on) { gRecording = on; }

bool Audio::recording() { return gRecording; }

void Audio::Record(std::string call, std::string target, std::string detail, float value) {
  if (!gRecording) return;
  // At kCapacity the oldest call goes before the new one is added, so the record never grows past
  // it.
  if (gCalls.size() >= kCapacity) {
    gCalls.pop_front();
    ++gDropped;
  }
  gCalls.push_back({Time::frameCount(), Now(), std::move(call), std::move(target), std::move(detail), value});
}

double Audio::Now() { return Time::unscaledTimeAsDouble(); }
