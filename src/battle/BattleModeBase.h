#pragma once
// BattleModeBase: the component that runs one battle, from its scene being loaded until
// the battle is over. It owns battle time (scaled frame time summed while not paused,
// and its unscaled twin), the state machine, the pause flag, the objective, the battle
// unit id counter, the drops and base reward the server reports, and the results. Every
// battle mode derives from it and overrides the virtual operations.
//
// Life of a battle:
//   wake-up   seeds the battle's random sequence from the clock and attaches the
//             battle registry to the host object when it has none
//   start     subscribes BattleReward (175), BattleDrop (173) and BattleEnd (171) on
//             the world connection, runs Init, copies the set-up record's side and
//             creates the rout objective (with the time limit, if any)
//   frame     battle time, then one step of the state:
//     Nothing -> Loading -> (stage ready: Tooltips scene, player team, PostLoad)
//     PostLoading (pre-load routine: pre-loader LoadAll, DoChapterSequence)
//     ChapterSequence -> (loading screen closed, DoPreBattleSequence)
//     PreBattleSequence -> Countdown (unscaled, stopped while paused) -> InProgress
//     (objective's Begin; Evaluate and Progress each unpaused frame) -> End (result)
//     -> EndPending (awaits the server) -> EndCountdown (0.8 s unscaled battle time)
//     -> EndBattleSequence (Victory only) -> PostBattle -> Ended (BattleEnd)
// The sequences advance on scaled frame time also while paused. Main thread only.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <utility>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "battle/BattleState.h"
#include "core/Hook.h"
#include "model/BattleResult.h"
#include "platform/Component.h"
#include "platform/Routine.h"
#include "tables/CommonReward.h"
#include "tables/MerchInfo.h"
#include "tables/OffensiveOrDefensive.h"

class BattleObjective;
class BattlePawnView;
class NetReader;
namespace DataStructure {
class BattleAttributeGroup;
class BattlePawnProxyDesc;
class PawnBattleInfoAggregation;
struct BattleUnitInfo;
}  // namespace DataStructure
namespace ServerRequest {
class BattleEndPawn;
}

class BattleModeBase : public Component {
 public:
  // Delay between the server's battle-end reply and leaving EndCountdown, in unscaled
  // battle time.
  static constexpr float battleEndWaitDuration = 0.8f;

  // Closes the loading screen, which belongs to the screen framework; the battle screens'
  // library installs it. Without one the battle logs that there is none to close.
  using LoadingCloser = std::function<void()>;
  static void SetLoadingCloser(LoadingCloser closer) { mLoadingCloser = std::move(closer); }
  // Puts the battle's play rate (slow motion, the speed toggle) back to 1 when the end is
  // pending; the presentation library installs it. Without one the time scale is reset.
  using PlayRateReverter = std::function<void()>;
  static void SetPlayRateReverter(PlayRateReverter revert) { mPlayRateReverter = std::move(revert); }
  // Opens the result screen for the confirmed result; the screen library above this one
  // installs it. Without one the battle logs that the screen is not available.
  using ResultScreen = std::function<void(BattleResult)>;
  static void SetResultScreen(ResultScreen show) { mResultScreen = std::move(show); }
  // Shows the battle result screen for the result through the installed hook; logged
  // when this build has none.
  static void ShowResultScreen(BattleResult result);

  BattleModeBase();
  ~BattleModeBase() override;

  // ---- Overridable operations, base behaviour in comments ---------------------------
  virtual bool showOpeningBlackScreen() const { return true; }
  // Seconds of the countdown before kickoff.
  virtual float startCountdown() const { return 2.0f; }
  // The reply to BattleEnd (171): accepted in EndPending only; stores the confirmed
  // result, shows the result screen and enters EndCountdown.
  virtual void HandleBattleEnd(NetReader& reader);
  virtual void DoChapterSequence() {}
  virtual bool ChapterSequenceEnded(float deltaTime) {
    (void)deltaTime;
    return true;
  }
  virtual void DoPreBattleSequence() {}
  virtual bool PreBattleSequenceEnded(float deltaTime) {
    (void)deltaTime;
    return true;
  }
  virtual void DoPostBattleSequence() {}
  virtual bool PostBattleSequenceEnded(float deltaTime) {
    (void)deltaTime;
    return true;
  }
  // Sets the time limit and the mode's own subscriptions; no limit by default.
  virtual void Init() {}
  // Spawns the enemies or enemy proxies; none by default.
  virtual void PostLoad() {}
  virtual void Progress(float deltaTime) { (void)deltaTime; }
  virtual void DistributeReward() {}
  // Called once on entering Ended.
  virtual void BattleEnd() {}
  // Reports the proposed result to the server (BattleEnd 171, every hero of team 1
  // with its statistics) and enters EndPending.
  virtual void End(BattleResult result);
  // The player gives the battle up; nothing by default.
  virtual void Abort() {}
  // The mode plays a recorded battle back.
  virtual bool isReplay() const { return false; }

