#pragma once
// CastleBannerGate: where the player stands, as the alert banner's control in
// LocalServerInfo asks it. The navigation tray is not built yet, so the castle session
// stands for it: the "tray" exists while a castle session runs and always shows the
// castle page, and no screen that hides the banner (VIP, inventory, tarot card, arena,
// maze entrance, temple of ascension, guild) can be open, since none is built. Each
// answer moves to the tray and those screens as they come. Main thread only.

#include "ui/framework/LocalServerInfo.h"

class CastleBannerGate : public LocalServerInfo::BannerGate {
 public:
  bool trayExists() override;
  bool trayOnCastleOrAdventure() override { return true; }
  bool hidingScreenOpen() override { return false; }

  // Installs the gate in LocalServerInfo; at start-up.
  static void Install();
};
