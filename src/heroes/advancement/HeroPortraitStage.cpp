/*
 * Free functions that keep no state of their own: the first two act at once and do nothing for a
 * null portrait, while the last works through a timer.
 */
#include "heroes/advancement/HeroPortraitStage.h"

#include "battle/presentation/DialoguePortrait.h"
#include "core/TimerEvents.h"
#include "model/PawnView.h"

namespace HeroPortraitStage {

void ShowHero(DialoguePortrait* portrait, const Wrapper::Pawn* pawn) {
  if (portrait && pawn) portrait->Refresh(pawn->kind(), "", pawn, true, 0, true);
}

void Leave(DialoguePortrait* portrait, float removeDelay) {
  if (!portrait) return;
  portrait->TransitionOut();
  portrait->Remove(removeDelay);
}

void ShowAgainLater(Object* owner, const Ref<DialoguePortrait>& portrait, float delay) {
  TimerEvents::Add(delay,
                   TimerEvents::Callback(owner,
                                         [portrait] {
                                           // The Ref is resolved when the timer fires, not when it
                                           // is set, so a portrait destroyed during the delay is
                                           // skipped.
                                           if (DialoguePortrait* p = portrait.Get()) p->SetVisible(true);
                                         }),
                   false);
}

}  // namespace HeroPortraitStage
