/*
 * Keeps the battle-wide registry of units and derives from it, frame by frame, the team counts,
 * the combat state and the player's progress along the stage. Spawn and despawn events maintain
 * the registry; Update then sweeps it, ticks the current skirmish zone, counts the teams and
 * decides from the counts whether combat starts or ends. Queries over the registry, shared scratch
 * objects for damage and effects, and the ways out of a battle live here too. Nearly all state is
 * static and outlasts the component, so Awake resets what the previous battle left behind.
 */
#include "battle/BattleStatics.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

#include "battle/BattleModeBase.h"
#include "battle/BattlePersistentInfo.h"
#include "battle/EnemyProxy.h"
#include "battle/SkirmishZone.h"
#include "battle/StageLayout.h"
#include "battle/StageProgression.h"
#include "core/Events.h"
#include "core/Hook.h"
#include "core/TimerEvents.h"
#include "model/BattlePawnProxyDesc.h"
#include "platform/GameObject.h"
#include "platform/LayerMask.h"
#include "platform/Log.h"

namespace {

constexpr glm::vec3 kForward{0.0f, 0.0f, 1.0f};

float DistanceSq(const glm::vec3& a, const glm::vec3& b) {
  // Squared distance, which spares the square root; callers compare it with a squared range.
  // Between (3, 0, 4) and the origin it is 25.
  const glm::vec3 d = a - b;
  return glm::dot(d, d);
}

}  // namespace

Ref<BattleStatics> BattleStatics::mInstance;
Ref<BattleModeBase> BattleStatics::mBattleMode;
Ref<StageLayout> BattleStatics::mStageLayout;
Ref<Component> BattleStatics::mDirector;
BattleStatics::DirectorFinder BattleStatics::mDirectorFinder = nullptr;
std::vector<BattlePawnHandle> BattleStatics::mPawnList;
uint64_t BattleStatics::mRosterVersion = 1;
BattleStatics::PawnList BattleStatics::mTempList;
glm::vec3 BattleStatics::mTeamAveragePosition[2] = {glm::vec3(0.0f), glm::vec3(0.0f)};
int32_t BattleStatics::mTeamNumAliveMembers[2] = {0, 0};
int32_t BattleStatics::mCombatMembers[2] = {0, 0};
bool BattleStatics::mInCombat = false;
bool BattleStatics::mClashed = false;
glm::vec3 BattleStatics::mCenterOfCombat{0.0f};
float BattleStatics::mCombatRadius = 0.0f;
std::vector<Ref<SkirmishZone>> BattleStatics::mSkirmishZones;
Ref<SkirmishZone> BattleStatics::mCurrentSkirmishZone;
float BattleStatics::mPlayerProgression = 0.0f;
glm::vec3 BattleStatics::mPlayerDirection = kForward;
int32_t BattleStatics::mObstacleLayerMask = 0;
int32_t BattleStatics::mGroundLayerMask = 1;
Ref<GameObject> BattleStatics::mBattlePersistentRoot;
bool BattleStatics::mSetupAborted = false;
HookFor<BattleStatics::CastleLoader> BattleStatics::mCastleLoader{"BattleStatics::mCastleLoader"};
DataStructure::BattleEffectApplier BattleStatics::mReusableBattleEffectApplier;
DataStructure::BattleEffectApplier BattleStatics::mReusableBattleEffectApplier2;
DataStructure::BattleDamageCalc BattleStatics::mReusableBattleDamageCalc;
DataStructure::BattleDamageReport BattleStatics::mReusableDamageReport;
DataStructure::BattleDamageTakingCalc BattleStatics::mReusableBattleDamageTakingCalc;
DataStructure::BattleAggroOffset BattleStatics::mReusableAggroOffset;

void BattleStatics::AttachMode(BattleModeBase& mode) { SetBattleMode(&mode); }

void BattleStatics::SetBattleMode(BattleModeBase* mode) {
  // The reference and the plain pointer must name the same mode, so changes of mode go through
  // this function.
  mBattleMode = mode;
  mBattleModePointer = mode;
}

StageLayout* BattleStatics::stageLayout() { return mStageLayout.Get(); }

SkirmishZone* BattleStatics::currentZone() { return mCurrentSkirmishZone.Get(); }

bool BattleStatics::isReplaying() {
  const BattleModeBase* mode = mBattleMode.Get();
  return mode && mode->isReplay();
}

