#include "ui/framework/ButtonBinding.h"

#include <utility>

#include "platform/Button.h"
#include "platform/GameObject.h"
#include "platform/Log.h"

namespace ButtonBinding {

Button* Bind(Object& owner, GameObject* root, std::string_view path, std::function<void()> action,
             std::string_view ownerName) {
  Button* button = root ? root->GetComponentAt<Button>(path) : nullptr;
  if (button) button->onClick().AddListener(Ref<Object>(&owner), std::move(action));
  else Log::Error("{0}: no button at {1}", ownerName, path);
  return button;
}

}  // namespace ButtonBinding
