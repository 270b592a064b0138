#include "ui/widgets/UIStateBubble.h"

#include <utility>

#include "platform/GameObject.h"
#include "platform/RectTransform.h"

UIStateBubble* UIStateBubble::AddBubble(GameObject* root, Condition condition) {
  if (!root || !root->IsAlive()) return nullptr;
  GameObject* object = GameObject::Create("StateBubble", root);
  (void)object->AddComponent<RectTransform>();
  auto* bubble = object->AddComponent<UIStateBubble>();
  bubble->mCondition = std::move(condition);
  return bubble;
}
