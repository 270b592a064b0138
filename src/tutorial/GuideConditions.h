#pragma once
// GuideConditions: the account and hub state the guide processes test before they start
// or begin a sub-step.

#include <cstdint>

#include "hub/UISystemCastle.h"
#include "model/AccountInfo.h"
#include "state/LocalPlayer.h"
#include "ui/framework/UISystem.h"

namespace GuideConditions {

// The campaign chapter the account has reached; 0 before the account record arrives.
inline int32_t CurrentChapter() {
  const DataStructure::AccountInfo* account = LocalPlayer::accountInfo();
  return account ? account->mCurrentChapter : 0;
}

// The castle hub is open and has finished loading.
inline bool CastleLoaded() {
  const UISystemCastle* castle = UISystem::Get<UISystemCastle>();
  return castle && castle->loadFinish();
}

}  // namespace GuideConditions
