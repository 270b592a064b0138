#pragma once
// Per-child layout settings read by the layout groups: a child that ignores layout is
// left where it is and not counted (a tab bar's highlight rides over its tabs so).
// Users: ui/widgets (tab bars).

#include "platform/Component.h"

class LayoutElement : public Component {
 public:
  bool ignoreLayout() const { return mIgnoreLayout; }
  void SetIgnoreLayout(bool value) { mIgnoreLayout = value; }

  // Whether the object has an enabled element that ignores layout.
  static bool Ignores(const GameObject& object);

 private:
  bool mIgnoreLayout = false;
};
