/*
 * Carries a series of up to three rounds across separate battles by keeping results and teams in
 * static tables. A fought round enters through Init and is recorded by End, while a round with an
 * empty team goes through ProcessEmptyTeamEnd without a mode object. Both write the slot given by
 * RoundIndex, then either go on to the next round or call SendSeries, which reports from the same
 * tables. OnBattleEnd later shows those tables, so they must stay untouched until the answer has
 * been handled.
 */
#include "battle/modes/BattleModeXarena.h"

#include <algorithm>
#include <memory>
#include <span>

#include "battle/BattlePawnView.h"
#include "battle/BattlePersistentInfo.h"
#include "battle/BattleStatics.h"
#include "model/PawnBattleInfoAggregation.h"
#include "model/PawnView.h"
#include "model/ServerRequestBattle.h"
#include "net/ServerReplication.h"
#include "platform/Log.h"

std::array<BattleResult, BattleModeXarena::kRounds> BattleModeXarena::mResult = {
    BattleResult::Undecided, BattleResult::Undecided, BattleResult::Undecided};
BattleModeXarena::RoundTeams BattleModeXarena::mTeams;
int32_t BattleModeXarena::mBattleRound = 0;
Ref<BattleModeXarena> BattleModeXarena::mInstance;

namespace {

using DataStructure::MultiTeamBattlePawnData;

// With wins false this counts everything that is not a Victory, Undecided included. The span must
// therefore stop at the last decided round: Victory, Defeat, Undecided gives 2 over all three
// entries but 1 over the first two.
int32_t CountResults(std::span<const BattleResult> results, bool wins) {
  return static_cast<int32_t>(std::count_if(results.begin(), results.end(),
                                            [wins](BattleResult r) { return (r == BattleResult::Victory) == wins; }));
}

// One entry per member of the team record with a hero kind: its hero id, the side and
// the slot, a new view of its hero instance and fresh statistics of a living hero.
void RecordUnfoughtTeam(const BattlePersistentInfo::Team* team, int32_t side,
                        std::vector<MultiTeamBattlePawnData>& list) {
  if (!team) return;
  for (std::size_t slot = 0; slot < team->size(); ++slot) {
    const BattlePersistentInfo::Member& member = (*team)[slot];
    // Skipped members do not shift the others: the recorded slot is the position in the team
    // record, so gaps stay visible.
    if (!member || member->mPawnInstance.mKind <= 0) continue;
    MultiTeamBattlePawnData& entry = list.emplace_back();
    entry.mBattleInfo = {member->mPawnInstance.mID, side, static_cast<int32_t>(slot)};
    // The aliasing shared_ptr points at the instance inside the member but shares ownership of the
    // whole member, which keeps the record alive as long as the view holds it.
    entry.mPawn =
        std::make_shared<Wrapper::Pawn>(std::shared_ptr<DataStructure::PawnInstance>(member, &member->mPawnInstance));
    entry.mState->mAlive = 1;
  }
}

}  // namespace

void BattleModeXarena::Awake() {
  BattleModeChapterIntro::Awake();
  mInstance = this;
}

void BattleModeXarena::OnDestroy() {
  // The next round's mode may have registered itself before this one is destroyed; the test keeps
  // the newer instance from being erased.
  if (mInstance.Get() == this) mInstance = nullptr;
  BattleModeChapterIntro::OnDestroy();
}

void BattleModeXarena::ClearStaticData() {
  mResult.fill(BattleResult::Undecided);
  // Clearing empties a list but leaves its optional engaged, so a cleared round and one never
  // recorded differ in has_value. SendSeries turns both into an empty list.
  for (auto& team : mTeams)
    if (team) team->clear();
  mBattleRound = 0;
}

std::size_t BattleModeXarena::RoundIndex() {
  const int32_t round = BattlePersistentInfo::Round();
  if (round >= 0 && round < kRounds) return static_cast<std::size_t>(round);
  Log::Error("BattleModeXarena: round {0} is outside the series, recorded as the last", round);
  return round < 0 ? 0 : kRounds - 1;
}

std::vector<MultiTeamBattlePawnData>& BattleModeXarena::FreshTeam(std::size_t round) {
  auto& team = mTeams[round];
  if (team) team->clear();
  else team.emplace();
  return *team;
}

void BattleModeXarena::Init() {
  // Only the first round wipes the tables; later rounds need the results recorded before them. The
  // counter is raised after the wipe, so round 0 leaves it at 1.
  if (BattlePersistentInfo::Round() == 0) ClearStaticData();
  ++mBattleRound;
  // A configuration without the mode's duration fights without a limit rather than
  // ending every round by time-out at its kick-off.
  const int32_t duration = ServerReplication::xarenaModule().mBattleDuration;
  mHasTimeLimit = duration >= 1;
  mTimeLimit = mHasTimeLimit ? static_cast<float>(duration) : 0.0f;
  Log::Info("BattleModeXarena: round {0} of the series begins", BattlePersistentInfo::Round() + 1);
}

