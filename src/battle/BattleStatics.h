#pragma once
// BattleStatics: the battle's shared registry. It keeps the units on the field (in
// spawn order, from the bus's PawnSpawn and PawnDespawn) and answers the team queries
// that abilities, AI and modes run; each frame it ticks the current skirmish zone's
// enemy spawners, counts the teams and runs the combat state machine (out of combat ->
// in combat when both sides are engaged or a damage registered a clash -> out when a
// side has no living member, unless the chapter is Defensive or the current zone has
// enemies to come). It also holds the skirmish zones, the stage path's direction at the
// player team, and the shared calculation records.
//
// It is a component on the battle object that also carries the battle mode and the
// stage layout; its state is static, so every part of the battle reaches it without a
// reference. What persists across battles: the combat state, the clash flag (cleared on
// leaving combat and by ExitBattle), the combat centre and radius, the team counts and
// the shared records; creating the component empties the unit and zone lists and the
// current zone, destroying it empties them again.
//
// Shared, non-reentrant records: mTempList and the calculation records exist once per
// process. A result in mTempList holds until the next query that fills it; a caller
// that keeps it copies it or passes its own list. A user of a shared record fills every
// field it relies on and keeps no reference after its call; a nested use of the same
// record within one call chain overwrites it, which is why there is a second applier.
// Main thread only.

#include <cmath>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <glm/geometric.hpp>
#include <glm/vec3.hpp>

#include "battle/BattleAggroOffset.h"
#include "battle/BattleDamageCalc.h"
#include "battle/BattleDamageTakingCalc.h"
#include "battle/BattleEffectApplier.h"
#include "battle/BattlePawnHandle.h"
#include "core/Hook.h"
#include "model/BattleDamageReport.h"
#include "platform/Component.h"
#include "platform/Ref.h"

class BattleCameraDirector;
class BattleModeBase;
class BattlePawn;
class BattlePawnView;
class BeatSequencer;
class EnemyProxy;
class GameObject;
class SkirmishZone;
class StageLayout;

class BattleStatics : public Component {
 public:
  using PawnList = std::vector<BattlePawnView*>;
  // Loads the castle on leaving a battle, with the screen to reopen (0: none). The
  // castle's library sets it; without one ExitBattle only logs that it cannot.
  using CastleLoader = std::function<void(int32_t destination)>;

  // The combat centre's reach: a unit in combat range stands less than this high
  // above or below it and less than this squared distance from it.
  static constexpr float kCombatRangeAltitude = 7.0f;
  static constexpr float kCombatRangeSq = 400.0f;

  // ---- The battle and its field
  // The registry of the loaded battle, or null before the battle scene wakes.
  static BattleStatics* Instance() { return mInstance.Get(); }
  // A mode that wakes in a scene of its own (loaded beside the battle scene) joins the
  // registry that came with the battle scene.
  static void AttachMode(BattleModeBase& mode);
  // Inline, read by every unit's frame: the handle tells whether the mode lives, the
  // pointer beside it is the mode.
  static BattleModeBase* battleMode() {
    return Object::Resolve(mBattleMode.Slot(), mBattleMode.Generation()) ? mBattleModePointer : nullptr;
  }
  static StageLayout* stageLayout();
  static bool isReplaying();
  // Every registered unit, in spawn order; a handle reads null once its unit is gone.
  static const std::vector<BattlePawnHandle>& pawns() { return mPawnList; }
  static bool inCombat() { return mInCombat; }
  static bool clashed() { return mClashed; }
  // In combat and some damage dealt since combat began.
  static bool inRealCombat() { return mInCombat && mClashed; }
  static float combatRadius() { return mCombatRadius; }
  static const glm::vec3& centerOfCombat() { return mCenterOfCombat; }
  static const std::vector<Ref<SkirmishZone>>& skirmishes() { return mSkirmishZones; }
  static SkirmishZone* currentZone();
  static float playerProgression() { return mPlayerProgression; }
  static const glm::vec3& playerDirection() { return mPlayerDirection; }
  static int32_t groundLayerMask() { return mGroundLayerMask; }
  // The camera director of the object tagged "VirtualCameraTarget" as the registry woke
  // (a weak handle, cleared with the registry); null without one. A template only so
  // that this library need not know the presentation's type: callers include its header.
  template <class Director = BattleCameraDirector>
  static Director* director() {
    return static_cast<Director*>(mDirector.Get());
  }
  // Takes the director off the tagged object; the presentation library installs it.
  using DirectorFinder = Component* (*)(GameObject& cameraTarget);
  static void SetDirectorFinder(DirectorFinder finder) { mDirectorFinder = finder; }
  static int32_t obstacleLayerMask();

