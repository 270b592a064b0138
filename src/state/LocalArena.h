#pragma once
// LocalArena: what the Arena screens show between server messages: the season, period
// and open state with their time stamps, the player's standing and the tier
// populations, the four rivals, the top players, the leaderboard page and the attacks
// on the player's defence. It derives the arena stamina, the free rival refreshes and
// stamina purchases left today and the claimed tier rewards from the account record,
// and runs the two waiting routines that keep the season state and the leaderboard
// fresh. Neither waits for good: a reply that has not come after replyWaitLimit seconds
// of game time ends the wait with the "server_disconnect" notice.
//
// When the castle starts it synchronises the season after a login and, after an Arena
// battle or the replay of an attack on the defence, reopens the Arena screen through
// its hooks (the screen lives above this library).
//
// Server time is kept as 64-bit seconds throughout, the participant reply's time
// included, so that the 180-second freshness test keeps one-second steps at present
// epoch values (a 32-bit float would step by 128 s there).
//
// State is process-wide and static. The component comes with the scenes: when its
// object wakes it forgets the season state (so it is outdated until the next
// ArenaSync) and subscribes its handlers on the world connection; the routines live
// on it and stop with it. Logout empties everything. Main thread only.

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/BoundedWait.h"
#include "core/Hook.h"

#include "model/ArenaDefense.h"
#include "model/ArenaGeneralInfo.h"
#include "model/ArenaParticipant.h"
#include "model/ArenaRivalAggregation.h"
#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/Routine.h"

class NetReader;

enum class ArenaState : int16_t { Closed = 0, Opened = 1 };

class LocalArena : public Component {
 public:
  static constexpr int kNumRivals = 4;
  static constexpr int kNumListed = 10;  // top players and leaderboard page
  // Seconds for which the participant record counts as fresh.
  static constexpr int64_t participantReplicatePreserveDuration = 180;
  // Seconds ahead of the server clock that a flagged account sees both time stamps.
  static constexpr int64_t kFlaggedAccountDelay = 3600;
  // Game seconds before an announced but undelivered rival is asked for again.
  static constexpr float kRivalRefreshDelay = 0.5f;
  // Game seconds a wait for a reply lasts before it gives up.
  static constexpr float replyWaitLimit = BoundedWait::kServerReplyLimit;
  static constexpr const char* kTimeoutKey = "server_disconnect";

  // What the battle that brought the player back to the castle was to the Arena.
  enum class BattleReturn : int8_t { None, Battle, DefenseReplay };
  // The castle's return after a battle: the Arena's own battle or a replay of an attack
  // on the defence (read from the battle library), and the opening of the Arena screen
  // over the adventure tab (on the challenge page, or with the defence records).
  static inline Hook<BattleReturn()> lastBattleReturn{"LocalArena::lastBattleReturn"};
  static inline Hook<void(BattleReturn)> screenOpener{"LocalArena::screenOpener"};
  // Shows a notice (a localisation key) to the player; a wait that gave up calls it.
  static inline Hook<void(const std::string& key)> noticePresenter{"LocalArena::noticePresenter"};

  using Rivals = std::array<std::optional<DataStructure::ArenaRivalAggregation>, kNumRivals>;
  using Listed = std::array<DataStructure::ArenaParticipant, kNumListed>;

  // The season state must be asked for again: its next time stamp has passed.
  static bool outdated();
  static bool rivalLoaded() { return mRivalLoaded; }
  static const Rivals& rivals() { return mRivals; }
  static const std::array<bool, kNumRivals>& rivalRefreshed() { return mRivalRefreshed; }
  static void ClearRivalRefresh() { mRivalRefreshed = {}; }
  static int32_t season() { return mSeason; }
  static int32_t period() { return mPeriod; }
  // Closed for an account the server has flagged, whatever was synced.
  static ArenaState state();
  // The next sync time and the season's end; server time + 3600 for a flagged account.
  static int64_t timestamp();
  static int64_t seasonEndTimestamp();
  // More than 180 s of server time have passed since the last participant reply.
  static bool participantInfoOutdated();
  static const DataStructure::ArenaParticipant& participant() { return mParticipant; }
  static const DataStructure::ArenaGeneralInfo& generalInfo() { return mGeneralInfo; }
  static const Listed& topPlayers() { return mTopPlayers; }
  static const Listed& leaderboard() { return mLeaderboard; }
  static const std::vector<DataStructure::ArenaDefense>& defenseRecords() { return mDefenseRecords; }

