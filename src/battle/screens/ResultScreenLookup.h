#pragma once
// The lookups the result screens make when they initialise: a component on the object
// at a slash path below a root, as a handle, null when the root, the object or the
// component is missing (the scenes' optional objects).

#include <string_view>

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

}  // namespace ResultScreenLookup
