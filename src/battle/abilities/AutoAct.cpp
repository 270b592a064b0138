/*
 * Connects an ability to its pawn's act animation through the pawn's model. Subscribe and
 * Unsubscribe derive the same key from the owner's address, which is how handlers are found again;
 * with no model or event receiver they do nothing.
 */
#include "battle/abilities/AutoAct.h"

#include <cstdint>
#include <string>

#include "battle/pawn/BattlePawn.h"
#include "battle/presentation/AnimationEventReceiver.h"
#include "battle/presentation/PawnModelLayout.h"
#include "platform/Animator.h"

namespace {
std::string AutoKeyOf(const void* owner) { return AnimationEventReceiver::OwnerKey('A', owner); }

AnimationEventReceiver* EventsOf(BattlePawn& pawn) {
  PawnModelLayout* model = pawn.modelLayout();
  return model ? model->animationEvents() : nullptr;
}
}  // namespace

namespace AutoAct {
void Play(BattlePawn& pawn, const std::shared_ptr<const AnimationClip>& clip, float acceptableDuration) {
  PawnModelLayout* model = pawn.modelLayout();
  if (!model) return;
  model->OverrideActClip(clip, acceptableDuration);
  // The clip is put in the slot before the trigger is set, so the act state starts with the new
  // clip.
  if (Animator* animator = model->animator()) animator->SetTrigger("Act");
}

// The owner pointer is used only as an identity. The three handlers share one key because each
// goes to a separate event.
void Subscribe(BattlePawn& pawn, const void* owner, std::function<void()> begin, std::function<void()> trigger,
               std::function<void()> end) {
  AnimationEventReceiver* events = EventsOf(pawn);
  if (!events) return;
  const std::string key = AutoKeyOf(owner);
  events->OnActBegin.Add({nullptr, key, std::move(begin)});
  events->OnActTrigger.Add({nullptr, key, std::move(trigger)});
  events->OnActEnd.Add({nullptr, key, std::move(end)});
}

void Unsubscribe(BattlePawn& pawn, const void* owner) {
  AnimationEventReceiver* events = EventsOf(pawn);
  if (!events) return;
  // Functions cannot be compared, so removal passes an entry with the key and no callback.
  const AnimationEventReceiver::EventCallback key{nullptr, AutoKeyOf(owner), nullptr};
  events->OnActBegin.Remove(key);
  events->OnActTrigger.Remove(key);
  events->OnActEnd.Remove(key);
}
}  // namespace AutoAct
