/*
 * Holds the VIP level, points and usage records the server sends, and weighs them against the
 * level tables to tell what can still be used or claimed. A load replaces everything, while later
 * messages change the standing or a single record. Incoming records pass through AddPrivilege,
 * which keeps one per type and sub-key. For the two reward types such a record serves as the claim
 * mark: a count above 0 means claimed.
 */
#include "state/LocalVip.h"

#include "model/WireRecord.h"
#include "net/NetReader.h"
#include "net/ServerProxyManager.h"
#include "net/ServerReplication.h"
#include "net/TcpServerProxy.h"
#include "platform/ComponentRegistry.h"
#include "tables/VipLevelTable.h"
#include "tables/VipPrivilegeTable.h"

void LocalVip::AddPrivilege(const DataStructure::VipPrivilege* privilege) {
  if (!privilege) return;
  // mParam0 is the sub-key and mParam1 the used count. The count is a total that replaces the held
  // one: 2 held and 3 received gives 3, not 5.
  for (DataStructure::VipPrivilege& held : mPrivileges) {
    if (held.mType == privilege->mType && held.mParam0 == privilege->mParam0) {
      held.mParam1 = privilege->mParam1;
      held.mPeriod = privilege->mPeriod;
      return;
    }
  }
  mPrivileges.push_back(*privilege);
}

const DataStructure::VipPrivilege* LocalVip::GetPrivilege(VipPrivilegeType type, int32_t subKey) {
  for (const DataStructure::VipPrivilege& held : mPrivileges) {
    // The pointer leads into the vector, so an append or Clear can leave it dangling. Use it at
    // once and do not keep it across messages.
    if (held.mType == type && held.mParam0 == subKey) return &held;
  }
  return nullptr;
}

int32_t LocalVip::GetPrivilegeParam(VipPrivilegeType type, int32_t period, int32_t subKey) {
  const DataStructure::VipPrivilege* held = GetPrivilege(type, subKey);
  // The period must match exactly, unlike in IsPrivilegeUseable, where a record of a later period
  // counts too.
  return held && held->mPeriod == period ? held->mParam1 : 0;
}

bool LocalVip::IsPrivilegeUseable(VipPrivilegeType type, int32_t period, int32_t subKey) {
  // Rewards are answered from the level's row, and a claimed one still yields true; HasRewardDaily
  // and HasRewardUpgrade tell whether it was claimed.
  if (type == VipPrivilegeType::DailyReward || type == VipPrivilegeType::LevelUpgradeReward) {
    const auto row = VipLevelTable::Get(mLevel);
    if (!row) return false;
    return (type == VipPrivilegeType::DailyReward ? row->mDailyRewardNum : row->mUpgradeRewardNum) > 0;
  }

  const auto granted = VipPrivilegeTable::GetPrivilege(mLevel, type);
  if (!granted || granted->mData1 <= 0) return false;

  switch (type) {
    case VipPrivilegeType::ArenaStoreRfreshCooldownPeriod:
    case VipPrivilegeType::ExpeditionQuickAcceptReward:
    case VipPrivilegeType::SummerStore:
    case VipPrivilegeType::BattleSpeedX3:
      return true;  // the level grants these; nothing is used up
    default:
      break;
  }

  // A record of an earlier period no longer counts against the allowance.
  for (const DataStructure::VipPrivilege& held : mPrivileges) {
    // With an allowance of 3 and period 20 asked, a record of period 20 blocks at count 3 but not
    // at 2, and one of period 19 does not block at all.
    if (held.mType == type && held.mParam0 == subKey && held.mPeriod >= period && held.mParam1 >= granted->mData1) {
      return false;
    }
  }
  return true;
}

int32_t LocalVip::GetPrivilegeUnlockLevel(VipPrivilegeType type, int32_t value) {
  // Scanning upward makes the first hit the lowest level. A result of 0 can mean granted from
  // level 0 or not granted at all.
  for (int32_t level = 0; level <= kMaxVipLevel; ++level) {
    const auto granted = VipPrivilegeTable::GetPrivilege(level, type);
    if (granted && granted->mData1 >= value) return level;
  }
  return 0;
}

