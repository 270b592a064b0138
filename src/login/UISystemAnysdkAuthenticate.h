#pragma once
// UISystemAnysdkAuthenticate: the login screen of the Anysdk pipeline. The login
// server's protocol has no request for that channel SDK's logins, so this client has
// no Anysdk login. Rather than leave the player on the login scene with nothing to do,
// the screen says that this way of signing in is not available in this version and
// offers to quit. Component of the scene "AnysdkAuthenticate". Main thread only.

#include "login/AuthenticateScreen.h"

class UISystemAnysdkAuthenticate : public AuthenticateScreen {
 public:
  static constexpr const char* kSceneName = "AnysdkAuthenticate";

  // Loads the scene "AnysdkAuthenticate" additively.
  static void Show();

  static void Register();

 protected:
  void Init() override;
};
