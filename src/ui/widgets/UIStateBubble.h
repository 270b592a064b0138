#pragma once
// UIStateBubble: a small marker over a card that is shown while its condition holds
// (an empty place, something new). AddBubble makes one as a new child of the root.

#include <functional>

#include "platform/Component.h"

class GameObject;

class UIStateBubble : public Component {
 public:
  using Condition = std::function<bool()>;

  // A bubble object under root watching the condition; null for a null root.
  static UIStateBubble* AddBubble(GameObject* root, Condition condition);
  // Whether the condition holds now (no condition: false).
  bool shown() const { return mCondition && mCondition(); }

 private:
  Condition mCondition;
};
