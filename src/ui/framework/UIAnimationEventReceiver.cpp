#include "ui/framework/UIAnimationEventReceiver.h"

#include <utility>

void UIAnimationEventReceiver::TransitionOutFinished() {
  // Taken out first: the callback may set a new one.
  CallbackFunc callback = std::move(OnTransitionOutFinished);
  OnTransitionOutFinished = nullptr;
  if (callback) callback();
}
