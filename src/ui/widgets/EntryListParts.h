#pragma once
// EntryListParts: what a screen listing entries under a scroll view holds: the scroll
// view "Scroll", its layout "Scroll/Viewport/Layout" with the layout's grid entrance, and
// the layout's hidden entry template "Template".

#include <string_view>

#include "platform/Ref.h"

class GameObject;
class ScrollRect;
class UIModuleGridAnimation;

struct EntryListParts {
  Ref<ScrollRect> scroll;
  Ref<GameObject> layout;
  Ref<UIModuleGridAnimation> animation;
  Ref<GameObject> entryTemplate;

  // Finds the parts under the screen's root and hides the template; logs, under the
  // screen's name, a missing template.
  static EntryListParts Find(GameObject& root, std::string_view screenName);
};