  // ---- Spawning: every unit is an instance of the pawn template "Prefabs/Battle/Pawn",
  // whose unit is set up from a team record or an enemy description. Battle unit ids
  // follow spawn order from 1; empty slots and heroes without a table row take none.
  //
  // The one routine that creates a unit: at the placement, set up, a guild boss given
  // what the guild left of its hit points, PawnSpawn raised unless locked. Null (logged)
  // when the template has no unit.
  BattlePawnView* SpawnPawn(const glm::vec3& position, const glm::quat& rotation,
                            std::shared_ptr<const DataStructure::PawnBattleInfoAggregation> info,
                            const DataStructure::BattleUnitInfo& battleUnitInfo,
                            std::shared_ptr<const DataStructure::BattlePawnProxyDesc> desc,
                            const DataStructure::BattleAttributeGroup* attributeScale, float modelScale, bool locked);
  // The set-up record's player team in formation at team 1's spawn point, with its
  // extra attribute scales and carried-over hit points.
  virtual void SpawnPlayerPawns();
  // The set-up record's enemy team at team 2's spawn point; entry i of each array, when
  // given and present, scales member i.
  void SpawnEnemyPawns(const std::vector<std::optional<DataStructure::BattleAttributeGroup>>* attributeScale,
                       const std::vector<float>* modelScale);
  // A new unit of the description's kind, rarity and level with the kind's default
  // gear, at its spawn position and orientation, held inactive when locked; null when
  // none could be made.
  virtual BattlePawnView* SpawnFromPawnProxyDesc(std::shared_ptr<const DataStructure::BattlePawnProxyDesc> desc,
                                                 int32_t team, bool locked);

  // ---- Queries ------------------------------------------------------------------------
  BattleState state() const { return mState; }
  bool paused() const { return mPaused; }
  BattleObjective* objective() const { return mObjective.get(); }
  OffensiveOrDefensive offensiveOrDefensive() const { return mOffensiveOrDefensive; }
  bool hasTimeLimit() const { return mHasTimeLimit; }
  float timeLimit() const { return mTimeLimit; }
  float elapsedTime() const { return mElapsedTime; }
  float elapsedTimeUnscaled() const { return mElapsedTimeUnscaled; }
  // This frame's step of battle time, in seconds (0 while paused).
  float deltaTime() const { return mDeltaTime; }
  float elapsedTimeSinceKickoff() const { return mElapsedTime - mKickoffTime; }
  int32_t pawnCount() const { return mPawnCount; }
  const std::vector<MerchInfo>& drops() const { return mDrops; }
  const CommonReward& baseReward() const { return mBaseReward; }
  // The result the server confirmed last; it outlives the battle.
  static BattleResult result() { return mBattleResult; }
  // The result the client proposed last.
  static BattleResult pendingResult() { return mPendingResult; }
  // The set-up allows manual ultras (a set-up that is no replay) and the player chose so.
  bool ultraTriggerManually() const;
  // A copy of the first drop of the merchandise type, or none.
  std::optional<MerchInfo> GetDropByType(MerchType type) const;

  // ---- Commands -----------------------------------------------------------------------
  // Stores a changed pause state and raises BattlePaused with it.
  void Pause(bool paused);
  void SetUltraTriggerMode(bool manually) { mUltraTriggerManually = manually; }
  // Stores a changed state, raises BattleStateChange with it; on EndPending resets the
  // time scale to 1 and hands the sleep time-out back to the system setting.
  void ChangeStateTo(BattleState state);
  // Resumes the routine once per frame until it finishes.
  void RunRoutine(Routine routine) { (void)StartRoutine(std::move(routine)); }
  // Starts the pre-load routine, once per battle.
  void PreLoadRequiredAssetbundle();

  // Back to the results at process start (tests and tools running several battles).
  static void ClearResults();

 protected:
  void Awake() override;
  void Start() override;
  void Update() override;

  // Handlers of BattleReward (175) and BattleDrop (173): the base reward and the drops.
  // The reward's hero experience levels up each of the player's own heroes of the team
  // locally (Pawn::GainExp), which the result screen's growth rows show.
  void HandleBattleReward(NetReader& reader);
  void HandleBattleDrop(NetReader& reader);

  // What HandleBattleEnd does with the confirmed result, for modes with their own
  // reply: stores it here and in the set-up record, starts the end delay, shows the
  // result screen and enters EndCountdown.
  void ConfirmResult(BattleResult result, float endDelay = battleEndWaitDuration);
  // True in EndPending, where an end reply is awaited; otherwise logs the reply of that
  // message as ignored.
  bool EndReplyExpected(const char* message, BattleResult result) const;
  // The heroes of team 1 with a hero id above 0, in registry order, each with its alive
  // flag copied into its statistics, handed to `send` as the end reports read them.
  using EndTeamSender = std::function<void(std::span<const ServerRequest::BattleEndPawn* const> team)>;
  void SendEndTeam(const EndTeamSender& send);
  // One step of the current state.
  void StepState();
  // Forgets the last recorded growth of the player's own heroes of the team, so that a
  // battle that pays no hero experience shows none.
  static void ClearTeamGrowth();

  BattleState mState = BattleState::Nothing;
  OffensiveOrDefensive mOffensiveOrDefensive = OffensiveOrDefensive::Unknown;
  std::unique_ptr<BattleObjective> mObjective;
  bool mPaused = false;
  bool mHasTimeLimit = false;
  float mTimeLimit = 0.0f;
  int32_t mPawnCount = 0;
  static BattleResult mBattleResult;
  static BattleResult mPendingResult;
  float mKickoffTime = 0.0f;
  float mElapsedTime = 0.0f;
  float mElapsedTimeUnscaled = 0.0f;
  float mDeltaTime = 0.0f;
  float mCountdownTimer = 0.0f;
  float mEndTimeWithDelay = 0.0f;
  std::vector<MerchInfo> mDrops;
  CommonReward mBaseReward;
  bool mUltraTriggerManually = true;

 private:
  Routine PreLoad();

  bool mPreLoadStarted = false;
  static HookFor<LoadingCloser> mLoadingCloser;
  static HookFor<PlayRateReverter> mPlayRateReverter;
  static HookFor<ResultScreen> mResultScreen;
};
