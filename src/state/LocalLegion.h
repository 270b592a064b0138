#pragma once
// LocalLegion: the client's copy of the player's Legion season: the schedule and open
// state, the participation record (coins, end time, the four active hero ids), the
// Legion heroes with their gear and skills, the chapter records and the roster ids of
// the last Legion team. The server owns all of it; the Legion screens read it and
// change the active team, which SyncActiveTeam sends.
//
// Legion heroes are held as hero views (LegionWrapper::Pawn) over their records (a full
// hero instance with the dead flag, remaining life and skills); the hero table row of
// the instance's kind gives the kind and base class the team rules read. The views read
// the cache's gear, skills and active team through the Legion roster it installs.
//
// State is process-wide and static. The component comes with the scenes: when its
// object wakes it clears the season's records (the schedule, state and sync flag stay)
// and subscribes its handlers on the world connection. Logout clears everything.
// Main thread only.

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include <tsl/ordered_map.h>

#include "core/Hook.h"
#include "model/GearInstance.h"
#include "model/LegionChapterRecord.h"
#include "model/LegionGear.h"
#include "model/LegionParticipant.h"
#include "model/LegionPawn.h"
#include "model/LegionSchedule.h"
#include "model/LegionSkill.h"
#include "platform/Component.h"
#include "platform/Routine.h"

class NetReader;
namespace LegionWrapper {
class Pawn;
}
namespace Wrapper {
class Gear;
class Pawn;
}  // namespace Wrapper

enum class LegionState : int16_t { Closed = 0, Waiting = 1, Ongoing = 2 };

class LocalLegion : public Component {
 public:
  static constexpr int kTeamSize = 4;
  using PawnPtr = std::shared_ptr<LegionWrapper::Pawn>;
  using GearPtr = std::shared_ptr<Wrapper::Gear>;

  static LegionState state() { return mState; }
  static const DataStructure::LegionSchedule& schedule() { return mSchedule; }
  static const DataStructure::LegionParticipant& playerInfo() { return mLegionInfo; }
  // In the order of the hero loads (a hero loaded again keeps its place).
  using PawnMap = tsl::ordered_map<int32_t, PawnPtr>;
  static const PawnMap& pawns() { return mLegionPawnMap; }
  static int32_t pawnCount() { return static_cast<int32_t>(mLegionPawnMap.size()); }
  static int32_t aliveCount();
  // The schedule runs now: start <= now <= end.
  static bool IsOngoing();
  static bool onGoing() { return IsOngoing(); }
  // The participation has not ended.
  static bool isParticipant();

  static PawnPtr GetLegionPawn(int32_t pawnID);
  static std::vector<PawnPtr> GetPawns();
  // Only the heroes whose hero row has the base class.
  static std::vector<PawnPtr> GetPawns(int32_t baseClass);
  static std::vector<DataStructure::LegionGear> GetGearsByPawn(int32_t pawnID);
  static const DataStructure::LegionSkill* GetSkill(int32_t skillID);
  static std::vector<GearPtr> GetSkillsByPawn(int32_t pawnID);
  // A gear instance of the skill: its id, kind and owner as the exclusive hero.
  static std::shared_ptr<DataStructure::GearInstance> CreateGI(const DataStructure::LegionSkill* skill);
  // Slot i: the Legion hero of active id i, null for 0 or an id that is none.
  static std::array<PawnPtr, kTeamSize> GetActiveTeam();
  // Roster heroes of the Legion heroes' ids, or of the last team's ids while none is
  // loaded; ids the roster lacks are skipped.
  static std::vector<std::shared_ptr<Wrapper::Pawn>> GetLastTeam();

  // Chapter 0, or a record with its completed flag.
  static bool ChapterCleared(int32_t chapter);
  // Every chapter of the scheduled catalog is cleared (true for none).
  static bool CatalogCleared();
  // The catalog's chapters, in table order, not cleared whose prerequisite is.
  static std::vector<int32_t> GetAvailableChapters();

