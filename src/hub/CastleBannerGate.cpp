/*
 * Answers the banner's questions from the live state of the interface at each call and stores
 * nothing, so tab changes and screens that open or close count at once.
 */
#include "hub/CastleBannerGate.h"

#include <memory>
#include <string_view>

#include "ui/framework/RegisteredScreen.h"
#include "ui/widgets/UISystemTray.h"

bool CastleBannerGate::trayExists() { return UISystemTray::Instance() != nullptr; }

bool CastleBannerGate::trayOnCastleOrAdventure() {
  // Reads the active tab without asking whether a tray exists; that is the separate question of
  // trayExists.
  const UISystemTray::TrayButton tab = UISystemTray::currentActive();
  return tab == UISystemTray::TrayButton::Castle || tab == UISystemTray::TrayButton::Adventure;
}

bool CastleBannerGate::hidingScreenOpen() {
  static constexpr std::string_view kHiding[] = {"UISystemVIP",   "UISystemInventory",    "UISystemTarotCard",
                                                 "UISystemArena", "UISystemMazeEntrance", "UISystemTempleOfAscension",
                                                 "UISystemGuild"};
  // The search ends at the first open screen.
  for (std::string_view type : kHiding)
    if (RegisteredScreen::FindOpen(type)) return true;
  return false;
}

void CastleBannerGate::Install() { LocalServerInfo::SetBannerGate(std::make_shared<CastleBannerGate>()); }
