#pragma once
// Per-child layout settings read by the layout groups: a child with ignoreLayout set is
// left out of its parent group's layout (it keeps its own rectangle), and panels that
// walk a laid-out grid (ui/widgets' grid animation) leave it out too.

#include "platform/Component.h"

class LayoutElement : public Component {
 public:
  bool ignoreLayout = false;

  // Whether the object carries an enabled layout element that ignores layout.
  static bool Ignores(const GameObject& object);
};
