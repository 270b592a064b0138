#pragma once
// The lookups the result screens make when they initialise: a component on the object
// at a slash path below a root, as a handle, null when the root, the object or the
// component is missing (the scenes' optional objects); and the showing and hiding of
// such optional parts, which does nothing for a missing one.

#include <string_view>
#include <type_traits>

#include "platform/GameObject.h"
#include "platform/Ref.h"

namespace ResultScreenLookup {

template <class T>
Ref<T> FindOn(GameObject* root, std::string_view path) {
  return Ref<T>(root ? root->GetComponentAt<T>(path) : nullptr);
}

inline Ref<GameObject> FindObject(GameObject* root, std::string_view path) {
  return Ref<GameObject>(root ? root->Find(path) : nullptr);
}

inline void SetShown(GameObject* object, bool shown) {
  if (object) object->SetActive(shown);
}

// The object of the handle, or the object the handled component is on.
template <class T>
void SetShown(const Ref<T>& part, bool shown) {
  if (T* p = part.Get()) {
    if constexpr (std::is_same_v<T, GameObject>) p->SetActive(shown);
    else p->gameObject().SetActive(shown);
  }
}

}  // namespace ResultScreenLookup
