/*
 * Asks the server for the recharge windows and keeps those whose event is still open. Update sends
 * the request once the account is loaded and repeats it until HandleCustomTimelineReplicate has
 * heard a reply; Get then serves the first window of a type.
 */
#include "net/CustomTimelines.h"

#include <algorithm>
#include <stdexcept>

#include <fmt/format.h>

#include "net/NetReader.h"
#include "net/PlayerMessage.h"
#include "net/ServerProxyManager.h"
#include "net/ServerReplication.h"
#include "net/ServerRequest.h"
#include "net/Timelines.h"
#include "platform/Clock.h"
#include "platform/ComponentRegistry.h"
#include "platform/Log.h"

// Records are searched in order of arrival; All matches only records of that type and is no
// wildcard. Null when none fits.
std::shared_ptr<const CustomTimeline> CustomTimelines::Get(CustomTimelineType type) {
  for (const auto& timeline : mTimelines)
    if (timeline->mType == type) return timeline;
  return nullptr;
}

void CustomTimelines::Clear() { mTimelines.clear(); }

void CustomTimelines::HandleCustomTimelineReplicate(NetReader& reader) {
  // Set before the count is looked at, so an empty reply also stops the repeats.
  mAnswered = true;
  const int16_t count = reader.ReadI16();
  if (count < 1) return;
  // All or nothing: a count the frame cannot hold fails before anything is added.
  if (static_cast<std::size_t>(count) * CustomTimeline::kWireSize > reader.Remaining())
    throw std::runtime_error(fmt::format("CustomTimelineReplicate: {0} records need {1} bytes, {2} left", count,
                                         static_cast<std::size_t>(count) * CustomTimeline::kWireSize,
                                         reader.Remaining()));
  std::vector<std::shared_ptr<CustomTimeline>> received;
  received.reserve(static_cast<std::size_t>(count));
  for (int16_t i = 0; i < count; ++i) {
    auto timeline = std::make_shared<CustomTimeline>();
    timeline->Read(reader);
    received.push_back(std::move(timeline));
  }
  mTimelines.insert(mTimelines.end(), received.begin(), received.end());
}

void CustomTimelines::Awake() {
  mTimelines.clear();
  ServerProxyManager::worldServerProxy().Subscribe(PlayerMessage::CustomTimelineReplicate, this,
                                                   &CustomTimelines::HandleCustomTimelineReplicate);
}

void CustomTimelines::Update() {
  const double now = Clock::MonotonicSeconds();
  if (!mInited && Timelines::accountLoaded()) {
    ServerRequest::CustomTimelineReplicate(CustomTimelineType::LimitCumulativeRecharge);
    mInited = true;
    mSentAt = now;
  } else if (mInited && !mAnswered && now - mSentAt >= mReplyTimeout) {
    Log::Warning("CustomTimelines: CustomTimelineReplicate unanswered after {0} s, asking again.", mReplyTimeout);
    ServerRequest::CustomTimelineReplicate(CustomTimelineType::LimitCumulativeRecharge);
    mSentAt = now;
    // Each repeat doubles the wait up to kMaxReplyTimeout: 4 s would become 8 s, then 16 s, if the
    // limit allows.
    mReplyTimeout = std::min(2 * mReplyTimeout, kMaxReplyTimeout);
  }
  const int64_t serverTime = ServerReplication::serverTime();
  // A window whose event time equals the server time is kept; it goes once the server time is
  // greater.
  std::erase_if(mTimelines, [&](const auto& t) { return t->mEventTime < serverTime; });
}

void CustomTimelines::Register() { ComponentRegistry::Register<CustomTimelines>("CustomTimelines"); }