  // Moves whenever the list of units changes; the units move it themselves when their
  // alive flag or team changes and when they are destroyed. What a caller derived from
  // pawns() and those values at one version still holds while the version stays.
  static uint64_t rosterVersion() { return mRosterVersion; }
  static void RosterChanged() { ++mRosterVersion; }
  // Whether the unit's destruction will move the roster version (its destroy hooks run);
  // the unit library installs the test. While the version stays and every entry passes
  // it, the frame need not look for destroyed entries.
  using EndToldTest = bool (*)(const BattlePawn& pawn);
  static void SetEndToldTest(EndToldTest test) { mEndToldTest = test; }
  // What the frame's team counts read of a unit in one call: its team while it counts
  // (alive or reviving), else 0, and for team 1 or 2 its position, written to position.
  // The unit library installs the reader; while the last look for destroyed entries
  // holds (every entry then is such a unit), the counts read each unit through it.
  using CountReader = int32_t (*)(const BattlePawn& pawn, glm::vec3& position);
  static void SetCountReader(CountReader reader) { mCountReader = reader; }

  // The first unit whose battle id is id, or null.
  static BattlePawnView* GetPawn(int32_t id);
  // The registered unit that is this pawn (what damage and effect records name), or
  // null for a pawn not registered or gone.
  static BattlePawnView* FindView(const BattlePawn* pawn);

  // ---- The scene's beat clock: the BeatSequencer of the battle scene's object tagged
  // "ProceduralBeats", which offers itself when it wakes (battle presentation, above
  // this library, owns the type). Reads null when the scene has none or it is gone.
  static const Ref<BeatSequencer>& beatSequencer() { return mBeatSequencer; }
  static void SetBeatSequencer(Ref<BeatSequencer> sequencer) { mBeatSequencer = sequencer; }
  // Living (or reviving) members of team 1 or 2 as of this frame's update; 0 otherwise.
  static int32_t NumLivingPawnsOfTeam(int32_t team);
  // The team's average position as of this frame's update; zero for a team other
  // than 1 and 2 and for a team without members.
  static glm::vec3 GetAverageAllyPosition(int32_t team);

  // ---- Team queries: in spawn order; "living" is alive().
  static const PawnList& GetListOfPawnInTeam(int32_t team, bool needAlive);
  static void GetListOfPawnInTeam(int32_t team, PawnList& list, bool needAlive, const BattlePawnView* exclusion);
  static const PawnList& GetListOfPawnNotInTeam(int32_t team, bool needAlive);
  static void GetListOfPawnNotInTeam(int32_t team, PawnList& list, bool needAlive);
  // Units of other teams within the combat range of the combat centre.
  static void GetListOfInCambatRangePawnNotInTeam(int32_t team, bool needAlive, PawnList& list);
  // Whether a unit at position stands within the combat range of the combat centre.
  // Both tests are taken and joined without a branch: units about the altitude bound
  // would make it a poor guess.
  static bool InCombatRange(const glm::vec3& position) {
    const bool level = !(std::fabs(position.y - mCenterOfCombat.y) >= kCombatRangeAltitude);
    const glm::vec3 d = position - mCenterOfCombat;
    return level & (glm::dot(d, d) < kCombatRangeSq);
  }
  // Living units of other teams closer than rangeSq (squared) to the position; unless
  // strict, also those farther away that have a living unit of the team closer than
  // rangeSq to themselves.
  static void GetListOfInRangePawnNotInTeam(int32_t team, const glm::vec3& position, float rangeSq, PawnList& list,
                                            bool strict);
  static const PawnList& GetListOfInRangePawnNotInTeam(int32_t team, const glm::vec3& position, bool strict,
                                                       float rangeSq);

  // ---- Skirmish zones
  static void RegisterSkirmishZone(SkirmishZone* zone);
  // The player's party entered the zone: it becomes the current zone, its position
  // the combat centre and its radius the combat radius.
  static void EnterSkirmishZone(SkirmishZone* zone);
  // The party left the zone: nothing changes (the current zone stays).
  static void ExitSkirmishZone(SkirmishZone* zone);
  // Adds the proxy to every registered zone holding its description's spawn position.
  static void AssignToSkirmishZone(const std::shared_ptr<EnemyProxy>& proxy);
  // The first damage since combat last ended; the damage pipeline calls it.
  static void RegisterClash();
  // Time factor of the current zone's spawning in real combat, by the enemies alive.
  static float SkirmishSpawnFactor(int32_t livingEnemies);

