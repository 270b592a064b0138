#pragma once
// GuidanceManager: where the account stands in the tutorial's guides, from its guide
// step and sub-step in the account record. Main thread only.

class GuidanceManager {
 public:
  // The first guides are over: the guide step is above 1, or it is 1 with a sub-step
  // above 23. False before the account record arrives.
  static bool FirstGuidesFinished();
};
