#pragma once
// NavigationTray: what the rest of the client asks of the bottom navigation tray. The
// tray screen (UISystemTray, in the Tray slot of UISystem) implements it, and keeps
// TrayButton as its own nested name (using TrayButton = NavigationTray::TrayButton), so
// that callers such as ActionHelper drive the tray without its header. Main thread only.

#include <cstdint>

class NavigationTray {
 public:
  enum class TrayButton : int32_t {
    Adventure = 0,
    Summon = 1,
    Castle = 2,
    Barracks = 3,
    Guild = 4,
    Count = 5,
    Nothing = 6
  };

  // The tray in the Tray slot when it implements this interface; null outside the
  // castle screens.
  static NavigationTray* Get();

  virtual TrayButton GetCurrentActive() const = 0;
  // Stores the current tab and refreshes the highlights.
  virtual void SetTab(TrayButton tab) = 0;
  // The Adventure tab: the mode selection once the screens above the hub agree to close.
  virtual void OnButtonAdventure() = 0;
  // Back to the castle hub unless the Castle tab is current with the hub on top.
  virtual void OnButtonCastle() = 0;
  // The Barracks tab: the barracks with its follow-up action (an ActionHelper action
  // type number) and that action's parameter, once the screens above the hub agree.
  virtual void OpenBarracks(int32_t id, int32_t id1) = 0;

 protected:
  NavigationTray() = default;
  NavigationTray(const NavigationTray&) = default;
  NavigationTray& operator=(const NavigationTray&) = default;
  ~NavigationTray() = default;
};
