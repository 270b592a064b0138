#pragma once
// Interpolator: a scalar envelope that rises from its current value to a plateau,
// holds it and falls back to a blend value, each ramp eased along 3a² − 2a³ (a the
// elapsed fraction of the ramp). Used for fades such as the entrance's splashes.
//
//   Interpolator fade;
//   fade.PushState(1.0f, 2.0f, 0.8f, 0.8f);  // to 1 over 0.8 s, hold 2 s, back over 0.8 s
//   each frame: fade.Tick(dt, 0.0f); alpha = fade.value();
//
// Plain value type; main thread.

class Interpolator {
 public:
  enum class State { Nothing = 0, Arrive = 1, Plateau = 2, Decay = 3, End = 4 };

  // Targets plateauValue from the current value; the rise starts at once.
  void PushState(float plateauValue, float plateauDuration, float arriveDuration, float decayDuration);
  // Advances by dt seconds; blend is the value the envelope falls to and rests at.
  void Tick(float dt, float blend);
  // During the plateau only: starts the fall at once.
  void SkipAhead();

  float value() const { return mValue; }
  bool active() const { return mState != State::Nothing; }
  State state() const { return mState; }

 private:
  static float Ease(float from, float to, float timer, float duration);

  State mState = State::Nothing;
  float mValue = 0.0f;
  float mInitial = 0.0f;
  float mTarget = 0.0f;
  float mTimer = 0.0f;
  float mPlateauDuration = 0.0f;
  float mArriveDuration = 0.0f;
  float mDecayDuration = 0.0f;
};
