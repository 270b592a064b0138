#pragma once
// The hot-fix pass: after every LoadAll of Table (which calls Run) it waits until discovery has picked
// a server group, downloads the group's hot-fix text and hands its rows to the
// table with the section's asset name (Hotfix of the table) or, when no table has
// that name, to the localisation file of that name. Nothing is stored on the device.
//
// The text is a sequence of sections: a name line (trimmed), then row lines (trimmed)
// up to a "-" line, which ends the section, or an empty line, which ends the text (as
// does the end of the text, or a name line that trims to nothing). A row a table
// cannot parse is logged and stops the pass there: rows before it stay applied. The
// rows of a table that takes no hot-fix rows are dropped with one warning per section
// and are not counted as applied.
// The text is refused when longer than kMaxTextBytes. Main thread only.

#include <cstdint>
#include <string_view>

#include "platform/Component.h"
#include "platform/Routine.h"

class LocalHotfix : public Component {
 public:
  static constexpr int kAttempts = 1;
  static constexpr int kTimeoutMs = 5000;
  static constexpr uint64_t kMaxTextBytes = 1u << 20;

  static LocalHotfix* instance() { return mInstance; }
  // Restarts the pass on the live object (stopping a running one); nothing without one,
  // so a process (or test) without the object loads its tables with no pass.
  static void Run();
  // Applies a hot-fix text; returns the number of rows applied.
  static int Apply(std::string_view text);

  bool running() const;
  // The passes this object has started, one per Run.
  int passes() const { return mPasses; }

  static void Register();

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  Routine Pass();
  static inline LocalHotfix* mInstance = nullptr;
  RoutineHandle mHotfixProcess;
  int mPasses = 0;
};
