/*
 * Register hands the load hook a function that runs Setup on the live manager, and Setup turns the
 * configuration and the login pipeline into glue objects. Awake must therefore have set Instance
 * before the hook runs; otherwise an error is logged and no glue is created.
 */
#include "login/SDKManager.h"

#include "core/ConfigManager.h"
#include "core/Defines.h"
#include "core/RunOnLoad.h"
#include "platform/ComponentRegistry.h"
#include "platform/GameObject.h"
#include "platform/Log.h"

Ref<SDKManager> SDKManager::Instance;

void SDKManager::Register() {
  ComponentRegistry::Register<SDKManager>("SDKManager");
  // Instance is looked up when the hook runs, not at registration, when no manager need exist yet.
  RunOnLoad::SetSdkSetup([] {
    if (SDKManager* manager = Instance.Get()) manager->Setup();
    else Log::Error("SDK set-up: no SDK manager in the first scene");
  });
}

void SDKManager::Awake() { Instance = this; }

void SDKManager::OnDestroy() { Instance = nullptr; }

void SDKManager::Setup() {
  const InitConfig& config = ConfigManager::Common();
  Defines::EnableAppsFlyer = config.EnableAppsFlyer();
  Defines::EnableUmeng = config.EnableUmeng();

  if (Defines::EnableAppsFlyer) CreateGlue("AppsFlyer", "AppsFlyerSDKIntegration");
  if (Defines::AuthPipeline == AuthenticationPipline::Quicksdk) CreateGlue("QuickSDK", "QuickSDKHandler");
  if (Defines::AuthPipeline == AuthenticationPipline::OrsalinSDK) {
    if (GameObject* child = gameObject().Find("OrsalinSDK")) {
      if (!ComponentRegistry::Find("OrsalinSdkHandler"))
        Log::Warning("SDK glue OrsalinSdkHandler is not available in this build");
      // Activated even after the warning above; unlike the other glue, this object already exists
      // as a child.
      child->SetActive(true);
    } else {
      Log::Error("SDK set-up: the child \"OrsalinSDK\" is missing");
    }
  }
  if (Defines::EnableUmeng) CreateGlue("UmengSDK", "UmengGameAnalytics");
}

// The glue types register themselves by name; a build without one logs that it is
// missing and creates nothing.
void SDKManager::CreateGlue(const char* objectName, const char* componentType) {
  // Tested before the object is created, so a missing type leaves no empty object behind.
  if (!ComponentRegistry::Find(componentType)) {
    Log::Warning("SDK glue {0} is not available in this build; {1} not created", componentType, objectName);
    return;
  }
  GameObject* glue = GameObject::Create(objectName, &gameObject());
  (void)ComponentRegistry::Add(*glue, componentType);
}
