#pragma once
// UISystemSMSAuthenticate: the login screen of the SMS pipeline. The login server's
// protocol gives this client no way to have a code sent by text message, so it has no
// SMS login (and no code to enter). Rather than leave the player on the login scene
// with nothing to do, the screen says that this way of signing in is not available in
// this version and offers to quit. Component of the scene "SMSAuthenticate". Main
// thread only.

#include "login/AuthenticateScreen.h"

class UISystemSMSAuthenticate : public AuthenticateScreen {
 public:
  static constexpr const char* kSceneName = "SMSAuthenticate";

  // Loads the scene "SMSAuthenticate" additively.
  static void Show();

  static void Register();

 protected:
  void Init() override;
};
