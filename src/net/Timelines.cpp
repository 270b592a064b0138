/*
 * Fills the process-wide list by polling: Update requests the types InSync reports missing once
 * their back-off allows, and HandleTimelineReplicate counts the answers and merges their records.
 * One round of requests is in flight at a time, so a flag still set in mAsked when Update reaches
 * its loop means the type was answered without a usable window. Awake subscribes the handler and
 * empties the list.
 */
#include "net/Timelines.h"

#include <algorithm>
#include <utility>

#include "net/NetReader.h"
#include "net/PlayerMessage.h"
#include "net/ServerProxyManager.h"
#include "net/ServerReplication.h"
#include "net/ServerRequest.h"
#include "platform/Clock.h"
#include "platform/ComponentRegistry.h"
#include "platform/Log.h"

std::shared_ptr<const ServerTimeline> Timelines::Get(TimelineType type) {
  for (const auto& timeline : mTimelines)
    if (timeline->mType == type) return timeline;
  return nullptr;
}

bool Timelines::IsTimelineActive(TimelineType type) {
  const int64_t now = ServerReplication::serverTime();
  return std::any_of(mTimelines.begin(), mTimelines.end(),
                     [&](const auto& t) { return t->mType == type && t->mStartTime <= now && now < t->mEndTime; });
}

bool Timelines::IsRepeatingTimeline(TimelineType type) { return type == TimelineType::EventRoyalSupply; }

void Timelines::Clear() { mTimelines.clear(); }

void Timelines::SetAccountLoadedQuery(std::function<bool()> query) { mAccountLoaded = std::move(query); }

bool Timelines::accountLoaded() { return mAccountLoaded && mAccountLoaded(); }

bool Timelines::InSync(TimelineType type) {
  const auto it = std::find_if(mTimelines.begin(), mTimelines.end(), [&](const auto& t) { return t->mType == type; });
  if (it == mTimelines.end()) return false;
  if (!IsRepeatingTimeline(type)) return true;
  // With an end of 100 the entry still counts as in sync at server time 100, when IsTimelineActive
  // is already false, and is dropped at 101.
  if ((*it)->mEndTime >= ServerReplication::serverTime()) return true;
  mTimelines.erase(it);
  return false;
}

void Timelines::HandleTimelineReplicate(NetReader& reader) {
  // A reply arriving after its round was given up may find 0 here; the floor keeps the count from
  // going negative and hiding a later request.
  mPending = std::max(0, mPending - 1);
  if (mPending == 0) mReplyTimeout = kReplyTimeout;
  // An empty reply has already been counted above, so Update takes the type as answered and backs
  // off.
  if (reader.ReadI16() < 1) return;
  ServerTimeline received;
  received.Read(reader);
  bool found = false;
  for (const auto& timeline : mTimelines) {
    if (timeline->mType != received.mType) continue;
    timeline->mStartTime = received.mStartTime;
    timeline->mEndTime = received.mEndTime;
    timeline->mRepeat = received.mRepeat;
    found = true;
  }
  if (!found) mTimelines.push_back(std::make_shared<ServerTimeline>(received));
}

void Timelines::Awake() {
  mTimelines.clear();
  ServerProxyManager::worldServerProxy().Subscribe(PlayerMessage::ServerTimelineReplicate, this,
                                                   &Timelines::HandleTimelineReplicate);
}

void Timelines::Update() {
  const double now = Clock::MonotonicSeconds();
  if (mPending > 0) {
    if (now - mSentAt < mReplyTimeout) return;
    Log::Warning("Timelines: {0} ServerTimelineReplicate request(s) unanswered after {1} s, asking again.", mPending,
                 mReplyTimeout);
    mPending = 0;
    // Successive losses wait 10, 20, 40, 80, then 160 s. The call goes on below, so the lost types
    // can be asked for in this same frame.
    mReplyTimeout = std::min(2 * mReplyTimeout, kMaxReplyTimeout);
    mAsked.fill(false);  // lost, not answered: no back-off for absence
  }
  if (!accountLoaded()) return;
  for (std::size_t i = 0; i < kSyncedTypes.size(); ++i) {
    const TimelineType type = kSyncedTypes[i];
    if (InSync(type)) {
      mAsked[i] = false;
      mAbsentDelay[i] = 0.0;
      continue;
    }
    if (mAsked[i]) {
      // Answered and still missing: the server has nothing current for it.
      mAsked[i] = false;
      // The waits run 5, 10, 20, 40, 80, 160, then 300 s.
      mAbsentDelay[i] =
          mAbsentDelay[i] == 0.0 ? kAbsentRetryDelay : std::min(2 * mAbsentDelay[i], kMaxAbsentRetryDelay);
      mNextAskAt[i] = now + mAbsentDelay[i];
    }
    if (now < mNextAskAt[i]) continue;
    ServerRequest::ServerTimelineReplicate(type);
    mAsked[i] = true;
    ++mPending;
    mSentAt = now;
  }
}

void Timelines::Register() { ComponentRegistry::Register<Timelines>("Timelines"); }
