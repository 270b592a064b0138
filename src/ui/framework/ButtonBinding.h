#pragma once
// ButtonBinding: the one way a screen or panel wires a button of its layout: the Button
// at a path below a root calls the action while the owner lives; a missing button is
// logged with the owner's name. Main thread only.

#include <functional>
#include <string_view>

class Button;
class GameObject;
class Object;

namespace ButtonBinding {

// The Button at path below root (none when root is null); ownerName names the owner in
// the error "<ownerName>: no button at <path>" logged when there is none.
Button* Bind(Object& owner, GameObject* root, std::string_view path, std::function<void()> action,
             std::string_view ownerName);
// The same for a Button on the object at path or on any of its children, inactive ones
// included (layouts whose button sits inside a named frame).
Button* BindBelow(Object& owner, GameObject* root, std::string_view path, std::function<void()> action,
                  std::string_view ownerName);

}  // namespace ButtonBinding
