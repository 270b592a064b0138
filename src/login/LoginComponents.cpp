#include "login/LoginComponents.h"

#include "login/AnysdkManager.h"
#include "login/AppsFlyerSDKIntegration.h"
#include "login/EntranceLabel.h"
#include "login/FlurryAnalytics.h"
#include "login/LocalAntiAddiction.h"
#include "login/OrsalinSdkHandler.h"
#include "login/QuickSDKHandler.h"
#include "login/SDKManager.h"
#include "login/Storefront.h"
#include "login/UISystemAnysdkAuthenticate.h"
#include "login/UISystemCharacterCreate.h"
#include "login/UISystemDebugAuthenticate.h"
#include "login/UISystemDefaultAuthenticate.h"
#include "login/UISystemEmailVerification.h"
#include "login/UISystemLoginAutomation.h"
#include "login/UISystemLoginBase.h"
#include "login/UISystemOrsalinSDKAuthenticate.h"
#include "login/UISystemQuicksdkAuthenticate.h"
#include "login/UISystemRealNameRegistration.h"
#include "login/UISystemSMSAuthenticate.h"
#include "login/UISystemSwitchServers.h"
#include "login/UmengGameAnalytics.h"

void RegisterLoginComponents() {
  SDKManager::Register();
  EntranceLabel::Register();
  LocalAntiAddiction::Register();
  UISystemLoginBase::Register();
  UISystemLoginAutomation::Register();
  UISystemDefaultAuthenticate::Register();
  UISystemEmailVerification::Register();
  UISystemSwitchServers::Register();
  UISystemCharacterCreate::Register();
  UISystemRealNameRegistration::Register();
  QuickSDKHandler::Register();
  OrsalinSdk::OrsalinSdkHandler::Register();
  UmengGameAnalytics::Register();
  AppsFlyerSDKIntegration::Register();
  UISystemQuicksdkAuthenticate::Register();
  UISystemOrsalinSDKAuthenticate::Register();
  UISystemSMSAuthenticate::Register();
  UISystemAnysdkAuthenticate::Register();
  Storefront::Register();
  FlurryAnalytics::Register();
  AnysdkManager::Register();
#ifdef GAME_DEVELOPER_BUILD
  UISystemDebugAuthenticate::Register();
#endif
}
