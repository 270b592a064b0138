// BattlePawn: the per-frame step: team lists, the fixed turn, ability updates, stuck
// detection and the agent's speeds.

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstring>

#include <glm/gtc/quaternion.hpp>

#include "battle/BattleFormula.h"
#include "battle/BattleModeBase.h"
#include "battle/BattleStatics.h"
#include "battle/StrategyConfig.h"
#include "battle/pawn/AIController.h"
#include "battle/pawn/BattleAbility.h"
#include "battle/pawn/BattlePawn.h"
#include "battle/pawn/BattlePawnRecorder.h"
#include "core/MathU.h"
#include "platform/GameObject.h"
#include "platform/NavMeshAgent.h"
#include "platform/Transform.h"

namespace {

// Below this magnitude TurnRemainder is exact.
constexpr float kExactTurnsLimit = 2147483648.0f;

// fmod(delta, 360) bit for bit, for 360 <= |delta| < kExactTurnsLimit, without the library
// call. In double the whole turns are exact: a float's quotient by 360 lies far further
// from the next whole number than double rounds, fewer than 2^23 turns of 360 fit 53
// bits, and the remainder is a float value, so the subtraction is exact too. A remainder
// of zero takes the sign of delta, as fmod's does.
float TurnRemainder(float delta) {
  const double value = static_cast<double>(delta);
  const double rest = value - std::trunc(value / 360.0) * 360.0;
  return rest == 0.0 ? std::copysign(0.0f, delta) : static_cast<float>(rest);
}

// The signed difference b - a in degrees, the shorter way round (-180..180].
float DeltaAngle(float a, float b) {
  float delta = b - a;
  // fmod gives a value already within (-360, 360) back as it is: only a wider one needs it.
  const float magnitude = std::fabs(delta);
  if (!(magnitude < 360.0f)) delta = magnitude < kExactTurnsLimit ? TurnRemainder(delta) : std::fmod(delta, 360.0f);
  if (delta > 180.0f) delta -= 360.0f;
  if (delta <= -180.0f) delta += 360.0f;
  return delta;
}

bool SameBits(const glm::quat& q, const std::array<float, 4>& bits) {
  static_assert(sizeof q == sizeof bits);
  return std::memcmp(&q, bits.data(), sizeof q) == 0;
}

// The registry's living fighting units in spawn order, read once per registry version
// for every unit's refresh.
struct LivingRoster {
  uint64_t version = 0;
  BattlePawn::PawnList pawns;
  // Units whose Awake never ran: no OnDestroy tells of their destruction, so their
  // handles are checked at every read.
  std::vector<Ref<BattlePawn>> untold;
};
LivingRoster gLivingRoster;

// The living units of the teams other than one, at one registry version, each with its
// transform: each unit of that team tests the same table for combat range, from lines
// the team's first unit of the frame brought in, and reaches each position without
// going through the unit. At one version every unit of a team holds the same opponents
// (its list is taken from the version's living units), so the first of them to ask
// fills the table from its own list.
struct Opponent {
  BattlePawn* pawn;
  const Transform* transform;
};
struct OpponentTable {
  uint64_t version = 0;  // 0: empty (the registry's version is never 0)
  int32_t team = 0;
  std::vector<Opponent> opponents;
};
// By the team's lowest bit: the two sides, 1 and 2, keep a table each.
std::array<OpponentTable, 2> gOpponentTables;

[[gnu::noinline]] const std::vector<Opponent>& FillOpponentTable(OpponentTable& table, int32_t team,
                                                                 const BattlePawn::PawnList& opponents) {
  table.version = BattleStatics::rosterVersion();
  table.team = team;
  table.opponents.clear();
  for (BattlePawn* pawn : opponents) table.opponents.push_back({pawn, &pawn->gameObject().transform()});
  return table.opponents;
}

const std::vector<Opponent>& OpponentsOf(int32_t team, const BattlePawn::PawnList& opponents) {
  OpponentTable& table = gOpponentTables[static_cast<uint32_t>(team) & 1u];
  if (table.version == BattleStatics::rosterVersion() && table.team == team) return table.opponents;
  return FillOpponentTable(table, team, opponents);
}

}  // namespace

void BattlePawn::Start() {
  RefreshTeamCaches();
  for (const auto& ability : mBattleAbilities) ability->PostInit();
  mRecorder = gameObject().GetComponent<BattlePawnRecorder>();
}

