#include "battle/presentation/BeatSequencer.h"

#include <algorithm>

#include "battle/BattleStatics.h"
#include "battle/presentation/BattleSlowMotion.h"
#include "battle/presentation/BeatNoteDesc.h"
#include "platform/ComponentRegistry.h"
#include "platform/GameObject.h"
#include "platform/Time.h"

void BeatSequencer::Register() {
  ComponentRegistry::Register<BeatSequencer>("BeatSequencer")
      .Property("mTempo", &BeatSequencer::mTempo)
      .Property("mBeatsPerPeriod", &BeatSequencer::mBeatsPerPeriod);
}

void BeatSequencer::Awake() {
  if (gameObject().CompareTag("ProceduralBeats")) BattleStatics::SetBeatSequencer(this);
}

void BeatSequencer::Start() { Setup(); }

void BeatSequencer::Setup() {
  // A tempo that is not above 0 would make every frame a beat (or none): hold the
  // clock instead.
  mSecondPerBeat = mTempo > 0.0f ? 60.0f / mTempo : 0.0f;
}

int32_t BeatSequencer::AddOnBeat(Object* owner, OnBeatFunction handler) {
  if (!handler) return 0;
  const int32_t token = mNextToken++;
  mOnBeat.push_back(Handler{token, Ref<Object>(owner), owner != nullptr, std::move(handler)});
  return token;
}

void BeatSequencer::RemoveOnBeat(int32_t token) {
  for (auto& h : mOnBeat)
    if (h.token == token) h.fn = nullptr;
}

bool BeatSequencer::hasBeatHandlers() const {
  return std::any_of(mOnBeat.begin(), mOnBeat.end(), [](const Handler& h) { return h.fn && (!h.owned || h.owner); });
}

void BeatSequencer::Update() {
  if (mSecondPerBeat <= 0.0f) return;
  mBeatTimer += std::min(std::max(Time::unscaledDeltaTime(), 0.0f), kMaxStep) * BattleSlowMotion::playRate();
  if (mBeatTimer <= mSecondPerBeat) return;
  mBeatTimer -= mSecondPerBeat;
  ++mTotalBeats;
  ++mNumBeats;
  if (mNumBeats >= mBeatsPerPeriod) {
    mNumBeats -= mBeatsPerPeriod;
    ++mNumPeriods;
  }
  RaiseBeat();
}

void BeatSequencer::RaiseBeat() {
  mOnBeat.erase(
      std::remove_if(mOnBeat.begin(), mOnBeat.end(), [](const Handler& h) { return !h.fn || (h.owned && !h.owner); }),
      mOnBeat.end());
  // By index and count as of now: a handler may add or remove handlers (added ones
  // hear the next beat; removed ones are cleared, not erased, until then).
  const size_t count = mOnBeat.size();
  for (size_t i = 0; i < count; ++i) {
    if (!mOnBeat[i].fn || (mOnBeat[i].owned && !mOnBeat[i].owner)) continue;
    OnBeatFunction fn = mOnBeat[i].fn;  // the handler may clear its own slot
    fn(mNumPeriods, mNumBeats);
  }
}
