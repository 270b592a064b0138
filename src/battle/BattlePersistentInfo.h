#pragma once
// BattlePersistentInfo: the one process-wide record of the battle to be fought next
// (or being fought). The battle-start handlers write it before the battle scene loads;
// the battle modes, pawns, AI, preloader and stage read it while the battle runs, and
// the castle caches read the mode, chapter and result after it. It survives every
// scene load and nothing resets it when a battle ends: the next start overwrites it.
//
// A battle start runs Clear, then the team, talent and mode setters, and SetBattleInfo
// last (it alone marks the record as set up). Multi-round battles store the per-round
// lists after Clear and call StartNextRound before each round.
//
// Collections that may be absent are returned as pointers, null when absent; the
// record owns them. Hero records, enemy descriptions and the replay source are shared
// with whoever built them and never copied. Main thread only.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "model/BattleMode.h"
#include "model/BattleResult.h"
#include "model/ReplayType.h"
#include "tables/BattleAttributeGroup.h"
#include "tables/OffensiveOrDefensive.h"

class NetReader;
struct ChapterStageDesc;
namespace DataStructure {
class BattlePawnProxyDesc;
class GuildWarBattle;
class PawnBattleInfoAggregation;
class PawnInstance;
class TalentInstance;
}  // namespace DataStructure
namespace Wrapper {
class Gear;
class Pawn;
}  // namespace Wrapper

class BattlePersistentInfo {
 public:
  using Member = std::shared_ptr<DataStructure::PawnBattleInfoAggregation>;
  using Team = std::vector<Member>;
  using Talents = std::vector<DataStructure::TalentInstance>;
  // One per player member; none for a member whose class the Legion catalog leaves as it is.
  using Scales = std::vector<std::optional<DataStructure::BattleAttributeGroup>>;
  using Fractions = std::vector<float>;
  using ProxyList = std::vector<std::shared_ptr<DataStructure::BattlePawnProxyDesc>>;
  using GearList = std::vector<std::shared_ptr<Wrapper::Gear>>;

  static constexpr int32_t PlayerTeamSize = 4;
  // A series has at most this many rounds: 0, 1, 2.
  static constexpr int32_t kMaxRounds = 3;

  // ---- Read access
  static bool empty() { return mEmpty; }
  static BattleMode mode() { return mMode; }
  static int32_t chapterKind() { return mChapterKind; }
  static int16_t difficulty() { return mDifficulty; }
  static const std::string& nameKey() { return mNameKey; }
  static const std::string& orderKey() { return mOrderKey; }
  static int16_t staminaCost() { return mStaminaCost; }
  // Null until a chapter with a layout row was set up, and after Clear.
  static const std::shared_ptr<const ChapterStageDesc>& stageDesc() { return mStageDesc; }
  static OffensiveOrDefensive offensiveOrDefensive() { return mOffensiveOrDefensive; }
  static float objectiveDuration() { return mObjectiveDuration; }
  static int32_t challengeLevel() { return mChallengeLevel; }
  static int64_t progression() { return mProgression; }
  static ReplayType replayType() { return mReplayType; }
  // The guild war battle a replay was requested for; null for arena replays.
  static const std::shared_ptr<const DataStructure::GuildWarBattle>& replayData() { return mReplayData; }
  // Written by the battle modes when the server's end reply arrives.
  static BattleResult battleResult() { return mBattleResult; }
  static void SetBattleResult(BattleResult result) { mBattleResult = result; }
  static const Team* playerTeam() { return Get(mPlayerPawns); }
  static const Team* enemyTeam() { return Get(mEnemyPawns); }
  static const Scales* playerExtraAttributeScale() { return Get(mPlayerExtraScales); }
  static const Fractions* playerTeamHpPercents() { return Get(mPlayerTeamHpPercents); }
  static const Fractions* enemyHpPercents() { return Get(mEnemyHpPercents); }
  static const std::vector<bool>* enemyDead() { return Get(mEnemyDead); }
  static const Talents* playerTalents() { return Get(mPlayerTalents); }
  static const Talents* enemyTalents() { return Get(mEnemyTalents); }
  // One gear per team synergy the side's heroes activate (kind: the synergy's gear
  // kind); null when none is active, and for the enemy unless it was asked for.
  static const GearList* playerTeamSynergy() { return Get(mPlayerTeamSynergy); }
  static const GearList* enemyTeamSynergy() { return Get(mEnemyTeamSynergy); }
  // The team skills this battle offers (Maze); null when it offers none.
  static const GearList* playerTeamSkills() { return Get(mPlayerTeamSkills); }
  // The stored team skills the hero can use, in stored order; null when none are stored.
  static std::optional<GearList> GetBattleSkillList(const Wrapper::Pawn& pawn);
  static int32_t opponentID() { return mOpponentID; }
  static int32_t opponentGuild() { return mOpponentGuild; }
  static const ProxyList& enemyProxyDescList() { return mEnemyProxyDescList; }

  static int32_t Round() { return mRound; }
  static void SetRound(int32_t round) { mRound = round; }
  static bool IsPlayerTeamEmpty() { return mIsPlayerTeamEmpty; }
  static void SetIsPlayerTeamEmpty(bool value) { mIsPlayerTeamEmpty = value; }
  static bool IsEnemyTeamEmpty() { return mIsEnemyTeamEmpty; }
  static void SetIsEnemyTeamEmpty(bool value) { mIsEnemyTeamEmpty = value; }

