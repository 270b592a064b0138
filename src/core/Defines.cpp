/*
 * Copies the build constants over the switches; a new switch needs its own line here.
 */
#include "core/Defines.h"

void Defines::ResetSwitches() {
  AuthPipeline = kBuildAuthPipeline;
  EnableAppsFlyer = kBuildEnableAppsFlyer;
  EnableUmeng = kBuildEnableUmeng;
  BuildForCompany = kBuildForCompany;
  SkipVersionCheck = kBuildSkipVersionCheck;
}