  // ---- Shared calculation records (see the top of this file)
  // Resets the deflection, visual, critical and stacking flags; the rest is as the
  // last user left it.
  static DataStructure::BattleEffectApplier& reusableBattleEffectApplier();
  // For use while the first applier is being applied; resets deflection, visual and
  // critical only.
  static DataStructure::BattleEffectApplier& reusableBattleEffectApplier2();
  // Type cleared, the attacker's attack, critical, accuracy and block reduction values
  // copied from the unit, the magic flag from its weapon, the multiplier given, the
  // bonus, contact flag and damage faction cleared; target and ability as left.
  static DataStructure::BattleDamageCalc& GetReusableBattleDamageCalc(const BattlePawnView& pawn,
                                                                      float skillMultiplier);
  // Reset before it is handed out.
  static DataStructure::BattleDamageReport& reuseableDamagePort();
  // Handed out as the last user left them.
  static DataStructure::BattleDamageTakingCalc& reusableBattleDamageTakingCalc() {
    return mReusableBattleDamageTakingCalc;
  }
  static DataStructure::BattleAggroOffset& reusableAggroOffset() { return mReusableAggroOffset; }

  // ---- Leaving
  // Destroys the battle's persistent root (this component with it), clears the clash
  // flag, cancels the pending timers and, when loadCastle, loads the castle with the
  // destination.
  static void ExitBattle(bool loadCastle, int32_t destination);
  // The part of ExitBattle a battle fought over a map needs: the persistent root (the
  // battle's objects gathered under it) destroyed and the clash flag cleared; the timers
  // and the scene the map owns stay.
  static void DestroyBattleObjects();
  // A battle that cannot be set up (a stage or model the bundles do not hold): logs
  // the reason and leaves back to the castle, which reopens where the battle came from.
  // Only the first call of a battle leaves; later ones only log.
  static void AbortSetup(const std::string& reason);
  static void SetCastleLoader(CastleLoader loader) { mCastleLoader = std::move(loader); }

  // Back to the state at process start (the castle loader stays): for tests and tools
  // that run several battles in one process and want none to see the last one's state.
  static void Clear();

 protected:
  void Awake() override;
  void Update() override;
  void OnDestroy() override;

 private:
  // The combat state, team statistics, zones and path progress at their starting values.
  static void ResetCombatState();
  // The reused appliers, damage calcs, report and aggro offset at their defaults.
  static void ResetScratch();
  // Lets go of the battle mode, the stage, the director and the units.
  static void ForgetBattle();
  void OnPawnSpawn(BattlePawnView* pawn);
  void OnPawnDespawn(BattlePawnView* pawn);
  static void TickSkirmish();
  static void UpdateTeamStatistics();
  static void UpdateCombatState();
  static void UpdatePlayerProgression();
  static void DropDeadEntries();
  static bool IsTeam(int32_t team) { return team == 1 || team == 2; }

  static Ref<BattleStatics> mInstance;
  static Ref<BattleModeBase> mBattleMode;
  static inline BattleModeBase* mBattleModePointer = nullptr;  // what mBattleMode was set to
  static void SetBattleMode(BattleModeBase* mode);
  static Ref<StageLayout> mStageLayout;
  static inline Ref<BeatSequencer> mBeatSequencer;
  static Ref<Component> mDirector;
  static DirectorFinder mDirectorFinder;
  static std::vector<BattlePawnHandle> mPawnList;
  static uint64_t mRosterVersion;  // never 0, so that a list not built yet is never current
  static inline EndToldTest mEndToldTest = nullptr;
  static inline uint64_t mSweptVersion = 0;   // the version of the last look for destroyed entries
  static inline bool mSweepEachFrame = true;  // an entry then could go without moving the version
  // The entries' units at the last look, all living objects while the version stays and
  // no entry could go untold.
  static inline PawnList mSweptUnits;
  // The same entries as units, filled while none could go untold (mSweepEachFrame false).
  static inline std::vector<const BattlePawn*> mSweptPawns;
  static inline CountReader mCountReader = nullptr;
  static PawnList mTempList;
  static glm::vec3 mTeamAveragePosition[2];
  static int32_t mTeamNumAliveMembers[2];
  static int32_t mCombatMembers[2];
  static bool mInCombat;
  static bool mClashed;
  static glm::vec3 mCenterOfCombat;
  static float mCombatRadius;
  static std::vector<Ref<SkirmishZone>> mSkirmishZones;
  static Ref<SkirmishZone> mCurrentSkirmishZone;
  static float mPlayerProgression;
  static glm::vec3 mPlayerDirection;
  static int32_t mObstacleLayerMask;
  static int32_t mGroundLayerMask;
  static Ref<GameObject> mBattlePersistentRoot;
  static bool mSetupAborted;  // since this battle's registry was created
  static HookFor<CastleLoader> mCastleLoader;
  static DataStructure::BattleEffectApplier mReusableBattleEffectApplier;
  static DataStructure::BattleEffectApplier mReusableBattleEffectApplier2;
  static DataStructure::BattleDamageCalc mReusableBattleDamageCalc;
  static DataStructure::BattleDamageReport mReusableDamageReport;
  static DataStructure::BattleDamageTakingCalc mReusableBattleDamageTakingCalc;
  static DataStructure::BattleAggroOffset mReusableAggroOffset;
};
