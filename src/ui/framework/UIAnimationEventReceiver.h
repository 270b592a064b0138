#pragma once
// UIAnimationEventReceiver: the receiver of a transition animation's
// "TransitionOutFinished" clip event (a registered entry point).

#include <functional>

#include "platform/Component.h"

class UIAnimationEventReceiver : public Component {
 public:
  using CallbackFunc = std::function<void()>;

  // One-shot: cleared when it has been called.
  CallbackFunc OnTransitionOutFinished;

  void TransitionOutFinished();
};
