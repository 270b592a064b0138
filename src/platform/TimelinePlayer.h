#pragma once
// Plays a timeline on its object: the playhead advances in Update by the frame's scaled
// delta (unscaled in UnscaledTime mode) while playing, and every signal it crosses calls
// its entry point on the components of the target object (its own object when none is
// bound), in time order. Playing from time t fires the signals at exactly t; advancing
// from a to b fires those in (a, b]. At the end the player stops (and calls its stopped
// hook) or, looping, starts over and fires the signals again. Pause keeps the playhead,
// Resume goes on from it, Stop rewinds to 0. A destroyed target ends the signals.
// Users: battle/ultras (close-up sequences), ui/framework.

#include <functional>
#include <memory>

#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/Ref.h"

class Timeline;

class TimelinePlayer : public Component {
 public:
  enum class UpdateMode { ScaledTime, UnscaledTime };
  enum class State { Stopped, Playing, Paused };

  bool looping = false;
  UpdateMode updateMode = UpdateMode::ScaledTime;
  Ref<GameObject> target;  // receives the signals; null: this object

  const std::shared_ptr<const Timeline>& timeline() const { return mTimeline; }
  // Stops any playing timeline first.
  void SetTimeline(std::shared_ptr<const Timeline> timeline);

  void Play();  // from the playhead (0 after Stop)
  void Pause();
  void Resume();
  void Stop();
  State state() const { return mState; }
  double time() const { return mTime; }
  double duration() const;
  // Called once each time the end is reached without looping.
  void SetOnStopped(std::function<void()> onStopped) { mOnStopped = std::move(onStopped); }

  static void Register();

 protected:
  void Update() override;

 private:
  // Fires the signals in (from, to], or [from, to] when inclusive.
  void Fire(double from, double to, bool inclusive);

  std::shared_ptr<const Timeline> mTimeline;
  State mState = State::Stopped;
  double mTime = 0.0;
  std::function<void()> mOnStopped;
};
