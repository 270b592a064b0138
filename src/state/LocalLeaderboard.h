#pragma once
// LocalLeaderboard: the entries of the server's twelve leaderboards that the client has
// asked for, by player and by rank, with each board's total entry count; and the
// player's own entries kept current. The player's own scores are computed here and,
// whenever one differs from the player's entry on its board, the board is named in a
// submit request (the server computes the score it stores).
//
// The hero scores behind the roster, team and faction boards are remembered per hero
// and recomputed only when what they read changes: the hero's rarity, limit-break level
// or level, or any gear or loadout (the account cache's refresh with no hero).
//
// The tower floor and the guild come from caches above this library: they install
// their sources here; until then the floor is 0 and the player has no guild.
//
// State is process-wide and static. The component comes with the scenes: when its
// object wakes it empties the boards, subscribes its handlers and starts the header
// routine, which queries the player's own entries and every board's top entry once
// the account has loaded and, on the first wake, submits the own scores 5 s later.
// Logout empties everything. Main thread only.

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <unordered_map>
#include <vector>

#include "core/Hook.h"
#include "model/LeaderboardEntry.h"
#include "platform/Component.h"
#include "platform/Routine.h"
#include "tables/Faction.h"
#include "tables/LeaderboardType.h"

class NetReader;
namespace Wrapper {
class Gear;
class Pawn;
}  // namespace Wrapper

class LocalLeaderboard : public Component {
 public:
  static constexpr int kNumBoards = 12;
  // Seconds after the first header routine's queries before the own scores go out.
  static constexpr float kFirstSubmitDelay = 5.0f;

  using Entry = DataStructure::LeaderboardEntry;
  using RankList = std::map<uint32_t, Entry>;

  static bool Initialized() { return mInitialized; }
  // The board's entries by rank; null for Count_1 and types outside 0 to 11.
  static const RankList* GetRankList(LeaderboardType type);
  // The cached entries of ranks first to last in rank order, none above the board's
  // total count.
  static std::vector<Entry> GetRankList(LeaderboardType type, uint32_t first, uint32_t last);
  static uint32_t GetTotalCount(LeaderboardType type);
  // The board's entry of the player; for Count_1 or a player not on the board a fresh
  // zero entry of that player (not stored); none for a type outside 0 to 12.
  static std::optional<Entry> GetPlayerRank(LeaderboardType type, int32_t player);
  // A routine that queries the own entries and every board's head (see above).
  static Routine RequestLeaderBoardHeader();

  // The player's own score on the board.
  static int32_t CalcScore(LeaderboardType type);
  static int32_t CalcScore(const Wrapper::Pawn* pawn);
  static int32_t CalcGearScore(const Wrapper::Gear* gear);
  // Over the roster's heroes of the faction (All: every hero), the best rank score per
  // hero kind, summed.
  static int32_t CalcFactionScore(Faction faction);
  // Negative when a ranks below b: rarity, limit-break level, level, then main-loadout
  // gear score.
  static int32_t ComparePawnGrowth(const Wrapper::Pawn* a, const Wrapper::Pawn* b);

  static bool ShouldSubmitMyData(LeaderboardType type);
  // Submits the board when its own score should be; Count_1 tries the boards 0 to 4.
  static void TrySubmitMyData(LeaderboardType type);
  // After a change of the hero (or, with none, of any gear or loadout): the roster,
  // team and faction boards are tried.
  static void RefreshMyData(const Wrapper::Pawn* pawn);

  // Sources installed by the caches that own the values.
  static void SetTowerFloorSource(std::function<int32_t()> source) { mTowerFloor = std::move(source); }
  // The player's guild id, none without a guild.
  static void SetGuildSource(std::function<std::optional<int32_t>()> source) { mGuild = std::move(source); }

  // The own entries follow the changes that the account cache and the team requests
  // make: installs RefreshMyData and TrySubmitMyData on their hooks. RemoveHooks takes
  // them off again (tests).
  static void InstallHooks();
  static void RemoveHooks();

  // The open leaderboard screens, which this library cannot see, told of the replies
  // once they are stored: the general board's refresh after each of the three replies,
  // and the Ranging board's own-entry and range calls after 3200 and 3201. The
  // leaderboard library fills them; each does nothing while its screen is closed.
  static inline Hook<void()> mBoardRefresh{"LocalLeaderboard::mBoardRefresh"};
  static inline Hook<void()> mRangingQuerySelf{"LocalLeaderboard::mRangingQuerySelf"};
  static inline Hook<void()> mRangingQueryRange{"LocalLeaderboard::mRangingQueryRange"};

  // Boards, counts, remembered scores and the first-submission flag back to start-up.
  static void Clear();

  void HandleQueryPlayer(NetReader& reader);
  void HandleQueryRangeByRank(NetReader& reader);
  void HandleSubmit(NetReader& reader);
  void OnLogout();

  static void Register();

 protected:
  void Awake() override;

 private:
  // A hero's score parts as last computed, with what they were computed from.
  struct HeroScore {
    const Wrapper::Pawn* pawn = nullptr;
    int16_t rarity = 0;
    int16_t limitBreakLevel = 0;
    int32_t level = 0;
    uint64_t gearEpoch = 0;
    bool hasLoadout = false;
    int32_t gearScore = 0;  // sum over the main loadout's slots
  };

  static bool IsBoard(int32_t type) { return type >= 0 && type < kNumBoards; }
  static void AddEntry(int32_t type, const Entry& entry);
  static const HeroScore& ScoreOf(const Wrapper::Pawn& pawn);
  static int32_t TotalBattlePower();
  static int32_t TeamBattlePower();

  // Written only by the handlers above, AddEntry and Clear.
  static inline std::array<std::map<int32_t, Entry>, kNumBoards> mEntryLists;
  static inline std::array<RankList, kNumBoards> mRankLists;
  static inline std::array<uint32_t, kNumBoards> mEntryCount{};
  static inline bool mInitialized = false;

  // Written only by ScoreOf, RefreshMyData and Clear.
  static inline std::unordered_map<int32_t, HeroScore> mHeroScores;
  static inline uint64_t mGearEpoch = 0;

  static inline Hook<int32_t()> mTowerFloor{"LocalLeaderboard::mTowerFloor"};
  static inline Hook<std::optional<int32_t>()> mGuild{"LocalLeaderboard::mGuild"};
};
