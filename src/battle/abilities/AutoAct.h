#pragma once
// AutoAct: what the auto abilities share about their act clip: playing it in the model's
// act slot and listening to its act-begin, act-trigger and act-end events. An ability
// subscribes under a key of its own, so unsubscribing drops only its handlers.

#include <functional>
#include <memory>

class BattlePawn;
struct AnimationClip;

namespace AutoAct {
// Puts the clip in the act slot (played no longer than acceptableDuration, sped up when
// longer) and sets the animator trigger "Act". Nothing without a model.
void Play(BattlePawn& pawn, const std::shared_ptr<const AnimationClip>& clip, float acceptableDuration);
void Subscribe(BattlePawn& pawn, const void* owner, std::function<void()> begin, std::function<void()> trigger,
               std::function<void()> end);
void Unsubscribe(BattlePawn& pawn, const void* owner);
}  // namespace AutoAct