const BattlePawn::PawnList& BattlePawn::LivingUnits() {
  LivingRoster& roster = gLivingRoster;
  if (roster.version == BattleStatics::rosterVersion()) {
    bool intact = true;
    for (const Ref<BattlePawn>& unit : roster.untold) intact &= static_cast<bool>(unit);
    if (intact) return roster.pawns;
    BattleStatics::RosterChanged();
  }
  roster.pawns.clear();
  roster.untold.clear();
  for (const auto& handle : BattleStatics::pawns()) {
    BattlePawn* pawn = handle.GetBattlePawn();
    if (!pawn || !pawn->mAlive) continue;
    roster.pawns.push_back(pawn);
    if (!pawn->mAwoken) roster.untold.emplace_back(pawn);
  }
  roster.version = BattleStatics::rosterVersion();
  return roster.pawns;
}

void BattlePawn::RebuildTeamLists(const PawnList& living, int32_t ownTeam) {
  mTeamCache.clear();
  mAllyListCache.clear();
  mOpponentCache.clear();
  for (BattlePawn* pawn : living) {
    if (pawn->mBattleInfo.mTeam != ownTeam) {
      mOpponentCache.push_back(pawn);
      continue;
    }
    mTeamCache.push_back(pawn);
    if (pawn != this) mAllyListCache.push_back(pawn);
  }
  mTeamCacheVersion = BattleStatics::rosterVersion();
}

void BattlePawn::RefreshTeamCaches() {
  // Living units of the team (self included), the same without self, and in real combat
  // the living units of other teams in combat range; each list in spawn order and
  // holding fighting units only. The team lists, and the living units of other teams,
  // change only with the living units (a unit's team is set before it joins the
  // registry, and setting it again counts as a change); the enemies in range are read
  // afresh.
  // The registry's list is read at a new version, or while a unit's destruction may go
  // untold; otherwise it is the list the team lists were taken from.
  const int32_t ownTeam = team();
  if (!gLivingRoster.untold.empty() || mTeamCacheVersion != BattleStatics::rosterVersion()) {
    const PawnList& living = LivingUnits();
    if (mTeamCacheVersion != BattleStatics::rosterVersion()) RebuildTeamLists(living, ownTeam);
  }
  mEnemyListCache.clear();
  if (BattleStatics::inRealCombat()) {
    for (const Opponent& opponent : OpponentsOf(ownTeam, mOpponentCache)) {
      if (BattleStatics::InCombatRange(opponent.transform->position())) mEnemyListCache.push_back(opponent.pawn);
    }
    return;
  }
  BattleStatics::GetListOfInRangePawnNotInTeam(ownTeam, position(), mDetectRadiusSq, mScratch, false);
  for (BattlePawnView* view : mScratch) {
    if (BattlePawn* pawn = view->AsBattlePawn()) mEnemyListCache.push_back(pawn);
  }
}

void BattlePawn::Update() {
  const BattleModeBase* mode = BattleStatics::battleMode();
  if (!mode || mode->paused() || mLockedSincePreLoad) return;
  const float dt = mode->deltaTime();

  if (mode->state() == BattleState::InProgress) {
    if (mAlive && mSubstantiated) {
      RefreshTeamCaches();
      UpdateAggro(dt);
      UpdateBattleEffects(dt);
      if (mFixed) TurnToFixedTarget(dt);
    }
    // An idle ability is passed by: its Update would do nothing; so is an acting one while
    // the unit can move. The masks and the stun flag are read as each one comes up, so one
    // that an earlier ability's step woke runs in this frame; from the 65th ability on the
    // bits are 0 and the ability always runs.
    uint64_t bit = 1;
    for (const auto& ability : mBattleAbilities) {
      const uint64_t passed = mCannotMove ? mIdleAbilities : mIdleAbilities | mActingAbilities;
      if (!(passed & bit)) {
        ability->Update(dt);
        if (ability->idle()) {
          mIdleAbilities |= bit;
        } else if (ability->actingOnly()) {
          mActingAbilities |= bit;
        }
      }
      bit <<= 1;
    }
    DetectStuck(dt);
  }
  ResolveStuck(dt);
  ApplyAgentSpeed();
  // A dead unit whose step changes nothing sits out the frames until EndDeadRest.
  if (mode->state() == BattleState::InProgress && RestsWhileDead()) SetUpdateSuspended(true);
}

bool BattlePawn::RestsWhileDead() const {
  // Without the handler the end of combat would go untold.
  if (mAlive || mStuckResolving || !mSkirmishExitHandler) return false;
  for (const auto& ability : mBattleAbilities) {
    if (!ability->idleWhileDead()) return false;
  }
  const NavMeshAgent* agent = mAgent.Get();
  if (!agent) return true;
  // Only an enabled agent takes speeds, or a path (SetAgentDestination ends the rest).
  if (agent->enabled()) return false;
  // In combat the watch is not kept; out of it, a detached agent's remaining distance is
  // infinite, which the watch only copies.
  if (!agent->hasPath() || BattleStatics::inCombat()) return true;
  const float distance = agent->remainingDistance();
  return !std::isfinite(distance) &&
         std::bit_cast<uint32_t>(distance) == std::bit_cast<uint32_t>(mAgentLastFrameRemainingDistance);
}

