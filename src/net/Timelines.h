#pragma once
// Timelines: the server time-lines the client needs (royal supply, Realm season,
// Explore season), asked for once the account is loaded and kept in one process-wide
// list, at most one entry per type once the replies are in.
//
// Each frame, with the account loaded and no request of this cache unanswered, every
// type that is missing is asked for, and so is the royal supply once its window has
// ended (the only time-line that repeats; its ended entry is dropped first). Two
// safeguards bound the traffic:
// - a request left unanswered for kReplyTimeout seconds of real time counts as lost
//   and is asked again, each further loss doubling the wait up to kMaxReplyTimeout;
// - a type still missing after its reply (the server holds no window of it, or sent
//   one already ended) is asked again only after kAbsentRetryDelay seconds, doubling
//   up to kMaxAbsentRetryDelay while it stays missing.
//
// Entries are shared records updated in place by later replies, so a screen holding
// one sees the new window. Main thread only.

#include <array>
#include <functional>
#include <memory>
#include <vector>

#include "core/Hook.h"
#include "net/ServerTimeline.h"
#include "platform/Component.h"

class NetReader;

class Timelines : public Component {
 public:
  static constexpr double kReplyTimeout = 10.0;
  static constexpr double kMaxReplyTimeout = 160.0;
  static constexpr double kAbsentRetryDelay = 5.0;
  static constexpr double kMaxAbsentRetryDelay = 300.0;

  // The first entry of that type, or null.
  static std::shared_ptr<const ServerTimeline> Get(TimelineType type);
  // An entry of that type has start <= server time < end.
  static bool IsTimelineActive(TimelineType type);
  // True for the royal supply only: asked for again once its window has ended.
  static bool IsRepeatingTimeline(TimelineType type);
  static void Clear();
  // The entries, in list order, read-only: only the handler and the cache's own
  // operations change them.
  static std::vector<std::shared_ptr<const ServerTimeline>> timelines() {
    return {mTimelines.begin(), mTimelines.end()};
  }

  // Whether the account (player and quests) has loaded; installed by the account
  // cache. Until installed, nothing is asked for.
  static void SetAccountLoadedQuery(std::function<bool()> query);
  static bool accountLoaded();

  bool syncInProgress() const { return mPending > 0; }

  // ServerTimelineReplicate: i16 count; when at least 1, exactly one record follows.
  void HandleTimelineReplicate(NetReader& reader);

  static void Register();

 protected:
  void Awake() override;
  void Update() override;

 private:
  static constexpr std::array<TimelineType, 3> kSyncedTypes{TimelineType::EventRoyalSupply, TimelineType::RealmPeriod,
                                                            TimelineType::RealmExplorePeriod};

  // Whether the type needs no request; drops an ended royal supply entry.
  static bool InSync(TimelineType type);

  int mPending = 0;  // requests sent and not yet answered
  double mSentAt = 0.0;
  double mReplyTimeout = kReplyTimeout;
  std::array<bool, kSyncedTypes.size()> mAsked{};  // asked in the round now pending or just answered
  std::array<double, kSyncedTypes.size()> mAbsentDelay{};
  std::array<double, kSyncedTypes.size()> mNextAskAt{};

  static inline std::vector<std::shared_ptr<ServerTimeline>> mTimelines;
  static inline Hook<bool()> mAccountLoaded{"Timelines::mAccountLoaded"};
};
