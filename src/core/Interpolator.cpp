/*
 * Runs a value through a timed envelope: PushState starts a ramp to a plateau, and Tick advances
 * it, holds it there, then eases it to blend, which it follows from then on. The phases share
 * mTimer, reloaded for each timed one.
 */
#include "core/Interpolator.h"

#include <algorithm>

void Interpolator::PushState(float plateauValue, float plateauDuration, float arriveDuration, float decayDuration) {
  mTarget = plateauValue;
  mPlateauDuration = plateauDuration;
  mArriveDuration = arriveDuration;
  mDecayDuration = decayDuration;
  mTimer = arriveDuration;
  // Starting from the current value lets a push in mid-ramp continue without a jump.
  mInitial = mValue;
  mState = State::Arrive;
}

float Interpolator::Ease(float from, float to, float timer, float duration) {
  // A ramp of (almost) no length lands at once.
  const float a = duration > 0.001f ? 1.0f - std::clamp(timer / duration, 0.0f, 1.0f) : 1.0f;
  // Smoothstep: from 0 to 10 with timer 0.75 of duration 1, a is 0.25 and the result 1.5625.
  return from + (to - from) * (3.0f * a * a - 2.0f * a * a * a);
}

void Interpolator::Tick(float dt, float blend) {
  switch (mState) {
    case State::Arrive:
      mTimer -= dt;
      mValue = Ease(mInitial, mTarget, mTimer, mArriveDuration);
      if (mTimer < 0.0f) {
        mState = State::Plateau;
        mTimer = mPlateauDuration;
      }
      break;
    case State::Plateau:
      mTimer -= dt;
      if (mTimer <= 0.0f) {
        mState = State::Decay;
        mTimer = mDecayDuration;
      }
      break;
    case State::Decay:
      mTimer -= dt;
      mValue = Ease(mTarget, blend, mTimer, mDecayDuration);
      if (mTimer < 0.0f) mState = State::End;
      break;
    case State::End:
      mValue = blend;
      mState = State::Nothing;
      break;
    case State::Nothing:
      mValue = blend;
      break;
  }
}

void Interpolator::SkipAhead() {
  // Decay eases from mTarget, so leaving Arrive early would make the value jump.
  if (mState != State::Plateau) return;
  mState = State::Decay;
  mTimer = mDecayDuration;
}