int32_t BattleStatics::obstacleLayerMask() {
  // 0 stands for not looked up yet, so the layer is resolved on first use and again after Clear.
  if (mObstacleLayerMask == 0) mObstacleLayerMask = LayerMask::GetMask({"Obstacle"});
  return mObstacleLayerMask;
}

BattlePawnView* BattleStatics::GetPawn(int32_t id) {
  for (const auto& handle : mPawnList) {
    BattlePawnView* pawn = handle.Get();
    if (pawn && pawn->battleInfo().mID == id) return pawn;
  }
  return nullptr;
}

// Matches on the BattlePawn held by the handle and resolves the view just for the match, so the
// result can still be null if that view is gone.
BattlePawnView* BattleStatics::FindView(const BattlePawn* pawn) {
  if (!pawn) return nullptr;
  for (const auto& handle : mPawnList)
    if (handle.GetBattlePawn() == pawn) return handle.Get();
  return nullptr;
}

int32_t BattleStatics::NumLivingPawnsOfTeam(int32_t team) { return IsTeam(team) ? mTeamNumAliveMembers[team - 1] : 0; }

glm::vec3 BattleStatics::GetAverageAllyPosition(int32_t team) {
  return IsTeam(team) ? mTeamAveragePosition[team - 1] : glm::vec3(0.0f);
}

const BattleStatics::PawnList& BattleStatics::GetListOfPawnInTeam(int32_t team, bool needAlive) {
  // The result lives in mTempList, which the other overloads returning a reference fill as well. A
  // caller must finish with it, or copy it, before the next such call.
  GetListOfPawnInTeam(team, mTempList, needAlive, nullptr);
  return mTempList;
}

void BattleStatics::GetListOfPawnInTeam(int32_t team, PawnList& list, bool needAlive, const BattlePawnView* exclusion) {
  list.clear();
  for (const auto& handle : mPawnList) {
    BattlePawnView* pawn = handle.Get();
    // Vanished units are skipped before the exclusion is compared, so a null exclusion leaves
    // nobody out.
    if (!pawn || pawn == exclusion || pawn->battleInfo().mTeam != team) continue;
    if (needAlive && !pawn->alive()) continue;
    list.push_back(pawn);
  }
}

const BattleStatics::PawnList& BattleStatics::GetListOfPawnNotInTeam(int32_t team, bool needAlive) {
  GetListOfPawnNotInTeam(team, mTempList, needAlive);
  return mTempList;
}

void BattleStatics::GetListOfPawnNotInTeam(int32_t team, PawnList& list, bool needAlive) {
  list.clear();
  for (const auto& handle : mPawnList) {
    BattlePawnView* pawn = handle.Get();
    if (!pawn || pawn->battleInfo().mTeam == team) continue;
    if (needAlive && !pawn->alive()) continue;
    list.push_back(pawn);
  }
}

void BattleStatics::GetListOfInCambatRangePawnNotInTeam(int32_t team, bool needAlive, PawnList& list) {
  list.clear();
  for (const auto& handle : mPawnList) {
    BattlePawnView* pawn = handle.Get();
    if (!pawn || pawn->battleInfo().mTeam == team) continue;
    if (needAlive && !pawn->alive()) continue;
    if (InCombatRange(pawn->position())) list.push_back(pawn);
  }
}

void BattleStatics::GetListOfInRangePawnNotInTeam(int32_t team, const glm::vec3& position, float rangeSq,
                                                  PawnList& list, bool strict) {
  list.clear();
  for (const auto& handle : mPawnList) {
    BattlePawnView* pawn = handle.Get();
    if (!pawn || pawn->battleInfo().mTeam == team || !pawn->alive()) continue;
    const glm::vec3 enemy = pawn->position();
    // The range is squared and exclusive: with rangeSq 25 an enemy 4 away (16) is near and one
    // exactly 5 away is not. Unless strict is set, an enemy that fails this test is still taken
    // when a living member of the asking team stands within the same range of it.
    bool near = DistanceSq(enemy, position) < rangeSq;
    if (!near && !strict) {
      // Farther away, but within reach of a living member of the asking team.
      for (const auto& otherHandle : mPawnList) {
        const BattlePawnView* ally = otherHandle.Get();
        if (ally && ally->battleInfo().mTeam == team && ally->alive() &&
            DistanceSq(ally->position(), enemy) < rangeSq) {
          near = true;
          break;
        }
      }
    }
    if (near) list.push_back(pawn);
  }
}

