#pragma once
// BountyPanel: the base of the bounty board's four panels (level, refresh, dispatch,
// dispatch all), children of the board's scene that stay hidden until the board opens
// them (AnimatedPanel); a panel refreshes at its first frame and at each opening. Main
// thread only.

#include "ui/framework/AnimatedPanel.h"

class BountyPanel : public AnimatedPanel {
 public:
  virtual void Refresh() = 0;

 protected:
  void PostInit() override { Refresh(); }
  void OnOpening() override { Refresh(); }
};
