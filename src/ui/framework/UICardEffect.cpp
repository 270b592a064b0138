/*
 * Compares the card's forward axis with world +Z each frame and switches the two objects only when
 * the side changes.
 */
#include "ui/framework/UICardEffect.h"

#include <glm/geometric.hpp>

#include "platform/ComponentRegistry.h"
#include "platform/GameObject.h"
#include "platform/Transform.h"

void UICardEffect::Register() {
  (void)ComponentRegistry::Register<UICardEffect>("UICardEffect")
      .Property("Front", &UICardEffect::Front)
      .Property("Back", &UICardEffect::Back)
      .EntryPoint("AlmostCardFlip", &UICardEffect::AlmostCardFlip);
}

void UICardEffect::AlmostCardFlip() {
  if (OnFliped) OnFliped();
}

void UICardEffect::Update() {
  // Edge-on gives a dot product of 0, which counts as Down.
  const State now = glm::dot(transform().forward(), glm::vec3(0.0f, 0.0f, 1.0f)) > 0.0f ? State::Up : State::Down;
  // Undecide matches neither side, so the first Update sets both objects.
  if (now == mState) return;
  mState = now;
  if (GameObject* front = Front.Get()) front->SetActive(now == State::Up);
  if (GameObject* back = Back.Get()) back->SetActive(now == State::Down);
}
