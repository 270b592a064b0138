#pragma once
// ScrollEndBatches: the pacing of a list built in batches as the player scrolls down
// (the tower's rankings and floors). The next batch is due once the list has been
// scrolled to its lower end, a first batch has been built and more than the interval of
// game time has passed since the last one, so a fast scroll never builds the whole list
// at once. Plain value owned by its screen; main thread only.

#include "platform/ScrollRect.h"

class ScrollEndBatches {
 public:
  static constexpr float kDefaultInterval = 0.3f;

  explicit ScrollEndBatches(float interval = kDefaultInterval) : mInterval(interval) {}

  // A batch was built at this game time.
  void Built(float now) { mLastLoadTime = now; }
  // Whether the next batch is due at this game time for the list's scroll view.
  bool Due(const ScrollRect* scroll, float now) const {
    return scroll && scroll->verticalNormalizedPosition() <= 0.0f && mLastLoadTime > 0.0f &&
           now - mLastLoadTime > mInterval;
  }

  float lastLoadTime() const { return mLastLoadTime; }

 private:
  float mInterval;
  float mLastLoadTime = 0.0f;
};
