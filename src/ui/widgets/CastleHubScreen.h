#pragma once
// CastleHubScreen: the castle hub screen as the hub's chrome (tray, dashboard, resource
// panel) sees it. The hub screen lives in a library above this one and implements this
// interface, so the chrome finds it among the open screens and brings it back into
// view without naming its class.

class UISystem;

class CastleHubScreen {
 public:
  // The topmost open screen implementing this interface; null when no hub is open.
  static UISystem* Top();

  // Brings the hub back into view when another exclusive screen had covered it;
  // nothing otherwise.
  virtual void Show() = 0;

 protected:
  ~CastleHubScreen() = default;
};
