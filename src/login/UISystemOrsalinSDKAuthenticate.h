#pragma once
// UISystemOrsalinSDKAuthenticate: the login screen of the OrsalinSDK pipeline. Each
// opening asks the publisher SDK to log in; its answer (through OrsalinSdkHandler)
// calls RequestLogin, which sends 5017 (channel type, user name, uid, login time,
// signature, device hash) through the login automation with the uid as account key.
// The server's intermediate reply 5017 may mark the role as new or move the account to
// another game server (popup, then logout). Component of the scene
// "OrsalinSDKAuthenticate". Main thread only.

#include "login/AuthenticateScreen.h"
#include "login/OrsalinSdkRecords.h"

class UISystemOrsalinSDKAuthenticate : public AuthenticateScreen {
 public:
  static constexpr const char* kSceneName = "OrsalinSDKAuthenticate";

  // Loads the scene "OrsalinSDKAuthenticate" additively.
  static void Show();

  void RequestLogin(const OrsalinSdk::LoginCallbackInfo& info);
  // Developer builds (the screen's test login button): the test user of the
  // configuration's debug settings ("debugOrsalinUsername", "debugOrsalinUid",
  // "debugOrsalinLoginTime", "debugOrsalinSign"); refused (logged) otherwise.
  void RequestLogin_Editor();
  void EnterGame();
  void HandleAccountAuthenticateOrsalinSDK(NetReader& reader);

  static void Register();

 protected:
  void Init() override;
  void PostInit() override;

 private:
  OrsalinSdk::LoginCallbackInfo mUserInfo;
};
