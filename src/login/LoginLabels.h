#pragma once
// The fixed labels of the login's screens, set from the localisation bundle.

#include <string_view>

class GameObject;

namespace LoginLabels {

// Sets the text at the path under root to the localised text of key; a missing text
// component is skipped.
void Set(const GameObject& root, std::string_view path, std::string_view key);

}  // namespace LoginLabels
