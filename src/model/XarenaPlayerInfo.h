#pragma once
// XarenaPlayerInfo: the player's Xarena state.

#include <array>
#include <cstddef>
#include <cstdint>

class NetReader;

namespace DataStructure {

class XarenaPlayerInfo {
 public:
  // Bytes on the wire.
  static constexpr std::size_t kWireSize = 74;

  void Read(NetReader& reader);

  // Rank, honour, undrawn honour, the challenge and ticket counters with their days, and
  // the season become 0; the unlock flag, the last draw time, the last rewarded season and
  // the team arrays stay.
  void Clear();

  int16_t mUnlockFeature = 0;  // mode unlocked for the player
  int32_t mRank = 0;
  int32_t mHonor = 0;
  int32_t mUndrawHonor = 0;  // honour not yet drawn
  int64_t mLastDrawTime = 0;
  int16_t mChallengeTimes = 0;  // challenges used on mLastChallengeDay
  int32_t mLastChallengeDay = 0;
  int16_t mTicketPurchaseTimes = 0;  // tickets bought on mLastTicketPurchaseDay
  int32_t mLastTicketPurchaseDay = 0;
  int16_t mLastGetRewardSeason = 0;  // last season whose reward was taken
  int16_t mSeason = 0;
  std::array<int32_t, 3> mAttTeamIndex{};    // team numbers of the attack slots
  std::array<int32_t, 3> mDefTeamIndex{};    // team numbers of the defence slots
  std::array<int32_t, 3> mDefBattlePower{};  // power rating of each defence team
};

}  // namespace DataStructure
