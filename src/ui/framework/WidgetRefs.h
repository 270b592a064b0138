#pragma once
// WidgetRefs: the lookups a screen or panel makes when it binds its widgets by path,
// the two writes it makes through them and its fixed captions. A path is a slash path of direct children
// below the root (GameObject::Find); a missing root, object or component gives an
// empty reference, and writing through an empty one does nothing, so a layout without
// an optional part simply shows less. Main thread only.

#include <string>
#include <string_view>
#include <utility>

#include "core/Localization.h"
#include "platform/GameObject.h"
#include "platform/Ref.h"
#include "platform/Text.h"

namespace WidgetRefs {

// The T on the object at the path below the root.
template <class T>
Ref<T> At(const GameObject* root, std::string_view path) {
  return Ref<T>(root ? root->GetComponentAt<T>(path) : nullptr);
}
template <class T>
Ref<T> At(const GameObject& root, std::string_view path) {
  return At<T>(&root, path);
}

// The object at the path below the root.
inline Ref<GameObject> Child(const GameObject* root, std::string_view path) {
  return Ref<GameObject>(root ? root->Find(path) : nullptr);
}
inline Ref<GameObject> Child(const GameObject& root, std::string_view path) { return Child(&root, path); }

inline void SetText(const Ref<Text>& label, std::string text) {
  if (Text* t = label.Get()) t->SetText(std::move(text));
}

inline void SetShown(GameObject* object, bool shown) {
  if (object) object->SetActive(shown);
}
inline void SetShown(const Ref<GameObject>& object, bool shown) { SetShown(object.Get(), shown); }

// The localised text of the key on the label at the path; the text is looked up only
// for a label that is there.
inline void SetCaption(const GameObject* root, std::string_view path, std::string_view key) {
  if (Text* label = root ? root->GetComponentAt<Text>(path) : nullptr) label->SetText(Localization::Get(key));
}
inline void SetCaption(const GameObject& root, std::string_view path, std::string_view key) {
  SetCaption(&root, path, key);
}

}  // namespace WidgetRefs
