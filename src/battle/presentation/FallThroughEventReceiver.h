#pragma once
// The battle scene's full-screen catcher of the taps that meet nothing else (its canvas
// ranks below every other touch target, the pawns' tap spheres included): a tap there
// clears the focus pawn and hides the pawn inspector panel. Sits on the catcher's
// object next to its event trigger (added when missing).

#include "platform/Component.h"

class FallThroughEventReceiver : public Component {
 public:
  void OnTap();

  static void Register();

 protected:
  void Awake() override;
};
