#pragma once
// UISystemQuicksdkAuthenticate: the login screen of the Quicksdk pipeline. It shows a
// waiting line while the channel login aggregator signs the player in; a user the
// aggregator glue already holds logs in at once, otherwise the aggregator is asked to
// log in and its answer (through QuickSDKHandler) calls RequestLogin. RequestLogin
// sends 3001 (10000 + channel type, user id, token, device hash) through the login
// automation with the account key "{user id}_{10000 + channel type}". The server's
// intermediate reply 3001 may mark the role as new or move the account to another
// game server (popup, then logout). Component of the scene "QuicksdkAuthenticate".
// Main thread only.

#include "login/AuthenticateScreen.h"
#include "platform/AggregatorSdk.h"

class UISystemQuicksdkAuthenticate : public AuthenticateScreen {
 public:
  static constexpr const char* kSceneName = "QuicksdkAuthenticate";

  // Loads the scene "QuicksdkAuthenticate" additively.
  static void Show();

  void RequestLogin(const AggregatorSdk::User& user);
  // Developer builds (the screen's test login button): the same with the test user of
  // the configuration's debug settings ("debugQuicksdkUid", "debugQuicksdkToken");
  // refused (logged) otherwise.
  void RequestLogin_Editor();
  void HandleAccountAuthenticateQuicksdk(NetReader& reader);

  static void Register();

 protected:
  void Init() override;
  void PostInit() override;
};