  // The reader over the replay stream, positioned at the recorded part; null when none
  // was stored. The pointer keeps the stream's bytes alive for as long as it is held,
  // even after another stream replaces it here.
  static std::shared_ptr<NetReader> GetReplayStream() { return mReplayStream; }

  // ---- Derived values
  // A battle is set up and it is no replay.
  static bool allowManualUltraControll() { return !mEmpty && mMode != BattleMode::Replay; }
  // The average level of the player team's heroes with an id above 0, truncated; 0
  // when there are none. Cached on the first read that finds any.
  static int32_t averageLevel();
  // True when the team is absent, has no entries, or no entry holds a hero kind.
  static bool IsEmptyTeam(const Team* pawns);
  // True when the hero instance is, by identity, one of the enemy team's heroes.
  static bool IsEnemyTeam(const DataStructure::PawnInstance& instance);

  // ---- Writers
  // Marks the record empty and drops the teams, synergies, team skills, talents,
  // fractions, stage and rounds.
  // The mode, side, replay type, data and stream, opponent, objective duration and the
  // two emptiness flags stay.
  static void Clear();
  // Marks the record set up for the mode and chapter, then copies what the chapter
  // tables say of it: the stage and side from its layout row (when it has one), and
  // the name and order keys (Legion: none; GuildChapter and Xeno: from their rows).
  static void SetBattleInfo(BattleMode mode, int32_t chapter);
  // Stores the team and the synergies it activates.
  static void SetPlayerTeam(std::optional<Team> pawns);
  // Stores the team; its synergies only when addSynergy is set (replays and rounds).
  static void SetEnemyTeam(std::optional<Team> pawns, bool addSynergy);
  static void SetPlayerTeamSkills(std::optional<GearList> skills) { mPlayerTeamSkills = std::move(skills); }

  static void SetBattleChallengeLevel(int32_t level) { mChallengeLevel = level; }
  static void SetBattleProgression(int64_t progression) { mProgression = progression; }
  static void SetPlayerScale(std::optional<Scales> scales);
  static void SetPlayerTalents(std::optional<Talents> talents);
  static void SetEnemyTalents(std::optional<Talents> talents);
  static void SetPlayerHpPercents(std::optional<Fractions> percents);
  static void SetEnemyHpPercents(std::optional<Fractions> percents);
  static void SetEnemyDead(std::optional<std::vector<bool>> dead);
  static void SetOpponentID(int32_t id) { mOpponentID = id; }
  static void SetOpponentGuild(int32_t guild) { mOpponentGuild = guild; }
  static void SetReplayType(ReplayType type) { mReplayType = type; }
  static void SetReplayData(std::shared_ptr<const DataStructure::GuildWarBattle> data);
  // Takes the gathered stream and makes the reader over it, positioned at `position`
  // (behind the header the caller has read). A position past the end stores no stream.
  static void SetReplayStream(std::vector<uint8_t> bytes, std::size_t position);
  static void SetPlayerTeams(std::optional<std::vector<Team>> teams);
  static void SetEnemyTeams(std::optional<std::vector<Team>> teams);
  static void AddEnemyProxy(std::shared_ptr<DataStructure::BattlePawnProxyDesc> desc);

  // Installs the next round's teams: false once the series is over (the teams stay as
  // they were) or when either side of the new round has no hero.
  static bool StartNextRound();

 private:
  template <class T>
  static const T* Get(const std::optional<T>& value) {
    return value ? &*value : nullptr;
  }

  static bool mEmpty;
  static BattleMode mMode;
  static int32_t mChapterKind;
  static int16_t mDifficulty;
  static std::string mNameKey;
  static std::string mOrderKey;
  static int16_t mStaminaCost;
  static std::shared_ptr<const ChapterStageDesc> mStageDesc;
  static OffensiveOrDefensive mOffensiveOrDefensive;
  static float mObjectiveDuration;
  static int32_t mChallengeLevel;
  static int64_t mProgression;
  static ReplayType mReplayType;
  static std::shared_ptr<const DataStructure::GuildWarBattle> mReplayData;
  static BattleResult mBattleResult;
  static std::optional<Team> mPlayerPawns;
  static std::optional<Team> mEnemyPawns;
  static std::optional<GearList> mPlayerTeamSynergy;
  static std::optional<GearList> mEnemyTeamSynergy;
  static std::optional<GearList> mPlayerTeamSkills;
  static std::optional<Scales> mPlayerExtraScales;
  static std::optional<Talents> mPlayerTalents;
  static std::optional<Talents> mEnemyTalents;
  static std::optional<std::vector<Team>> mPlayerTeams;
  static std::optional<std::vector<Team>> mEnemyTeams;
  static int32_t mRound;
  static int32_t mOpponentID;
  static int32_t mOpponentGuild;
  static std::optional<Fractions> mPlayerTeamHpPercents;
  static std::optional<std::vector<bool>> mEnemyDead;
  static std::optional<Fractions> mEnemyHpPercents;
  static int32_t mAverageLevel;
  static ProxyList mEnemyProxyDescList;
  static std::shared_ptr<NetReader> mReplayStream;
  static bool mIsPlayerTeamEmpty;
  static bool mIsEnemyTeamEmpty;
};