const BattleStatics::PawnList& BattleStatics::GetListOfInRangePawnNotInTeam(int32_t team, const glm::vec3& position,
                                                                            bool strict, float rangeSq) {
  // The two overloads take strict and rangeSq in different order. A bool and a float convert into
  // each other silently, so check the order when changing a call.
  GetListOfInRangePawnNotInTeam(team, position, rangeSq, mTempList, strict);
  return mTempList;
}

void BattleStatics::RegisterSkirmishZone(SkirmishZone* zone) {
  if (zone) mSkirmishZones.emplace_back(zone);
}

void BattleStatics::EnterSkirmishZone(SkirmishZone* zone) {
  if (!zone) return;
  // The zone stays current until another is entered or the battle state is reset. Its centre and
  // radius apply from here on, before combat has started.
  mCurrentSkirmishZone = zone;
  mCenterOfCombat = zone->position();
  mCombatRadius = zone->radius;
}

// Leaving changes nothing, so TickSkirmish goes on ticking the zone last entered.
void BattleStatics::ExitSkirmishZone(SkirmishZone* /*zone*/) {}

void BattleStatics::AssignToSkirmishZone(const std::shared_ptr<EnemyProxy>& proxy) {
  if (!proxy) return;
  for (const auto& ref : mSkirmishZones) {
    SkirmishZone* zone = ref.Get();
    // The search does not stop at the first hit: where zones overlap, each one containing the
    // spawn position receives the proxy.
    if (zone && zone->Contains(proxy->desc().mSpawnPosition)) zone->AddEnemyProxy(proxy);
  }
}

void BattleStatics::RegisterClash() {
  // Latched until combat ends or the battle is torn down or reset. While set, it lets
  // UpdateCombatState start combat even if no enemy has a target yet.
  if (mClashed) return;
  mClashed = true;
  Log::Info("clash = true");
}

float BattleStatics::SkirmishSpawnFactor(int32_t livingEnemies) {
  // The fewer enemies live, the faster the zone's spawn time runs: none gives 10, 1 or 2 give 5, 3
  // or 4 give 1, 5 to 7 give 0.5, 8 or 9 give 0.2, and 10 or more give 0.05. The tests depend on
  // their order; the check for at most 4 comes after both ends are handled.
  if (livingEnemies < 1) return 10.0f;
  if (livingEnemies <= 2) return 5.0f;
  if (livingEnemies > 9) return 0.05f;
  if (livingEnemies >= 8) return 0.2f;
  if (livingEnemies <= 4) return 1.0f;
  return 0.5f;
}

DataStructure::BattleEffectApplier& BattleStatics::reusableBattleEffectApplier() {
  // One object is shared by all callers, so it must be used up before the next request. Fields not
  // set here keep what the last user wrote, and the caller has to fill those it relies on.
  auto& applier = mReusableBattleEffectApplier;
  applier.mCanBeDeflected = true;
  applier.mNoVisualEffect = false;
  applier.mCritical = false;
  applier.mStackValueWhenTimeSpanExtended = false;
  return applier;
}

DataStructure::BattleEffectApplier& BattleStatics::reusableBattleEffectApplier2() {
  // A separate object from the first applier, so filling one leaves the other as it was.
  auto& applier = mReusableBattleEffectApplier2;
  applier.mCanBeDeflected = true;
  applier.mNoVisualEffect = false;
  applier.mCritical = false;
  return applier;
}

DataStructure::BattleDamageCalc& BattleStatics::GetReusableBattleDamageCalc(const BattlePawnView& pawn,
                                                                            float skillMultiplier) {
  auto& calc = mReusableBattleDamageCalc;
  // The attributes are copied at this moment; a later change to the pawn does not reach the calc.
  // The next call overwrites the same object, so two attacks cannot be prepared side by side.
  const auto& attributes = pawn.currentAttributes();
  calc.mType = DamageType::None;
  calc.mMinAttack = attributes.mMinAttack;
  calc.mMaxAttack = attributes.mMaxAttack;
  calc.mCriticalRate = attributes.mCriticalRate;
  calc.mCriticalDamageRate = attributes.mCriticalDamageRate;
  calc.mCriticalRateFixedBonus = attributes.mCriticalRateFixedBonus;
  calc.mAccuracy = attributes.mAccuracy;
  calc.mTargetBlockRateReduction = attributes.mTargetBlockRateReduction;
  calc.mMagicDamage = pawn.dealsMagicDamage();
  calc.mSkillMultiplier = skillMultiplier;
  calc.mBonusDamageMakingUp = 0.0f;
  calc.mContactDamage = false;
  calc.mDamageFaction = 0.0f;
  return calc;
}

