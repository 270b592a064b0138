#pragma once
// Test-only write access to the account cache's records whose handlers are not built
// yet: tests set the account record's fields and fill such records through here, and
// everything else goes through the cache's handlers and operations.

#include "model/AccountInfo.h"
#include "state/LocalPlayer.h"

class LocalPlayerTestAccess {
 public:
  static DataStructure::AccountInfo& account() { return *LocalPlayer::mAccountInfo; }
  static auto& shards() { return LocalPlayer::mShards; }
  static auto& festivalEvent() { return LocalPlayer::mFestivalEvent; }
  static auto& festivalRecord() { return LocalPlayer::mFestivalRecord; }
  static auto& aidList() { return LocalPlayer::mAidList; }
  static auto& firstRechargeKindStatus() { return LocalPlayer::mFirstRechargeKindStatus; }
  static auto& rangingHistory() { return LocalPlayer::mRangingHistory; }
  static auto& guildChapterRecords() { return LocalPlayer::mGuildChapterRecords; }
  static auto& monthFunds() { return LocalPlayer::mMonthFunds; }
  static auto& popupBundles() { return LocalPlayer::mPopupBundles; }
  static auto& monthCardTasks() { return LocalPlayer::mMonthCardTaskData; }
  static auto& monthCards() { return LocalPlayer::mMonthCard; }
  // The active team as held, without the switch to team 0 that activeTeam() makes.
  static const LocalPlayer::TeamPtr& heldActiveTeam() { return LocalPlayer::mActiveTeam; }
  // The bounty task list as its message handler reads it.
  static void HandleBountyTaskUpdate(LocalPlayer& player, NetReader& reader) { player.HandleBountyTaskUpdate(reader); }
};