void BattlePawn::EndDeadRest() { SetUpdateSuspended(false); }

void BattlePawn::EndDeadRestWithController() {
  EndDeadRest();
  if (AIController* controller = mAIController.Get()) controller->ResumeFrames();
}

void BattlePawn::WakeAbility(const BattleAbility& ability) {
  for (std::size_t i = 0; i < mBattleAbilities.size() && i < 64; ++i) {
    if (mBattleAbilities[i].get() == &ability) {
      mIdleAbilities &= ~(uint64_t{1} << i);
      mActingAbilities &= ~(uint64_t{1} << i);
    }
  }
  EndDeadRest();
}

void BattlePawn::TurnToFixedTarget(float dt) {
  const GameObject* target = mFixedTarget.Get();
  if (!target) return;
  // The yaw to the target depends on the offset alone: while it stays (bit for bit, as a
  // unit attacking in place keeps it), so does the yaw.
  Transform& own = gameObject().transform();
  const glm::vec3 offset = target->transform().position() - own.position();
  if (!mFixGoalKept || std::memcmp(&offset, &mFixOffset, sizeof offset) != 0) {
    mFixGoal = MathU::YawAngle(offset);
    mFixOffset = offset;
    mFixGoalKept = true;
    mFixSettled = false;
  } else if (mFixSettled && dt >= 0.0f && SameBits(own.localRotation(), mFixRotation)) {
    // At the same goal with no angle left, the step keeps the angle; the rotation it made
    // is still in place, so writing the angle again would change nothing either.
    return;
  }
  const float goal = mFixGoal;
  const float step = kMaxFixedTurnSpeed * dt;
  const float delta = DeltaAngle(mFixAngle, goal);
  const float angle = mFixAngle + std::clamp(delta, -step, step);
  // No angle left (the clamp gives it back for any step of at least 0) and the sum the
  // same: the next step at this goal repeats it.
  mFixSettled = delta == 0.0f && std::bit_cast<uint32_t>(angle) == std::bit_cast<uint32_t>(mFixAngle);
  mFixAngle = angle;
  own.SetLocalEulerAngles({0.0f, angle, 0.0f});
  std::memcpy(mFixRotation.data(), &own.localRotation(), sizeof mFixRotation);
}

void BattlePawn::DetectStuck(float dt) {
  // In combat, or while resolving, no watch is kept: the agent's handle is not resolved.
  if (BattleStatics::inCombat() || mStuckResolving) return;
  NavMeshAgent* agent = mAgent.Get();
  if (!agent || !agent->hasPath()) return;
  const float distance = agent->remainingDistance();
  if (std::isfinite(distance)) {
    if (std::fabs(distance - mAgentLastFrameRemainingDistance) < kStuckDistanceEpsilon) {
      mStuckTimer += dt;
      if (mStuckTimer > kStuckTime) {
        mStuckResolving = true;
        mStuckTimer = 0.0f;
        agent->SetRadius(0.0f);
      }
    } else {
      mStuckTimer = 0.0f;
    }
  }
  mAgentLastFrameRemainingDistance = distance;
}

void BattlePawn::ResolveStuck(float dt) {
  if (!mStuckResolving) return;
  mStuckTimer += dt;
  if (mStuckTimer <= kStuckResolveTime) return;
  mStuckResolving = false;
  mStuckTimer = 0.0f;
  if (NavMeshAgent* agent = mAgent.Get()) agent->SetRadius(AvoidanceRadius());
}

void BattlePawn::ApplyAgentSpeed() {
  const float factor = mMovementFactor;
  const float speed = std::max(0.0f, factor * mAgentBaseSpeed);
  const float angularSpeed = std::max(0.0f, factor * mAgentBaseAngularSpeed);
  // The agent keeps what it was given last (enabled or not): the same bits need neither
  // the agent nor its handle.
  if (mAgentSpeedsGiven && std::bit_cast<uint32_t>(speed) == std::bit_cast<uint32_t>(mAgentSpeedGiven) &&
      std::bit_cast<uint32_t>(angularSpeed) == std::bit_cast<uint32_t>(mAgentAngularSpeedGiven)) {
    return;
  }
  NavMeshAgent* agent = mAgent.Get();
  if (!agent || !agent->enabled()) return;
  agent->SetSpeed(speed);
  agent->SetAngularSpeed(angularSpeed);
  mAgentSpeedGiven = speed;
  mAgentAngularSpeedGiven = angularSpeed;
  mAgentSpeedsGiven = true;
}