DataStructure::BattleDamageReport& BattleStatics::reuseableDamagePort() {
  // Emptied on each request, which also wipes the report for anyone still holding the earlier
  // reference.
  mReusableDamageReport.Reset();
  return mReusableDamageReport;
}

void BattleStatics::DestroyBattleObjects() {
  if (GameObject* root = mBattlePersistentRoot.Get()) Object::Destroy(root);
  // Forgetting the root makes a second call harmless: there is nothing left to destroy.
  mBattlePersistentRoot = nullptr;
  mClashed = false;
}

void BattleStatics::ExitBattle(bool loadCastle, int32_t destination) {
  DestroyBattleObjects();
  // Follow-ups the battle left on the process-wide timers die with it.
  TimerEvents::Clear();
  // The clean-up above runs in either case; the flag decides only whether a castle is loaded
  // afterwards.
  if (!loadCastle) return;
  if (mCastleLoader) {
    mCastleLoader(destination);
  } else {
    Log::Warning("battle left without a castle to load");
  }
}

void BattleStatics::AbortSetup(const std::string& reason) {
  Log::Error("battle set-up ends: {0}", reason);
  // Every reason is logged, but only the first abort leaves the battle. The flag is set before
  // ExitBattle, so an abort raised during the exit does not start a second one. Awake and Clear
  // lift it.
  if (mSetupAborted) return;
  mSetupAborted = true;
  ExitBattle(true, 0);
}

void BattleStatics::ResetCombatState() {
  for (int i = 0; i < 2; ++i) {
    mTeamAveragePosition[i] = glm::vec3(0.0f);
    mTeamNumAliveMembers[i] = 0;
    mCombatMembers[i] = 0;
  }
  mInCombat = false;
  mClashed = false;
  mCenterOfCombat = glm::vec3(0.0f);
  mCombatRadius = 0.0f;
  mSkirmishZones.clear();
  mCurrentSkirmishZone = nullptr;
  mPlayerProgression = 0.0f;
  // A unit vector, so there is a usable direction before the path has been sampled.
  mPlayerDirection = kForward;
}

void BattleStatics::ForgetBattle() {
  // Drops the links to scene objects and the unit lists. The counts, the combat state and the
  // scratch objects are left alone; Clear and Awake reset those themselves.
  SetBattleMode(nullptr);
  mStageLayout = nullptr;
  mDirector = nullptr;
  mPawnList.clear();
  mSweptUnits.clear();
  mSweptPawns.clear();
  RosterChanged();
  mTempList.clear();
}

void BattleStatics::Clear() {
  ForgetBattle();
  mBeatSequencer = nullptr;
  ResetCombatState();
  mObstacleLayerMask = 0;
  mGroundLayerMask = 1;
  // Only the reference is dropped here; destroying the root is the task of DestroyBattleObjects.
  // The installed director finder and castle loader stay as they are.
  mBattlePersistentRoot = nullptr;
  mSetupAborted = false;
  ResetScratch();
}

void BattleStatics::ResetScratch() {
  mReusableBattleEffectApplier = {};
  mReusableBattleEffectApplier2 = {};
  mReusableBattleDamageCalc = {};
  mReusableDamageReport.Reset();
  mReusableBattleDamageTakingCalc = {};
  mReusableAggroOffset = {};
}

void BattleStatics::Awake() {
  mSetupAborted = false;
  // The registry is emptied before the subscriptions below, so it holds just the units whose spawn
  // event arrives afterwards. Skirmish zones are dropped by ResetCombatState as well and must
  // register after this point.
  mPawnList.clear();
  mSweptUnits.clear();
  mSweptPawns.clear();
  RosterChanged();
  mTempList.clear();
  // A new battle starts out of combat: the last battle may have ended in one.
  ResetCombatState();
  // Nor may it read what the last battle left in the reused appliers and calcs: a
  // field their fillers do not set (an applier's critical rate) would carry over.
  ResetScratch();
  mInstance = this;
  // The mode and the stage layout on this object; a mode of a scene loaded later joins
  // through AttachMode.
  SetBattleMode(gameObject().GetComponent<BattleModeBase>());
  mStageLayout = gameObject().GetComponent<StageLayout>();
  Events::Subscribe(EventEnum::PawnSpawn, this, &BattleStatics::OnPawnSpawn);
  Events::Subscribe(EventEnum::PawnDespawn, this, &BattleStatics::OnPawnDespawn);
  if (GameObject* root = GameObject::FindWithTag("BattlePersistentRoot")) {
    mBattlePersistentRoot = root;
    gameObject().SetParent(root, false);
  }
  mDirector = nullptr;
  // Needs both the tagged object and an installed finder; otherwise the director stays null.
  if (GameObject* target = GameObject::FindWithTag("VirtualCameraTarget"); target && mDirectorFinder)
    mDirector = mDirectorFinder(*target);
  mGroundLayerMask = LayerMask::GetMask({"Walkable", "Default"});
}