  // Full in a season other than the account's arena season; a stored value above the
  // limit as stored; else the stored value plus the points regained since it was last
  // spent, capped at the limit.
  static int16_t stamina();
  // The VIP allowance of free rival refreshes minus today's refreshes; may be negative.
  static int16_t remainingRefreshes();
  // The VIP allowance of stamina purchases minus today's purchases, at least 0.
  static int32_t arenaStaminaPurchaseLimit();
  // The tier's reward of the current season was claimed; false for a tier outside 0 to 63.
  static bool TierRewardClaimed(int32_t tier);

  // Started on the host object (a handle that is not running when there is none):
  // Sync asks for the season state when outdated and waits until it is fresh;
  // RetrieveLeaderboard asks for the leaderboard page and waits for the reply. Either
  // gives up after replyWaitLimit seconds, with the notice unless tellPlayer is false
  // (a sync nobody waits on); the leaderboard wait's end is told by
  // leaderboardReplicated().
  static RoutineHandle Sync(bool tellPlayer = true);
  static RoutineHandle RetrieveLeaderboard();
  static bool leaderboardReplicated() { return mLeaderboardReplicated; }

  // The castle session's start (CastleSession's origin and destination as numbers):
  // from the login the season is synchronised; from a battle with nowhere else to go,
  // an Arena battle or a replay of an attack on the defence reopens the Arena screen.
  static void OnCastleSessionStart(int32_t from, int32_t toDest);

  // Everything back to its state at start-up.
  static void Clear();

  void HandleArenaSync(NetReader& reader);
  void HandleArenaLoad(NetReader& reader);
  void HandleArenaRivalUpdate(NetReader& reader);
  void HandleArenaParticipantReplicate(NetReader& reader);
  void HandleArenaTopPlayerReplicate(NetReader& reader);
  void HandleArenaDefenseLoad(NetReader& reader);
  void HandleArenaLeaderboardReplicate(NetReader& reader);
  void OnLogout();

  static void Register();

 protected:
  void Awake() override;

 private:
  static Routine SyncRoutine(bool tellPlayer);
  static Routine RetrieveLeaderboardRoutine();
  // Waits for done() up to replyWaitLimit of game time; a wait that gives up logs what
  // did not come and tells the player unless tellPlayer is false.
  static Routine AwaitReply(std::function<bool()> done, const char* what, bool tellPlayer);
  static bool AccountFlagged();
  static Listed ReadListed(NetReader& reader);
  // Asks again for the first rival whose mirror was announced but not delivered.
  void ScheduleMissingRivalRefresh();

  static inline Ref<LocalArena> mHost;
  // Written only by the handlers above, Awake and Clear.
  static inline bool mRivalLoaded = false;
  static inline Rivals mRivals;
  static inline std::array<bool, kNumRivals> mRivalRefreshed{};
  static inline int32_t mSeason = 0;
  static inline ArenaState mState = ArenaState::Closed;
  static inline int32_t mPeriod = 0;
  static inline int64_t mNextServerTimestamp = 0;
  static inline int64_t mSeasonEndTimestamp = 0;
  static inline DataStructure::ArenaParticipant mParticipant;
  static inline DataStructure::ArenaGeneralInfo mGeneralInfo;
  static inline Listed mTopPlayers{};
  static inline Listed mLeaderboard{};
  static inline bool mLeaderboardReplicated = false;
  static inline std::vector<DataStructure::ArenaDefense> mDefenseRecords;
  static inline int64_t mLastParticipantReplicateTime = 0;  // server seconds
};
