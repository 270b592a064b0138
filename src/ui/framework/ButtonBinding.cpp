/*
 * Looks a button up below a root, by exact path or within the subtree at the path, and passes the
 * result, found or null, to one shared step that either subscribes the action or logs the miss.
 */
#include "ui/framework/ButtonBinding.h"

#include <utility>

#include "platform/Button.h"
#include "platform/GameObject.h"
#include "platform/Log.h"

namespace ButtonBinding {

namespace {

Button* Listen(Object& owner, Button* button, std::string_view path, std::function<void()> action,
               std::string_view ownerName) {
  // The listener is tied to a Ref to the owner, not to the button. With no button the action is
  // dropped, and the caller gets null back.
  if (button) button->onClick().AddListener(Ref<Object>(&owner), std::move(action));
  else Log::Error("{0}: no button at {1}", ownerName, path);
  return button;
}

}  // namespace

Button* Bind(Object& owner, GameObject* root, std::string_view path, std::function<void()> action,
             std::string_view ownerName) {
  return Listen(owner, root ? root->GetComponentAt<Button>(path) : nullptr, path, std::move(action), ownerName);
}

Button* BindBelow(Object& owner, GameObject* root, std::string_view path, std::function<void()> action,
                  std::string_view ownerName) {
  GameObject* object = root ? root->Find(path) : nullptr;
  return Listen(owner, object ? object->GetComponentInChildren<Button>(true) : nullptr, path, std::move(action),
                ownerName);
}

}  // namespace ButtonBinding