// mEndAll must be set before End runs, since End reads it to decide how many rounds the defeat
// covers.
void BattleModeXarena::Abort() {
  mEndAll = true;
  End(BattleResult::Defeat);
}

// Records the round, then decides whether the series goes on. The state changes first, and the
// pawns are read while their handles still resolve; a handle whose pawn is gone is left out of the
// record.
void BattleModeXarena::End(BattleResult result) {
  ChangeStateTo(BattleState::EndPending);
  const std::size_t round = RoundIndex();
  std::vector<MultiTeamBattlePawnData>& team = FreshTeam(round);
  for (const BattlePawnHandle& handle : BattleStatics::pawns()) {
    BattlePawnView* pawn = handle.Get();
    if (!pawn) continue;
    MultiTeamBattlePawnData& entry = team.emplace_back();
    entry.mBattleInfo = pawn->battleInfo();
    entry.mPawn = pawn->heroView();
    entry.mState = pawn->sharedBattleStats();
    // The statistics object is shared with the pawn, so the alive flag is written into the pawn's
    // own statistics as well as the record.
    if (entry.mState) entry.mState->mAlive = static_cast<int16_t>(pawn->alive() ? 1 : 0);
  }
  // Giving up loses every round still to come.
  const std::size_t last = mEndAll ? kRounds - 1 : round;
  // Giving up in round 1 writes Defeat to rounds 1 and 2, while round 0 keeps its result.
  for (std::size_t i = round; i <= last; ++i) mResult[i] = result;
  const std::span<const BattleResult> decided(mResult.data(), last + 1);
  const int32_t wins = CountResults(decided, true);
  const int32_t others = CountResults(decided, false);
  // The series stays open while neither count has reached two and a round remains. Victory then
  // Defeat gives 1 and 1 with last at 1, so round 2 follows; Victory twice gives 2 wins and is
  // sent. Giving up in round 0 sets last to 2 and is sent at once.
  if (others < 2 && wins < 2 && last <= 1) {
    if (!mGoonNextRound) mGoonNextRound = [] { BattleModeHooks::XarenaGoonBattle(); };
    BattleModeHooks::TerseResultScreen(result, mGoonNextRound);
    return;
  }
  SendSeries();
}

void BattleModeXarena::ProcessEmptyTeamEnd(BattleResult result, const std::function<void()>& onGoonNextRound) {
  // Init does not run for a round without a battle, so the round is counted here.
  ++mBattleRound;
  const std::size_t round = RoundIndex();
  mResult[round] = result;
  std::vector<MultiTeamBattlePawnData>& team = FreshTeam(round);
  // The sides are tested separately, so when only one team is empty the other still appears in the
  // record.
  if (!BattlePersistentInfo::IsPlayerTeamEmpty()) RecordUnfoughtTeam(BattlePersistentInfo::playerTeam(), 1, team);
  if (!BattlePersistentInfo::IsEnemyTeamEmpty()) RecordUnfoughtTeam(BattlePersistentInfo::enemyTeam(), 2, team);
  // Rounds that were not fought count only their wins.
  const int32_t wins = CountResults(std::span<const BattleResult>(mResult.data(), round + 1), true);
  // Two unfought defeats in rounds 0 and 1 leave wins at 0 and round at 1, so the series
  // continues; round 2 is sent whatever the count.
  if (wins > 1 || round >= 2) {
    SendSeries();
    return;
  }
  if (onGoonNextRound) onGoonNextRound();
}

void BattleModeXarena::SendSeries() {
  // The lists hold pointers into mTeams, which stay valid only while those vectors are unchanged.
  // There is one list per round, so a round without a record is sent as an empty list.
  std::array<std::vector<const MultiTeamBattlePawnData*>, kRounds> rounds;
  for (std::size_t i = 0; i < kRounds; ++i)
    if (mTeams[i])
      for (const MultiTeamBattlePawnData& entry : *mTeams[i]) rounds[i].push_back(&entry);
  ServerRequest::RequestXarenaBattleEnd(mBattleRound, mResult, rounds);
}

void BattleModeXarena::OnBattleEnd() {
  // A series whose last round was not fought may have no running mode; the result is then shown
  // without a battle state to change.
  if (BattleModeXarena* running = Instance()) {
    running->ChangeStateTo(BattleState::EndCountdown);
    BattleModeHooks::MultiTeamResultScreen(mResult, mTeams);
    return;
  }
  BattleModeHooks::XarenaShowEmptyBattleEnd(mResult, mTeams);
}
