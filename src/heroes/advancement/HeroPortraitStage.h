#pragma once
// HeroPortraitStage: the steps the single-hero advancement screens take with the hero's
// model on their portrait rig: standing the hero on it, letting it bounce out when the
// screen leaves, and showing it again a moment after a screen above has closed. Main
// thread only.

#include "heroes/HeroViewsForward.h"
#include "platform/Ref.h"

class DialoguePortrait;
class Object;

namespace HeroPortraitStage {

// The hero's kind in its own worn look, in combat stance, with no animation trigger.
void ShowHero(DialoguePortrait* portrait, const Wrapper::Pawn* pawn);
// The model bounces out and the rig is removed removeDelay seconds later.
void Leave(DialoguePortrait* portrait, float removeDelay);
// The model is shown again delay seconds of game time later, while owner lives.
void ShowAgainLater(Object* owner, const Ref<DialoguePortrait>& portrait, float delay);

}  // namespace HeroPortraitStage
