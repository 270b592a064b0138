/*
 * Positions card children whenever Switch differs from the private copy inner. Update compares the
 * two, runs SetLayout on a difference and then stores the new value, so a toggle in either
 * direction gives one layout pass.
 */
#include "battle/presentation/CardLayout.h"

#include <glm/vec2.hpp>

#include "platform/ComponentRegistry.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/RectTransform.h"

void CardLayout::Register() {
  ComponentRegistry::Register<CardLayout>("CardLayout")
      .Property("VerticalSpace", &CardLayout::VerticalSpace)
      .Property("HorizontalSpace", &CardLayout::HorizontalSpace)
      .Property("Switch", &CardLayout::Switch);
}

void CardLayout::Update() {
  if (Switch == inner) return;
  SetLayout();
  inner = Switch;
}

void CardLayout::SetLayout() {
  GameObject& self = gameObject();
  const int count = self.childCount();
  if (count < cardCount) Log::Warning("CardLayout {0}: {1} of 10 cards to lay out", self.name(), count);
  if (count == 0) return;
  const RectTransform* first = self.GetChild(0)->GetComponent<RectTransform>();
  if (!first) return;
  const float w = first->rect().width;
  const float h = first->rect().height;
  const glm::vec2 step(0.0f, -(h + VerticalSpace));
  // Column starts: left, the middle raised by half a step, right.
  const glm::vec2 starts[3] = {{-w - HorizontalSpace, h + VerticalSpace},
                               {0.0f, 1.5f * h + 1.5f * VerticalSpace},
                               {w + HorizontalSpace, h + VerticalSpace}};
  for (int i = 0; i < count && i < cardCount; ++i) {
    // Children 0 to 2 go left, 3 to 6 in the middle, 7 to 9 right; k is the row within the column.
    // Child 5 gives column 1 and k 2: with h 100 and VerticalSpace 10 its y is 165 - 2 * 110 =
    // -55.
    const int column = i < 3 ? 0 : (i < 7 ? 1 : 2);
    const int k = i < 3 ? i : (i < 7 ? i - 3 : i - 7);
    RectTransform* card = self.GetChild(i)->GetComponent<RectTransform>();
    if (card) card->SetAnchoredPosition(starts[column] + static_cast<float>(k) * step);
  }
}