void BattleStatics::OnPawnSpawn(BattlePawnView* pawn) {
  if (!pawn) return;
  mPawnList.emplace_back(pawn);
  RosterChanged();
}

void BattleStatics::OnPawnDespawn(BattlePawnView* pawn) {
  auto it = std::find_if(mPawnList.begin(), mPawnList.end(), [pawn](const BattlePawnHandle& h) { return h.Is(pawn); });
  // An unknown unit leaves the registry and its version untouched, so the swept lists remain
  // valid.
  if (it == mPawnList.end()) return;
  mPawnList.erase(it);
  RosterChanged();
}

void BattleStatics::DropDeadEntries() {
  // Nothing to do while the registry is unchanged since the last sweep and no entry needs
  // watching.
  if (mSweptVersion == mRosterVersion && !mSweepEachFrame) return;
  if (std::erase_if(mPawnList, [](const BattlePawnHandle& handle) { return handle.Get() == nullptr; }) > 0) {
    RosterChanged();
  }
  // Recorded after the removal, so the sweep's own change counts as seen. Taken earlier, it would
  // force another sweep in the next frame.
  mSweptVersion = mRosterVersion;
  // One entry without a BattlePawn, or one that mEndToldTest does not confirm, is enough to repeat
  // the sweep each frame. Without an installed test that holds for any non-empty registry.
  mSweepEachFrame = std::any_of(mPawnList.begin(), mPawnList.end(), [](const BattlePawnHandle& handle) {
    const BattlePawn* pawn = handle.GetBattlePawn();
    return !pawn || !mEndToldTest || !mEndToldTest(*pawn);
  });
  mSweptUnits.clear();
  mSweptPawns.clear();
  for (const BattlePawnHandle& handle : mPawnList) mSweptUnits.push_back(handle.Get());
  // Filled only when the check above found a BattlePawn for every entry, so these pointers are
  // never null. Both lists follow registry order, and index i names the same unit in each.
  if (!mSweepEachFrame) {
    for (const BattlePawnHandle& handle : mPawnList) mSweptPawns.push_back(handle.GetBattlePawn());
  }
}

void BattleStatics::Update() {
  // The order matters. The sweep comes first so that the count can use its lists, the combat state
  // needs this frame's counts, and the progression needs the new average position. TickSkirmish
  // runs before the count and so works with the previous frame's number of enemies.
  DropDeadEntries();
  TickSkirmish();
  UpdateTeamStatistics();
  UpdateCombatState();
  UpdatePlayerProgression();
}

void BattleStatics::TickSkirmish() {
  SkirmishZone* zone = mCurrentSkirmishZone.Get();
  const BattleModeBase* mode = mBattleMode.Get();
  if (!zone || !mode) return;
  const BattleState state = mode->state();
  // The zone gets scaled time only in progress: with 2 living enemies in real combat, a frame of
  // 0.02 counts as 5 * 0.02 = 0.1. Up to the countdown it is ticked with zero time, and from
  // EndPending on not at all. The comparison relies on the numeric order of BattleState.
  if (state == BattleState::InProgress) {
    const float factor = inRealCombat() ? SkirmishSpawnFactor(mTeamNumAliveMembers[1]) : 1.0f;
    zone->TickSpawnEnemy(factor * mode->deltaTime());
  } else if (state <= BattleState::Countdown) {
    zone->TickSpawnEnemy(0.0f);
  }
}

