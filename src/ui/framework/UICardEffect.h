#pragma once
// UICardEffect: shows a card's front while the card faces the viewer (its forward axis
// along the world's +Z) and its back otherwise, switching as it turns; and passes on the
// moment its flip animation is about to finish (an animation event calls AlmostCardFlip).

#include <functional>

#include "platform/Component.h"
#include "platform/Ref.h"

class GameObject;

class UICardEffect : public Component {
 public:
  enum class State { Up = 0, Down = 1, Undecide = 2 };
  using CallBack = std::function<void()>;

  Ref<GameObject> Front;
  Ref<GameObject> Back;

  void SetCallback(CallBack cb) { OnFliped = std::move(cb); }
  void AlmostCardFlip();
  State state() const { return mState; }

  static void Register();

 protected:
  void Update() override;

 private:
  State mState = State::Undecide;
  CallBack OnFliped;
};