  // Alive and of a kind no active slot holds (itself included).
  static bool PawnAvailable(const LegionWrapper::Pawn* pawn);
  // The same with the localised reason of a refusal (empty when available or null).
  static bool PawnAvailable(const LegionWrapper::Pawn* pawn, std::string& reason);
  // The heroes' power ratings in their Legion loadouts (null slots skipped), the float
  // sum truncated; 0 for a sum that is not finite.
  static int64_t PowerRating(std::span<const PawnPtr> pawns);
  // At least one Legion hero active and none of them dead.
  static bool VerifyActiveTeamForBattle(std::string& reason);
  static void SwapActivePawn(int32_t a, int32_t b);
  static void ReplaceActivePawn(int32_t index, int32_t pawnID);
  // Slot 0 emptied, then the available Legion heroes in map order fill the slots from
  // slot 0 on; then the team is sent.
  static void AssembleDefaultActiveTeam();
  static void SyncActiveTeam();

  // Asks for the schedule unless an answer arrived, the mode is not closed and the
  // schedule has not ended.
  static void QueryTimeIfNecessary();
  // A routine, stepped by its caller, that asks for the schedule and ends with the answer.
  static Routine SyncSchedule();

  // The season's records: participation emptied, heroes, gear, skills, chapters and
  // last team gone. The schedule, state and sync flag stay.
  static void Clear();
  // Also the schedule, state and sync flag (logout).
  static void ClearAll();

  // Whether the battle fought last was a Legion battle whose information is kept.
  static inline Hook<bool()> lastBattleWasLegion{"LocalLegion::lastBattleWasLegion"};
  // Opens the Legion entrance and at once the season's map of the catalog over it.
  static inline Hook<void(int32_t catalog)> screenOpener{"LocalLegion::screenOpener"};
  // The castle session starts: back from a battle (from 2) with no other destination (0)
  // after a Legion battle, the entrance and the map of the schedule's catalog reopen.
  static bool ReturnsFromLegionBattle(int32_t from, int32_t toDest, bool legionBattle);
  static void OnCastleSessionStart(int32_t from, int32_t toDest);

  void HandleParticipantLoad(NetReader& reader);
  void HandleReset(NetReader& reader);
  void HandleTimeQuery(NetReader& reader);
  void HandleChapterLoad(NetReader& reader);
  void HandleChapterUpdate(NetReader& reader);
  void HandlePawnLoad(NetReader& reader);
  void HandlePawnBriefLoad(NetReader& reader);
  void HandleGearLoad(NetReader& reader);
  void HandleSkillLoad(NetReader& reader);
  void HandleBattleStatsUpdate(NetReader& reader);
  void HandleCoinUpdate(NetReader& reader);
  void OnLogout();

  static void Register();
  // The Legion views read the cache through this from now on; the cache installs it
  // when it wakes.
  static void InstallRoster();

 protected:
  void Awake() override;

 private:
  class Roster;

  static void ClearRecords();
  static int32_t KindOf(const LegionWrapper::Pawn& pawn);

  // Written only by the handlers above, the active-team operations and the clears.
  static inline DataStructure::LegionParticipant mLegionInfo;
  static inline PawnMap mLegionPawnMap;
  static inline std::map<int32_t, std::vector<DataStructure::LegionGear>> mLegionGearMap;
  static inline std::map<int32_t, DataStructure::LegionSkill> mLegionSkillMap;
  static inline std::map<int32_t, std::vector<GearPtr>> mPawnSkillMap;
  static inline std::map<int32_t, DataStructure::LegionChapterRecord> mLegionChapterMap;
  static inline std::vector<int32_t> mLegionPawnCache;
  static inline LegionState mState = LegionState::Closed;
  static inline DataStructure::LegionSchedule mSchedule;
  static inline bool mTimeSynced = false;
};
