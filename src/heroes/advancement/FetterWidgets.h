#pragma once
// FetterWidgets: the small widget steps the fetter list, the fetter setting and the hero
// aid screens share: showing an optional object, wiring a button's tap to an owner, and
// copying a hidden template under a parent as a shown entry.

#include <cstdint>
#include <functional>
#include <string>
#include <utility>

#include "platform/Button.h"
#include "platform/GameObject.h"
#include "platform/Ref.h"
#include "platform/Template.h"

namespace FetterWidgets {

// The bundle of the fetters' list and header banners.
inline constexpr const char* kBannerBundle = "pawn/fetterbanner";

inline void SetActive(GameObject* object, bool active) {
  if (object) object->SetActive(active);
}

// The button on the object runs the action while the owner exists; nothing without one.
inline void OnClick(GameObject* object, Object* owner, std::function<void()> action) {
  Button* button = object ? object->GetComponent<Button>() : nullptr;
  if (button) button->onClick().AddListener(Ref<Object>(owner), std::move(action));
}

// A hero card shows the hero alone: no power rating, no team mark.
inline void HideCardExtras(GameObject* card) {
  if (!card) return;
  for (const char* extra : {"RatingBg", "Equipped"}) SetActive(card->Find(extra), false);
}

// The popup of a request the server refused: the text of "pawnfetter_msg_{code}", OK only.
void ShowRefusal(int16_t code);

// A shown copy of the template under the parent, named; null without either.
inline GameObject* CopyEntry(GameObject* source, GameObject* parent, const std::string& name) {
  if (!source || !parent) return nullptr;
  GameObject* object = Instantiate(*source, parent);
  if (!object) return nullptr;
  object->SetName(name);
  object->SetActive(true);
  return object;
}

}  // namespace FetterWidgets
