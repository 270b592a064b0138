#pragma once
// What a player sees of a list module's option rows and of the popup box, read alike by the
// tests of the recharge hub's offer module and of the events hub's event module.

#include <ostream>
#include <string>

#include "platform/Button.h"
#include "platform/GameObject.h"
#include "platform/Text.h"
#include "shop/OptionEntry.h"
#include "ui/framework/UISystem.h"
#include "ui/framework/UISystemPopupBox.h"

namespace option_rows_seen {

inline bool Shown(const GameObject* object) { return object && object->activeInHierarchy(); }

// The label's text while it is shown, else "<hidden>".
inline std::string TextOf(const GameObject* root, const std::string& path) {
  const Text* text = root ? root->GetComponentAt<Text>(path) : nullptr;
  return text && text->gameObject().activeInHierarchy() ? text->text() : "<hidden>";
}

// Everything a player sees of one option row.
struct OptionRow {
  std::string title, progress, limit, discount, action;
  bool pressable = false, sold = false, sold1 = false, dot = false;
  bool operator==(const OptionRow&) const = default;
};

inline void PrintTo(const OptionRow& row, std::ostream* out) {
  *out << "{\"" << row.title << "\" progress=\"" << row.progress << "\" limit=\"" << row.limit << "\" discount=\""
       << row.discount << "\" action=\"" << row.action << "\" pressable=" << row.pressable << " sold=" << row.sold
       << " sold1=" << row.sold1 << " dot=" << row.dot << "}";
}

inline OptionRow ReadRow(const OptionEntry& entry) {
  const GameObject* root = entry.root();
  OptionRow row;
  row.title = TextOf(root, "Title");
  row.progress = TextOf(root, "Progress/Text");
  row.limit = TextOf(root, "Limit/Text");
  row.discount = TextOf(root, "Discount/Text");
  row.action = TextOf(root, "Button/Label");
  row.pressable = entry.button() && entry.button()->interactable();
  row.sold = root && Shown(root->Find("SoldMask"));
  row.sold1 = root && Shown(root->Find("SoldMask1"));
  row.dot = root && Shown(root->Find("Button/BubbleRoot"));
  return row;
}

// The text of the newest popup box, else "<no popup>".
inline std::string PopupText() {
  UISystemPopupBox* box = UISystem::Get<UISystemPopupBox>();
  const Text* text = box ? box->gameObject().GetComponentAt<Text>("Window/TextField") : nullptr;
  return text ? text->text() : "<no popup>";
}

}  // namespace option_rows_seen
