/*
 * Moves a playhead along a timeline and sends each signal it passes to the target object. Play
 * fires what lies exactly at the playhead, then Update fires half-open ranges that leave out their
 * start, so consecutive steps do not repeat a signal on their shared boundary. Signals run other
 * code that may stop the player or swap its timeline, so state is checked again between them.
 */
#include "platform/TimelinePlayer.h"

#include <algorithm>

#include "platform/ComponentRegistry.h"
#include "platform/Time.h"
#include "platform/Timeline.h"

void TimelinePlayer::SetTimeline(std::shared_ptr<const Timeline> timeline) {
  Stop();
  mTimeline = std::move(timeline);
}

double TimelinePlayer::duration() const { return mTimeline ? mTimeline->duration() : 0.0; }

void TimelinePlayer::Play() {
  if (!mTimeline || mState == State::Playing) return;
  mState = State::Playing;
  // Update's ranges exclude their start, so a signal at 0 would be missed without this. Play on a
  // paused player also fires the signals at the playhead; Resume does not.
  Fire(mTime, mTime, true);
}

void TimelinePlayer::Pause() {
  if (mState == State::Playing) mState = State::Paused;
}

void TimelinePlayer::Resume() {
  if (mState == State::Paused) mState = State::Playing;
}

void TimelinePlayer::Stop() {
  mState = State::Stopped;
  mTime = 0.0;
}

void TimelinePlayer::Fire(double from, double to, bool inclusive) {
  const std::shared_ptr<const Timeline> timeline = mTimeline;  // a signal may replace it
  for (const TimelineSignal& signal : timeline->signals()) {
    if (signal.time < from || (!inclusive && signal.time == from) || signal.time > to) continue;
    // A bound target that died ends the signals; it does not fall back to this object.
    GameObject* receiver = target.Slot() != 0 ? target.Get() : &gameObject();
    // Checked before each send, since the previous signal may have destroyed an object, paused the
    // player or replaced the timeline.
    if (!receiver || !IsAlive() || mTimeline != timeline || mState != State::Playing) return;
    ComponentRegistry::SendMessage(*receiver, signal.function, signal.argument);
  }
}

void TimelinePlayer::Update() {
  if (mState != State::Playing || !mTimeline) return;
  double delta = updateMode == UpdateMode::ScaledTime ? Time::deltaTime() : Time::unscaledDeltaTime();
  const double end = mTimeline->duration();
  // One frame may cross the end. Looping with duration 3, playhead 2.75 and delta 0.5, the first
  // pass fires (2.75, 3], the restart fires 0, and the second pass fires (0, 0.25].
  while (delta > 0.0 && mState == State::Playing) {
    const double step = std::min(delta, end - mTime);
    Fire(mTime, mTime + step, false);
    mTime += step;
    delta -= step;
    if (mTime < end) break;
    // A zero-length timeline ends even when looping: its steps would be 0 and delta would never
    // shrink.
    if (!looping || end <= 0.0) {
      // State and playhead are reset before the hook runs, so the hook can call Play to start
      // again from 0.
      mState = State::Stopped;
      mTime = 0.0;
      if (mOnStopped) mOnStopped();
      return;
    }
    mTime = 0.0;
    Fire(0.0, 0.0, true);  // a new loop fires its start again
  }
}

void TimelinePlayer::Register() {
  ComponentRegistry::Register<TimelinePlayer>("TimelinePlayer")
      .Property("looping", &TimelinePlayer::looping)
      .Property("target", &TimelinePlayer::target)
      .Property<bool>(
          "unscaledTime",
          [](TimelinePlayer& p, const bool& v) {
            p.updateMode = v ? UpdateMode::UnscaledTime : UpdateMode::ScaledTime;
          },
          [](const TimelinePlayer& p) { return p.updateMode == UpdateMode::UnscaledTime; });
}
