#pragma once
// PLACEHOLDER: replaced by the routine implementation.
#include <cstdint>
class Component;
class Routine {};
class RoutineHandle {
 public:
  bool IsRunning() const { return false; }
};
class RoutineScheduler {
 public:
  static RoutineHandle Start(Component& owner, Routine routine);
  static void Stop(const RoutineHandle& handle);
  static void StopAllOwnedBy(const Component& owner);
  static void RunFrame();
  static void RunEndOfFrame();
  static void Clear();
};
