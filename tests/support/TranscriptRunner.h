#pragma once
// Plays a transcript (support/Transcript.h, docs/transcripts.md) through the test server
// over real TCP into the client's world connection, its dispatcher and the caches, and
// collects what came of it:
//   dump    the caches' dump (support/CacheDump.h) at every `dump` step
//   events  the bus events each step raised, in order, with the runner's notes
//   sent    the frames the client sent during each step, decoded where described
//
// Deterministic: each server message is written, the client's receive side is waited on
// until the whole frame is there, and then exactly one engine step at zero frame time
// dispatches it. The frames the client sent are collected after every step by a marker
// frame. The caches are process-wide; the runner owns the engine for its lifetime, so
// only one runner exists at a time, on the main thread.

#include <memory>
#include <string>
#include <string_view>

struct TranscriptResult {
  std::string dump;
  std::string events;
  std::string sent;
};

class TranscriptRunner {
 public:
  TranscriptRunner();
  ~TranscriptRunner();
  TranscriptRunner(const TranscriptRunner&) = delete;
  TranscriptRunner& operator=(const TranscriptRunner&) = delete;

  // Plays the whole transcript; throws TranscriptError naming the line that failed.
  TranscriptResult Run(std::string_view transcript);

 private:
  struct Impl;
  std::unique_ptr<Impl> mImpl;
};
