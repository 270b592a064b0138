/*
 * Passes login, level-up and role creation on to the attribution SDK. Start subscribes the three
 * handlers, and OnLogin configures and starts the SDK. Defines::EnableAppsFlyer gates the start
 * and both events.
 */
#include "login/AppsFlyerSDKIntegration.h"

#include <map>

#include "core/ConfigManager.h"
#include "core/Defines.h"
#include "core/EventEnum.h"
#include "core/Events.h"
#include "platform/AttributionSdk.h"
#include "platform/ComponentRegistry.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "state/LocalPlayer.h"

void AppsFlyerSDKIntegration::Register() {
  ComponentRegistry::Register<AppsFlyerSDKIntegration>("AppsFlyerSDKIntegration");
}

void AppsFlyerSDKIntegration::Start() {
  Events::Subscribe(EventEnum::Login, this, &AppsFlyerSDKIntegration::OnLogin);
  Events::Subscribe(EventEnum::RoleLevelUp, this, &AppsFlyerSDKIntegration::OnRoleLevelUp);
  Events::Subscribe(EventEnum::UpdateRoleInfo, this, &AppsFlyerSDKIntegration::OnUpdateRoleInfo);
}

void AppsFlyerSDKIntegration::OnLogin() {
  // Set ahead of the switch, so the SDK gets the player's id even when the rest is disabled.
  AttributionSdk::SetCustomerUserId(std::to_string(LocalPlayer::guid()));
  if (!Defines::EnableAppsFlyer) return;
  const std::string key = ConfigManager::Common().GetValue(kDevKeySetting);
  const std::string appId = ConfigManager::Common().GetValue(kAppIdSetting);
  // Only a warning: the empty values are still handed over and Init still runs.
  if (key.empty() || appId.empty()) Log::Warning("no attribution key or application id in the configuration");
  AttributionSdk::SetDevKey(key);
  AttributionSdk::SetAppId(appId);
  // Comes after the user id, key and application id, so they are in place when the SDK starts.
  AttributionSdk::Init(appId, gameObject().name());
  Log::Info("AppsFlyer:Init, {0}", appId);
}

void AppsFlyerSDKIntegration::OnRoleLevelUp(int level) {
  if (!Defines::EnableAppsFlyer) return;
  AttributionSdk::SendEvent("af_level_achieved", {{"af_level", std::to_string(level)}});
}

void AppsFlyerSDKIntegration::OnUpdateRoleInfo(bool created) {
  // Role updates also arrive for existing roles; only a newly created one counts as a
  // registration.
  if (!created || !Defines::EnableAppsFlyer) return;
  AttributionSdk::SendEvent("af_complete_registration",
                            {{"af_registration_method", AuthenticationPiplineName(Defines::AuthPipeline)}});
}
