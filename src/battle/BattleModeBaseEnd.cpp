// The end of a battle: the proposed result sent to the server, its confirmation, and the
// base reward and drops the server reports meanwhile.

#include <algorithm>
#include <cstdint>
#include <vector>

#include "battle/BattleModeBase.h"
#include "battle/BattlePawnView.h"
#include "battle/BattlePersistentInfo.h"
#include "battle/BattleStatics.h"
#include "core/Hook.h"
#include "model/BattleStats.h"
#include "model/MerchHelperAccount.h"
#include "model/PawnBattleInfoAggregation.h"
#include "model/PawnView.h"
#include "model/ServerRequestBattle.h"
#include "model/WireRecord.h"
#include "net/NetReader.h"
#include "platform/Log.h"
#include "state/LocalPlayer.h"

namespace {

// A hero of team 1 as the battle-end request reads it: its hero id, and its statistics
// with alive read as 1 while the unit is being revived.
class EndReportPawn final : public ServerRequest::BattleEndPawn {
 public:
  explicit EndReportPawn(BattlePawnView& pawn) : mPawn(&pawn) {}
  int32_t heroId() const override { return mPawn->heroId(); }
  void WriteStatsToNetPacket(NetPacket& packet) const override {
    const DataStructure::BattleStats& stats = mPawn->battleStats();
    const bool alive = stats.mAlive > 0 || mPawn->reviving();
    DataStructure::WriteBattleStats(packet, stats, static_cast<int16_t>(alive ? 1 : 0));
  }

 private:
  BattlePawnView* mPawn;
};

// Calls f with the roster's view of each of the player's own heroes in the battle's
// team; a lent hero belongs to another player and a member not in the roster is skipped.
template <class F>
void ForEachOwnTeamHero(F&& f) {
  const BattlePersistentInfo::Team* team = BattlePersistentInfo::playerTeam();
  if (!team) return;
  for (const BattlePersistentInfo::Member& member : *team) {
    if (!member || member->mPawnInstance.mAidID != 0) continue;
    if (const auto hero = LocalPlayer::GetPawn(member->mPawnInstance.mID)) f(*hero);
  }
}

}  // namespace

HookFor<BattleModeBase::ResultScreen> BattleModeBase::mResultScreen{"BattleModeBase::mResultScreen"};

void BattleModeBase::End(BattleResult result) {
  mPendingResult = result;
  ChangeStateTo(BattleState::EndPending);
  SendEndTeam(
      [result](std::span<const ServerRequest::BattleEndPawn* const> team) { ServerRequest::BattleEnd(result, team); });
}

void BattleModeBase::SendEndTeam(const EndTeamSender& send) {
  std::vector<EndReportPawn> kept;
  for (const BattlePawnHandle& handle : BattleStatics::pawns()) {
    BattlePawnView* pawn = handle.Get();
    if (!pawn || pawn->battleInfo().mTeam != 1 || pawn->heroId() <= 0) continue;
    pawn->battleStats().mAlive = static_cast<int16_t>(pawn->alive() ? 1 : 0);
    kept.emplace_back(*pawn);
  }
  std::vector<const ServerRequest::BattleEndPawn*> team;
  team.reserve(kept.size());
  for (const EndReportPawn& pawn : kept) team.push_back(&pawn);
  send(team);
}

void BattleModeBase::HandleBattleEnd(NetReader& reader) {
  const auto result = static_cast<BattleResult>(reader.ReadI16());
  if (EndReplyExpected("BattleEnd", result)) ConfirmResult(result);
}

bool BattleModeBase::EndReplyExpected(const char* message, BattleResult result) const {
  if (mState == BattleState::EndPending) return true;
  Log::Warning("{0} reply {1} in state {2} ignored", message, static_cast<int>(result), static_cast<int>(mState));
  return false;
}

void BattleModeBase::ShowResultScreen(BattleResult result) {
  if (mResultScreen) mResultScreen(result);
  else
    Log::Warning("UISystemBattleResult is not available in this build; result {0} not shown", static_cast<int>(result));
}

void BattleModeBase::ConfirmResult(BattleResult result, float endDelay) {
  mBattleResult = result;
  mEndTimeWithDelay = mElapsedTimeUnscaled + endDelay;
  ShowResultScreen(result);
  BattlePersistentInfo::SetBattleResult(result);
  ChangeStateTo(BattleState::EndCountdown);
}

// Both messages are read whole before anything is kept: a list count the message cannot
// hold throws out of the reader (the message is refused) and changes nothing.
void BattleModeBase::HandleBattleReward(NetReader& reader) {
  CommonReward reward;
  WireRecord::Read(reader, reward);
  Log::Info("Battle Base Reward, AccExp {0}, PawnExp {1}, Money {2}", reward.mAccountExp, reward.mPawnExp,
            reward.mMoney0);
  const std::vector<MerchInfo> drops = WireRecord::ReadMerchList(reader, reader.ReadI16());
  mBaseReward = reward;
  mDrops.insert(mDrops.end(), drops.begin(), drops.end());
  if (reward.mPawnExp > 0) {
    const auto gain = static_cast<int32_t>(std::min<int64_t>(reward.mPawnExp, INT32_MAX));
    ForEachOwnTeamHero([gain](Wrapper::Pawn& hero) { hero.GainExp(gain); });
  }
}

void BattleModeBase::ClearTeamGrowth() {
  ForEachOwnTeamHero([](Wrapper::Pawn& hero) { hero.ClearExpRecord(); });
}

void BattleModeBase::HandleBattleDrop(NetReader& reader) {
  for (const MerchInfo& merch : WireRecord::ReadMerchList(reader, reader.ReadI16()))
    if (!MerchHelper::TryCombineMerch(mDrops, merch)) mDrops.push_back(merch);
}

std::optional<MerchInfo> BattleModeBase::GetDropByType(MerchType type) const {
  for (const MerchInfo& merch : mDrops)
    if (merch.mType == type) return merch;
  return std::nullopt;
}
