#pragma once
// AppsFlyerSDKIntegration: reports to the attribution SDK, on the object "AppsFlyer"
// that the SDK manager creates when the attribution switch is on. At login it sets the
// customer user id (the player id) and initialises the SDK with the developer key and
// the application id of the configuration ("appsFlyerDevKey", "appsFlyerAppId"; never
// in the source, never logged); it sends "af_level_achieved" on level-up and
// "af_complete_registration" for a new role. Nothing is sent while the switch is off.
// Main thread only.

#include <string>

#include "platform/Component.h"

class AppsFlyerSDKIntegration : public Component {
 public:
  static constexpr const char* kDevKeySetting = "appsFlyerDevKey";
  static constexpr const char* kAppIdSetting = "appsFlyerAppId";

  // Not read by the reports; kept for the build's settings.
  std::string AppsFlyerDevKey;
  std::string AppleID;
  std::string AndroidPackageName;

  void OnLogin();
  void OnRoleLevelUp(int level);
  void OnUpdateRoleInfo(bool created);

  static void Register();

 protected:
  void Start() override;
};
