#pragma once
// BeatSequencer: a musical beat clock for whatever wants to act on the beat. It counts
// beats at `tempo` beats per minute, grouped in periods of `beatsPerPeriod`, on the
// unscaled clock times the player's play rate (BattleSlowMotion::playRate): it follows
// the battle speed toggle but not slow motion. Each frame adds at most 0.1 s times the
// rate, and raises at most one beat.
//
// The battle scene's object tagged "ProceduralBeats" carries it; that one offers
// itself as BattleStatics::beatSequencer() when it wakes.

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "platform/Component.h"
#include "platform/Ref.h"

class BeatNoteDesc;

class BeatSequencer : public Component {
 public:
  // The period index and the beat index within the period.
  using OnBeatFunction = std::function<void(int32_t period, int32_t beat)>;
  static constexpr float kMaxStep = 0.1f;

  float tempo() const { return mTempo; }
  int32_t beatsPerPeriod() const { return mBeatsPerPeriod; }
  // Recomputes the beat length from the tempo.
  void Setup();

  // OnBeat: a handler with its owner; it stops being called (and is dropped) once the
  // owner is destroyed. Add returns a token for RemoveOnBeat.
  int32_t AddOnBeat(Object* owner, OnBeatFunction handler);
  void RemoveOnBeat(int32_t token);
  bool hasBeatHandlers() const;

  int32_t totalBeats() const { return mTotalBeats; }
  int32_t numBeats() const { return mNumBeats; }
  int32_t numPeriods() const { return mNumPeriods; }
  float secondPerBeat() const { return mSecondPerBeat; }

  // Scene settings.
  float mTempo = 80.0f;
  int32_t mBeatsPerPeriod = 4;
  std::shared_ptr<BeatNoteDesc> metronome;  // kept for authored scenes; not played

  static void Register();

 protected:
  void Awake() override;
  void Start() override;
  void Update() override;

 private:
  struct Handler {
    int32_t token = 0;
    Ref<Object> owner;
    bool owned = false;  // added with an owner: dropped once it is gone
    OnBeatFunction fn;
  };
  void RaiseBeat();

  float mBeatTimer = 0.0f;
  int32_t mTotalBeats = 0;
  int32_t mNumBeats = 0;
  int32_t mNumPeriods = 0;
  float mSecondPerBeat = 0.75f;
  std::vector<Handler> mOnBeat;
  int32_t mNextToken = 1;
};
