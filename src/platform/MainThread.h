#pragma once
// Which thread owns the platform's objects. Every platform object (objects,
// components, scenes, resources, bundles, routines, the engine's services) belongs to
// the main thread: the thread that made the current Engine. Workers (TCP peers, HTTP
// downloads, render workers) never touch them; they hand results over through
// Engine::PostToMain. Logging, clocks and preferences are thread-safe and unchecked.
//
// Debug builds check this at the platform's entry points and abort on the first
// violation, naming the entry point; builds with NDEBUG compile the checks out.

class MainThread {
 public:
  using ViolationHandler = void (*)(const char* where);

  // True on the main thread, and on any thread while no engine exists.
  static bool IsCurrent();

  // For tests: replaces what a failed check does (log and abort by default); null
  // restores the default. Returns the previous handler.
  static ViolationHandler SetViolationHandler(ViolationHandler handler);

  // Runs the handler when the caller is not on the main thread. Call it through
  // AssertMainThread, which debug builds only keep.
  static void Check(const char* where);

 private:
  friend class Engine;
  static void Claim();    // the calling thread becomes the main thread
  static void Release();  // no main thread until the next Claim
};

// Checks, in debug builds only, that the caller is on the main thread.
inline void AssertMainThread([[maybe_unused]] const char* where) {
#ifndef NDEBUG
  MainThread::Check(where);
#endif
}
