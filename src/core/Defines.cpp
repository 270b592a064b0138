#include "core/Defines.h"

void Defines::ResetSwitches() {
  AuthPipeline = BuildAuthPipeline;
  EnableAppsFlyer = BuildEnableAppsFlyer;
  EnableUmeng = BuildEnableUmeng;
  BuildForCompany = BuildBuildForCompany;
  SkipVersionCheck = BuildSkipVersionCheck;
}
