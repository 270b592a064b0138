#pragma once
// LocalDebug: the client's developer switches in one process-wide record (developer
// builds only, GAME_DEVELOPER_BUILD). The record has one switch, whether hero portraits
// are shown close-up, loaded from a text holding a whole number (above 0: on). Nothing
// in the client loads or reads it yet, so the switch stays off. Main thread only.

#ifdef GAME_DEVELOPER_BUILD

#include <cstdint>
#include <string>
#include <string_view>

// The developer switches; the portrait switch is on above 0.
struct DebugSetting {
  int32_t mShowPortraitsCloseUp = 0;
  // "ShowPortraitsCloseUp = {0}\n".
  std::string ToString() const;
};

class LocalDebug {
 public:
  // Sets the switch to the text read as a whole number (white space around it allowed)
  // and logs the record. A text that is not a whole number leaves the switch as it was
  // and logs a warning.
  static void LoadSetting(std::string_view text);
  static bool ShowPortraitCloseup() { return setting().mShowPortraitsCloseUp > 0; }
  static const DebugSetting& setting() { return mDebugSetting; }
  // Back to a fresh process's record; for tests.
  static void Reset() { mDebugSetting = {}; }

 private:
  static inline DebugSetting mDebugSetting;
};

#endif  // GAME_DEVELOPER_BUILD
