#pragma once
// CustomTimelines: the custom time-lines (the limited cumulative recharge event),
// asked for once per object when the account has loaded and kept in one process-wide
// list in arrival order. Replies are never merged: a second reply adds its windows
// after the first. Every frame, entries whose event time has passed are dropped.
//
// A request left unanswered for kReplyTimeout seconds of real time is sent again, each
// further wait doubling up to kMaxReplyTimeout, until a reply comes.
//
// Entries are shared records, so one held by a screen stays valid after it is
// dropped from the list. Main thread only.

#include <memory>
#include <vector>

#include "net/CustomTimeline.h"
#include "platform/Component.h"

class NetReader;

class CustomTimelines : public Component {
 public:
  static constexpr double kReplyTimeout = 10.0;
  static constexpr double kMaxReplyTimeout = 160.0;

  // The earliest added entry of that type, or null.
  static std::shared_ptr<const CustomTimeline> Get(CustomTimelineType type);
  static void Clear();
  // The entries, in list order, read-only: only the handler and the cache's own
  // operations change them.
  static std::vector<std::shared_ptr<const CustomTimeline>> timelines() {
    return {mTimelines.begin(), mTimelines.end()};
  }

  bool inited() const { return mInited; }

  // CustomTimelineReplicate: i16 count, then that many records.
  void HandleCustomTimelineReplicate(NetReader& reader);

  static void Register();

 protected:
  void Awake() override;
  void Update() override;

 private:
  bool mInited = false;  // the request was sent
  bool mAnswered = false;
  double mSentAt = 0.0;
  double mReplyTimeout = kReplyTimeout;

  static inline std::vector<std::shared_ptr<CustomTimeline>> mTimelines;
};
