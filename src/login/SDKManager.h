#pragma once
// Decides once per process which glue to the phone's native SDKs is live, from the
// start-up configuration and the chosen login pipeline, and creates it under its own
// persistent object. The glue then talks to the game only through the event bus and
// the login screens.

#include "platform/Component.h"
#include "platform/Ref.h"

class SDKManager : public Component {
 public:
  static Ref<SDKManager> Instance;

  // Copies the SDK switches into Defines, then creates the attribution glue
  // ("AppsFlyer"), the aggregator glue ("QuickSDK"), activates the publisher glue
  // child ("OrsalinSDK") and creates the analytics glue ("UmengSDK"), each only when
  // its switch or pipeline calls for it.
  void Setup();

  // Registers the component and hands Setup to the load hook.
  static void Register();

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  void CreateGlue(const char* objectName, const char* componentType);
};