void BattleStatics::UpdateTeamStatistics() {
  glm::vec3 sums[2] = {glm::vec3(0.0f), glm::vec3(0.0f)};
  for (int i = 0; i < 2; ++i) {
    mTeamNumAliveMembers[i] = 0;
    mCombatMembers[i] = 0;
  }
  const auto count = [&sums](const BattlePawnView& pawn) {
    // A reviving unit still counts as a member, so a side waiting for a revival is not treated as
    // wiped out.
    if (!(pawn.alive() || pawn.reviving())) return;
    const int32_t team = pawn.battleInfo().mTeam;
    if (!IsTeam(team)) return;
    ++mTeamNumAliveMembers[team - 1];
    sums[team - 1] += pawn.position();
    // The player's side counts as engaged while it has members; only the other side
    // asks its AI for a target. The engaged members tell only whether combat starts, so
    // in combat the other side's are not asked for.
    if (team == 1 || (!mInCombat && pawn.hasTargetOpponent())) ++mCombatMembers[team - 1];
  };
  // While the last look for destroyed entries holds, its list of units is the registry's,
  // read without resolving each handle.
  if (mSweptVersion == mRosterVersion && !mSweepEachFrame && mCountReader) {
    // The same steps as count, on the facts read in one call.
    for (std::size_t i = 0; i < mSweptPawns.size(); ++i) {
      glm::vec3 position;
      const int32_t team = mCountReader(*mSweptPawns[i], position);
      if (!IsTeam(team)) continue;
      ++mTeamNumAliveMembers[team - 1];
      sums[team - 1] += position;
      if (team == 1 || (!mInCombat && mSweptUnits[i]->hasTargetOpponent())) ++mCombatMembers[team - 1];
    }
  } else if (mSweptVersion == mRosterVersion && !mSweepEachFrame) {
    for (const BattlePawnView* pawn : mSweptUnits) count(*pawn);
  } else {
    // Reached when entries are watched each frame or the registry changed after the sweep. The
    // swept pointers may be out of date then, so each handle is resolved anew.
    for (const auto& handle : mPawnList) {
      if (const BattlePawnView* pawn = handle.Get()) count(*pawn);
    }
  }
  for (int i = 0; i < 2; ++i) {
    // Two members at x = 2 and x = 6 average to 4. A side without members gets the origin, which
    // avoids dividing by zero.
    mTeamAveragePosition[i] =
        mTeamNumAliveMembers[i] > 0 ? sums[i] / static_cast<float>(mTeamNumAliveMembers[i]) : glm::vec3(0.0f);
  }
}

void BattleStatics::UpdateCombatState() {
  int engaged = 0;
  int living = 0;
  for (int i = 0; i < 2; ++i) {
    if (mCombatMembers[i] > 0) ++engaged;
    if (mTeamNumAliveMembers[i] > 0) ++living;
  }
  // Starting and ending use different tests. Combat starts when both sides have engaged members or
  // a clash was registered, and lasts while both sides have living ones. Four heroes facing three
  // enemies without a target give engaged = 1 and no combat; once one enemy has a target, engaged
  // is 2 and it begins.
  const bool next = mInCombat ? living > 1 : (engaged > 1 || mClashed);
  if (next == mInCombat) return;
  SkirmishZone* zone = mCurrentSkirmishZone.Get();
  if (!next) {
    // A defensive battle stays in combat between waves, and a zone with enemies still to come
    // holds it too.
    if (BattlePersistentInfo::offensiveOrDefensive() == OffensiveOrDefensive::Defensive) return;
    if (zone && zone->HasRemainingEnemy()) return;
  }
  // Changed before the events go out, so their handlers already see the new state.
  mInCombat = next;
  if (next) {
    // Without a current zone combat still begins, but the centre and radius stay as they are and
    // no SkirmishEnter is sent.
    if (!zone) return;
    mCenterOfCombat = zone->position();
    mCombatRadius = zone->radius;
    Events::Invoke(EventEnum::SkirmishEnter);
  } else {
    mCenterOfCombat = glm::vec3(0.0f);
    mCombatRadius = 0.0f;
    // Must be cleared on leaving, or the old clash would start combat again at the next update.
    mClashed = false;
    Log::Info("clash = false");
    Events::Invoke(EventEnum::SkirmishExit);
  }
}

void BattleStatics::UpdatePlayerProgression() {
  const StageLayout* layout = mStageLayout.Get();
  // Until the layout is ready, the progression and direction keep their last values.
  if (!layout || !layout->ready()) return;
  const StageProgression* progression = layout->progression();
  if (!progression) return;
  mPlayerProgression = progression->At(mTeamAveragePosition[0]);
  const glm::vec3 direction = progression->SampleDirection(mPlayerProgression);
  // Off the path the derivative can vanish; the last direction stays then.
  if (glm::dot(direction, direction) > 0.0f) mPlayerDirection = glm::normalize(direction);
}

void BattleStatics::OnDestroy() {
  mInstance = nullptr;
  // The counts and the combat state survive this and are reset by the next Awake.
  ForgetBattle();
  mSkirmishZones.clear();
  mCurrentSkirmishZone = nullptr;
}
