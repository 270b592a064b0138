#pragma once
// LocalVip: the account's VIP standing as the server computes it (level and points)
// and the server's usage records of VIP privileges: how often a privilege was used,
// or a VIP reward claimed, in a period. What a level grants is read from
// VipLevelTable and VipPrivilegeTable; this cache answers whether a privilege can
// still be used now, from which level one is granted and whether a reward waits.
//
// State is process-wide and static. The component comes with the scenes: when its
// object wakes it clears the state and subscribes its handlers on the world
// connection. Logout clears nothing; the next VipLoad replaces everything. Main
// thread only.

#include <cstdint>
#include <vector>

#include "model/VipPrivilege.h"
#include "platform/Component.h"
#include "tables/VipPrivilegeType.h"

class NetReader;

class LocalVip : public Component {
 public:
  // The highest level a privilege's unlock level is looked for at.
  static constexpr int32_t kMaxVipLevel = 16;

  static int32_t Level() { return mLevel; }
  static int32_t Point() { return mPoint; }
  // The usage records, at most one per type and sub-key, in arrival order.
  static const std::vector<DataStructure::VipPrivilege>& privileges() { return mPrivileges; }

  // Stores a usage record: the record of the same type and sub-key takes the new
  // period and used count, else the record is appended. Null is ignored.
  static void AddPrivilege(const DataStructure::VipPrivilege* privilege);
  // The record of that type and sub-key; null when there is none.
  static const DataStructure::VipPrivilege* GetPrivilege(VipPrivilegeType type, int32_t subKey);
  // The used count of that record in that period; 0 when there is no record or it
  // belongs to another period.
  static int32_t GetPrivilegeParam(VipPrivilegeType type, int32_t period, int32_t subKey);
  // Whether the current level grants the privilege and, for one with an allowance,
  // the allowance of the period is not used up. The daily and level-up rewards ask
  // only whether the level's row holds such a reward.
  static bool IsPrivilegeUseable(VipPrivilegeType type, int32_t period, int32_t subKey);
  // The lowest level (0 to kMaxVipLevel) whose privilege of the type is worth at least
  // value; 0 when no level grants that much.
  static int32_t GetPrivilegeUnlockLevel(VipPrivilegeType type, int32_t value);

  // Today's daily reward has been claimed.
  static bool HasRewardDaily();
  // The level-up reward of that level has been claimed.
  static bool HasRewardUpgrade(int32_t level);
  // Today's daily reward, or a level-up reward of a level reached, waits to be claimed.
  static bool HasRewardToAccept();
  // A level below `level` and reached has an unclaimed level-up reward.
  static bool CheckRewardUpgradeBeforeLevel(int32_t level);
  // A level above `level` and reached has an unclaimed level-up reward.
  static bool CheckRewardUpgradeAfterLevel(int32_t level);

  // Level and points 0, no records.
  static void Clear();

  void HandleVipLoad(NetReader& reader);
  void HandleVipLevelUpdate(NetReader& reader);
  void HandleVipPrivilegeUpdate(NetReader& reader);

  static void Register();

 protected:
  void Awake() override;

 private:
  // Level-up reward of that level exists and is not yet claimed.
  static bool UpgradeRewardWaits(int32_t level);

  static inline int32_t mLevel = 0;
  static inline int32_t mPoint = 0;
  static inline std::vector<DataStructure::VipPrivilege> mPrivileges;
};
