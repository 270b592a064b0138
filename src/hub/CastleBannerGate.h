#pragma once
// CastleBannerGate: where the player stands, as the alert banner's control in
// LocalServerInfo asks it: whether the navigation tray exists, whether its tab is the
// castle or the adventure page, and whether a screen that hides the banner (VIP,
// inventory, tarot card, arena, maze entrance, temple of ascension, guild) is open,
// found by its registered screen type. Main thread only.

#include "ui/framework/LocalServerInfo.h"

class CastleBannerGate : public LocalServerInfo::BannerGate {
 public:
  bool trayExists() override;
  bool trayOnCastleOrAdventure() override;
  bool hidingScreenOpen() override;

  // Installs the gate in LocalServerInfo; at start-up.
  static void Install();
};
