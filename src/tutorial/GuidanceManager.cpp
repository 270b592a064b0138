/*
 * Judges the opening guides finished from the saved counters: step 1 with sub-step 24 passes, 23
 * does not.
 */
#include "tutorial/GuidanceManager.h"

#include "model/AccountInfo.h"
#include "state/LocalPlayer.h"

bool GuidanceManager::FirstGuidesFinished() {
  const DataStructure::AccountInfo* account = LocalPlayer::accountInfo();
  if (!account) return false;
  return account->mGuideStep > 1 || (account->mGuideStep == 1 && account->mSubGuideStep > 23);
}
