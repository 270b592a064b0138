#pragma once
// Small widget steps the gem screens share: a text, a shown flag or an animator trigger
// set on the child at a path, each doing nothing when the layout lacks the child.

#include <string>

#include "platform/Animator.h"
#include "platform/GameObject.h"
#include "platform/Text.h"

namespace GemScreenWidgets {

inline void SetLabel(GameObject& root, const std::string& path, const std::string& text) {
  if (Text* label = root.GetComponentAt<Text>(path)) label->SetText(text);
}

inline void SetShown(GameObject& root, const std::string& path, bool shown) {
  if (GameObject* object = root.Find(path)) object->SetActive(shown);
}

inline void Trigger(GameObject* object, const char* trigger) {
  if (Animator* animator = object ? object->GetComponent<Animator>() : nullptr) animator->SetTrigger(trigger);
}

}  // namespace GemScreenWidgets
