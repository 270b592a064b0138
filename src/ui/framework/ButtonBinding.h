#pragma once
// ButtonBinding: the one way a screen or panel wires a button of its layout: the Button
// at a path below a root calls the action while the owner lives; a missing button is
// logged with the owner's name. Main thread only.

#include <functional>
#include <string_view>
#include <type_traits>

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

// The same with a handler of the owner's class (or a base of it) as the action.
template <class O, class C>
requires std::is_base_of_v<C, O> Button* Bind(O& owner, GameObject* root, std::string_view path, void (C::*handler)(),
                                              std::string_view ownerName) {
  return Bind(
      owner, root, path, [self = &owner, handler] { (self->*handler)(); }, ownerName);
}
template <class O, class C>
requires std::is_base_of_v<C, O> Button* BindBelow(O& owner, GameObject* root, std::string_view path,
                                                   void (C::*handler)(), std::string_view ownerName) {
  return BindBelow(
      owner, root, path, [self = &owner, handler] { (self->*handler)(); }, ownerName);
}

}  // namespace ButtonBinding