bool LocalVip::HasRewardDaily() {
  // The day of service is the period, so yesterday's claim stops counting once the day changes.
  return GetPrivilegeParam(VipPrivilegeType::DailyReward, ServerReplication::dayOfService(), 0) > 0;
}

bool LocalVip::HasRewardUpgrade(int32_t level) {
  // Here the level is the sub-key and the period is fixed at 0, so a claim does not lapse with the
  // day.
  return GetPrivilegeParam(VipPrivilegeType::LevelUpgradeReward, 0, level) > 0;
}

bool LocalVip::UpgradeRewardWaits(int32_t level) {
  const auto row = VipLevelTable::Get(level);
  return row && row->mUpgradeRewardNum > 0 && GetPrivilegeParam(VipPrivilegeType::LevelUpgradeReward, 0, level) < 1;
}

bool LocalVip::HasRewardToAccept() {
  const auto current = VipLevelTable::Get(mLevel);
  if (current && current->mDailyRewardNum > 0 && !HasRewardDaily()) return true;
  // Walks the table's rows rather than every number up to the level, which comes from
  // the server and need not be small.
  for (const auto& [level, row] : VipLevelTable::GetAll()) {
    if (level >= 0 && level <= mLevel && UpgradeRewardWaits(level)) return true;
  }
  return false;
}

bool LocalVip::CheckRewardUpgradeBeforeLevel(int32_t level) {
  for (const auto& [key, row] : VipLevelTable::GetAll()) {
    // Both bounds apply: at VIP 5, asking before level 8 covers rows up to 5, and asking before
    // level 3 covers rows below 3.
    if (row->mLevel < level && row->mLevel <= mLevel && UpgradeRewardWaits(row->mLevel)) return true;
  }
  return false;
}

bool LocalVip::CheckRewardUpgradeAfterLevel(int32_t level) {
  for (const auto& [key, row] : VipLevelTable::GetAll()) {
    // At VIP 5, asking after level 3 covers rows 4 and 5; asking after 5 or higher finds nothing.
    if (row->mLevel > level && row->mLevel <= mLevel && UpgradeRewardWaits(row->mLevel)) return true;
  }
  return false;
}

void LocalVip::Clear() {
  mLevel = 0;
  mPoint = 0;
  mPrivileges.clear();
}

// The whole body is read before anything changes, so a short message leaves the
// previous state in place (and closes the connection, as every failed read does).
void LocalVip::HandleVipLoad(NetReader& reader) {
  const int32_t level = reader.ReadI32();
  const int32_t point = reader.ReadI32();
  const std::vector<DataStructure::VipPrivilege> records = WireRecord::ReadI16List<DataStructure::VipPrivilege>(reader);

  Clear();
  mLevel = level;
  mPoint = point;
  // Going through AddPrivilege merges records that share a type and sub-key, the last one winning.
  for (const DataStructure::VipPrivilege& record : records) AddPrivilege(&record);
}

void LocalVip::HandleVipLevelUpdate(NetReader& reader) {
  const int32_t level = reader.ReadI32();
  const int32_t point = reader.ReadI32();
  // Usage records stay untouched, so counts and claims survive a level change.
  mLevel = level;
  mPoint = point;
}

void LocalVip::HandleVipPrivilegeUpdate(NetReader& reader) {
  DataStructure::VipPrivilege record;
  record.Read(reader);
  AddPrivilege(&record);
}

void LocalVip::Awake() {
  Clear();
  TcpServerProxy& world = ServerProxyManager::worldServerProxy();
  world.Subscribe(PlayerMessage::VipLoad, this, &LocalVip::HandleVipLoad);
  world.Subscribe(PlayerMessage::VipLevelUpdate, this, &LocalVip::HandleVipLevelUpdate);
  world.Subscribe(PlayerMessage::VipPrivilegeUpdate, this, &LocalVip::HandleVipPrivilegeUpdate);
}

void LocalVip::Register() { ComponentRegistry::Register<LocalVip>("LocalVip"); }
