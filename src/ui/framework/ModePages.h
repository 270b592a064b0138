#pragma once
// ModePages: a mode screen's two pages, its home page (the entrance) and the page that
// takes its place (the challenge list). Turning to one page transitions the other out;
// the home page comes back with its animation, or shown at once and refreshed (its
// TransitionInWithoutAnimation). A page the screen lacks is skipped. Main thread only.

#include "ui/framework/UIModule.h"

namespace ModePages {

// The other page out, the home page in.
template <class Home>
void ToHome(Home* home, UIModule* other, bool withAnimation) {
  if (other) other->TransitionOut();
  if (!home) return;
  if (withAnimation) home->TransitionIn();
  else home->TransitionInWithoutAnimation();
}

// The other page in, the home page out.
inline void ToOther(UIModule* home, UIModule* other) {
  if (other) other->TransitionIn();
  if (home) home->TransitionOut();
}

}  // namespace ModePages
