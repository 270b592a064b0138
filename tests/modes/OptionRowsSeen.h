#pragma once
// What a player sees of a list module's option rows and of the popup box, read alike by the
// tests of the recharge hub's offer module and of the events hub's event module.

#include <string>

#include "platform/GameObject.h"
#include "platform/Text.h"
#include "ui/framework/UISystem.h"
#include "ui/framework/UISystemPopupBox.h"

namespace option_rows_seen {

inline bool Shown(const GameObject* object) { return object && object->activeInHierarchy(); }

// The label's text while it is shown, else "<hidden>".
inline std::string TextOf(const GameObject* root, const std::string& path) {
  const Text* text = root ? root->GetComponentAt<Text>(path) : nullptr;
  return text && text->gameObject().activeInHierarchy() ? text->text() : "<hidden>";
}

// The text of the newest popup box, else "<no popup>".
inline std::string PopupText() {
  UISystemPopupBox* box = UISystem::Get<UISystemPopupBox>();
  const Text* text = box ? box->gameObject().GetComponentAt<Text>("Window/TextField") : nullptr;
  return text ? text->text() : "<no popup>";
}

}  // namespace option_rows_seen
