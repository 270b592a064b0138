/*
 * Holds the static state of the battle to be fought and the logic that derives values from it.
 * Installing a team also computes its synergy gears and its emptiness flag, so those three stay in
 * step as long as teams go in through SetPlayerTeam and SetEnemyTeam. For a series, StartNextRound
 * moves the round counter and feeds the stored lists through these same two setters. Clear has to
 * run before the other setters, because it drops the teams, talents and round lists they store.
 * Looking up a chapter overwrites just the fields its table rows supply.
 */
#include "battle/BattlePersistentInfo.h"

#include <limits>
#include <utility>

#include "model/BattlePawnProxyDesc.h"
#include "model/GearView.h"
#include "model/GuildWarBattle.h"
#include "model/PawnBattleInfoAggregation.h"
#include "model/PawnInstance.h"
#include "model/PawnView.h"
#include "model/TalentInstance.h"
#include "net/NetReader.h"
#include "platform/Log.h"
#include "tables/BattleAttributeGroup.h"
#include "tables/ChapterLayoutTable.h"
#include "tables/ChapterStageDesc.h"
#include "tables/GuildChapterTable.h"
#include "tables/TeamSynergyTable.h"
#include "tables/XenoChapterTable.h"

bool BattlePersistentInfo::mEmpty = true;
BattleMode BattlePersistentInfo::mMode = BattleMode::Campaign;
int32_t BattlePersistentInfo::mChapterKind = 0;
int16_t BattlePersistentInfo::mDifficulty = 0;
std::string BattlePersistentInfo::mNameKey;
std::string BattlePersistentInfo::mOrderKey;
int16_t BattlePersistentInfo::mStaminaCost = 0;
std::shared_ptr<const ChapterStageDesc> BattlePersistentInfo::mStageDesc;
OffensiveOrDefensive BattlePersistentInfo::mOffensiveOrDefensive = OffensiveOrDefensive::Unknown;
float BattlePersistentInfo::mObjectiveDuration = 180.0f;
int32_t BattlePersistentInfo::mChallengeLevel = 0;
int64_t BattlePersistentInfo::mProgression = 0;
ReplayType BattlePersistentInfo::mReplayType = ReplayType::Arena;
std::shared_ptr<const DataStructure::GuildWarBattle> BattlePersistentInfo::mReplayData;
BattleResult BattlePersistentInfo::mBattleResult = BattleResult::Undecided;
std::optional<BattlePersistentInfo::Team> BattlePersistentInfo::mPlayerPawns;
std::optional<BattlePersistentInfo::Team> BattlePersistentInfo::mEnemyPawns;
std::optional<BattlePersistentInfo::GearList> BattlePersistentInfo::mPlayerTeamSynergy;
std::optional<BattlePersistentInfo::GearList> BattlePersistentInfo::mEnemyTeamSynergy;
std::optional<BattlePersistentInfo::GearList> BattlePersistentInfo::mPlayerTeamSkills;
std::optional<BattlePersistentInfo::Scales> BattlePersistentInfo::mPlayerExtraScales;
std::optional<BattlePersistentInfo::Talents> BattlePersistentInfo::mPlayerTalents;
std::optional<BattlePersistentInfo::Talents> BattlePersistentInfo::mEnemyTalents;
std::optional<std::vector<BattlePersistentInfo::Team>> BattlePersistentInfo::mPlayerTeams;
std::optional<std::vector<BattlePersistentInfo::Team>> BattlePersistentInfo::mEnemyTeams;
// -1 means that no round has begun; the first StartNextRound turns it into round 0.
int32_t BattlePersistentInfo::mRound = -1;
int32_t BattlePersistentInfo::mOpponentID = 0;
int32_t BattlePersistentInfo::mOpponentGuild = 0;
std::optional<BattlePersistentInfo::Fractions> BattlePersistentInfo::mPlayerTeamHpPercents;
std::optional<std::vector<bool>> BattlePersistentInfo::mEnemyDead;
std::optional<BattlePersistentInfo::Fractions> BattlePersistentInfo::mEnemyHpPercents;
// 0 means not computed yet. averageLevel fills it and Clear sets it back to 0.
int32_t BattlePersistentInfo::mAverageLevel = 0;
BattlePersistentInfo::ProxyList BattlePersistentInfo::mEnemyProxyDescList;
std::shared_ptr<NetReader> BattlePersistentInfo::mReplayStream;
bool BattlePersistentInfo::mIsPlayerTeamEmpty = false;
bool BattlePersistentInfo::mIsEnemyTeamEmpty = false;

namespace {

// The gathered replay bytes and the reader over them, allocated together so that the
// reader's view can never outlive the bytes it reads.
struct ReplayStreamHolder {
  // The reader is built over the member bytes, not over the parameter, which has been moved from
  // by then. This relies on bytes being declared before reader, since members are initialised in
  // declaration order.
  explicit ReplayStreamHolder(std::vector<uint8_t> stream) : bytes(std::move(stream)), reader(bytes) {}
  // Copying is barred because a copied reader would still look at the bytes of the holder it came
  // from.
  ReplayStreamHolder(const ReplayStreamHolder&) = delete;
  ReplayStreamHolder& operator=(const ReplayStreamHolder&) = delete;

  const std::vector<uint8_t> bytes;
  NetReader reader;
};

}  // namespace

// Empty slots and heroes with an id of 0 or less count neither in the sum nor in the divisor.
// Levels 240, 241 and 243 add up to 724, and 724 / 3 gives 241. If nobody qualifies, the cache
// stays 0 and the next call looks again.
int32_t BattlePersistentInfo::averageLevel() {
  if (mAverageLevel == 0 && mPlayerPawns) {
    int64_t sum = 0;
    int64_t count = 0;
    for (const Member& member : *mPlayerPawns) {
      if (!member || member->mPawnInstance.mID <= 0) continue;
      sum += member->mPawnInstance.mLevel;
      ++count;
    }
    if (count > 0) mAverageLevel = static_cast<int32_t>(sum / count);
  }
  return mAverageLevel;
}

bool BattlePersistentInfo::IsEmptyTeam(const Team* pawns) {
  if (pawns == nullptr) return true;
  for (const Member& member : *pawns)
    if (member && member->mPawnInstance.mKind != 0) return false;
  return true;
}

bool BattlePersistentInfo::IsEnemyTeam(const DataStructure::PawnInstance& instance) {
  if (!mEnemyPawns) return false;
  // Compares addresses, so an equal copy of an enemy's instance does not match; the caller must
  // pass the very object the team holds.
  for (const Member& member : *mEnemyPawns)
    if (member && &member->mPawnInstance == &instance) return true;
  return false;
}

void BattlePersistentInfo::Clear() {
  mEmpty = true;
  mPlayerPawns.reset();
  mEnemyPawns.reset();
  mPlayerTeamSynergy.reset();
  mEnemyTeamSynergy.reset();
  mPlayerTeamSkills.reset();
  mPlayerExtraScales.reset();
  mPlayerTalents.reset();
  mPlayerTeamHpPercents.reset();
  mEnemyTalents.reset();
  mEnemyDead.reset();
  mEnemyHpPercents.reset();
  mStageDesc.reset();
  mPlayerTeams.reset();
  mEnemyTeams.reset();
  mEnemyProxyDescList.clear();
  mChapterKind = 0;
  mDifficulty = 0;
  mStaminaCost = 0;
  mChallengeLevel = 0;
  mProgression = 0;
  mAverageLevel = 0;
  mNameKey.clear();
  mOrderKey.clear();
  mBattleResult = BattleResult::Undecided;
  // Back to the state before round 0, so that a series stored after this starts at its first
  // entry.
  mRound = -1;
}

void BattlePersistentInfo::SetBattleInfo(BattleMode mode, int32_t chapter) {
  mEmpty = false;
  mMode = mode;
  mChapterKind = chapter;

  // Without a layout row the stage and side keep their earlier values; straight after Clear that
  // means a null stage. The stage description is copied, so the record holds its own object apart
  // from the row.
  if (const auto layout = ChapterLayoutTable::Get(chapter)) {
    mStageDesc = std::make_shared<const ChapterStageDesc>(layout->mStageDesc);
    mOffensiveOrDefensive = layout->mOffsensiveOrDefensive;
  }

  switch (mode) {
    case BattleMode::Legion:
      mNameKey.clear();
      mOrderKey.clear();
      break;
    case BattleMode::GuildChapter:
      if (const auto row = GuildChapterTable::Get(chapter)) {
        mNameKey = row->mNameKey;
        mOrderKey = row->mOrderKey;
      } else {
        // The battle can still be fought; only its title is unknown.
        Log::Error("SetBattleInfo: no guild chapter {0}, chapter name left as it was.", chapter);
      }
      break;
    case BattleMode::Xeno:
      if (const auto row = XenoChapterTable::Get(chapter)) {
        mDifficulty = row->mDifficulty;
        mNameKey = row->mNameKey;
        mOrderKey = row->mOrderKey;
        mStaminaCost = row->mStaminaCost;
      } else {
        Log::Error("SetBattleInfo: no Xeno chapter {0}, chapter name and costs left as they were.", chapter);
      }
      break;
    default:
      break;
  }
}

namespace {

// One gear per synergy the team's hero kinds activate; none when no synergy is active.
std::optional<BattlePersistentInfo::GearList> SynergyOf(const BattlePersistentInfo::Team* team) {
  // An empty slot is passed on as kind 0, which keeps one entry per slot. An absent team gives an
  // empty list.
  std::vector<int32_t> kinds;
  if (team)
    for (const auto& member : *team) kinds.push_back(member ? member->mPawnInstance.mKind : 0);
  const auto synergies = TeamSynergyTable::GetActiveSynergyOfPawnKinds(kinds);
  // No synergy is reported as an absent list and not as an empty one, so the accessors return null
  // for it.
  if (synergies.empty()) return std::nullopt;
  BattlePersistentInfo::GearList gears;
  for (const auto& synergy : synergies) {
    auto gi = std::make_shared<DataStructure::GearInstance>();
    gi->mKind = synergy->mGearKind;
    gears.push_back(std::make_shared<Wrapper::Gear>(std::move(gi)));
  }
  return gears;
}

}  // namespace

void BattlePersistentInfo::SetPlayerTeam(std::optional<Team> pawns) {
  // The team must be stored first, since the next two lines read it back through playerTeam(). An
  // absent team becomes a null pointer there, which yields the synergies of an empty list and sets
  // the emptiness flag.
  mPlayerPawns = std::move(pawns);
  mPlayerTeamSynergy = SynergyOf(playerTeam());
  mIsPlayerTeamEmpty = IsEmptyTeam(playerTeam());
}

void BattlePersistentInfo::SetEnemyTeam(std::optional<Team> pawns, bool addSynergy) {
  mEnemyPawns = std::move(pawns);
  // Dropped up front so that a call without addSynergy does not leave the previous enemy team's
  // synergies in place.
  mEnemyTeamSynergy.reset();
  if (addSynergy) mEnemyTeamSynergy = SynergyOf(enemyTeam());
  mIsEnemyTeamEmpty = IsEmptyTeam(enemyTeam());
}

std::optional<BattlePersistentInfo::GearList> BattlePersistentInfo::GetBattleSkillList(const Wrapper::Pawn& pawn) {
  // Absent and empty differ here: no value means the battle stored no team skills, an empty list
  // means that this hero can use none of them.
  if (!mPlayerTeamSkills) return std::nullopt;
  GearList usable;
  for (const auto& skill : *mPlayerTeamSkills)
    if (skill && pawn.CanUseSkill(*skill)) usable.push_back(skill);
  return usable;
}

void BattlePersistentInfo::SetPlayerScale(std::optional<Scales> scales) { mPlayerExtraScales = std::move(scales); }
void BattlePersistentInfo::SetPlayerTalents(std::optional<Talents> talents) { mPlayerTalents = std::move(talents); }
void BattlePersistentInfo::SetEnemyTalents(std::optional<Talents> talents) { mEnemyTalents = std::move(talents); }
void BattlePersistentInfo::SetPlayerHpPercents(std::optional<Fractions> percents) {
  mPlayerTeamHpPercents = std::move(percents);
}
void BattlePersistentInfo::SetEnemyHpPercents(std::optional<Fractions> percents) {
  mEnemyHpPercents = std::move(percents);
}
void BattlePersistentInfo::SetEnemyDead(std::optional<std::vector<bool>> dead) { mEnemyDead = std::move(dead); }
void BattlePersistentInfo::SetReplayData(std::shared_ptr<const DataStructure::GuildWarBattle> data) {
  mReplayData = std::move(data);
}
void BattlePersistentInfo::SetPlayerTeams(std::optional<std::vector<Team>> teams) { mPlayerTeams = std::move(teams); }
void BattlePersistentInfo::SetEnemyTeams(std::optional<std::vector<Team>> teams) { mEnemyTeams = std::move(teams); }

void BattlePersistentInfo::SetReplayStream(std::vector<uint8_t> bytes, std::size_t position) {
  // A position equal to the size is accepted and leaves the reader at the end. For a position
  // beyond it, the earlier stream is dropped too, so no reader of another replay remains.
  if (position > bytes.size()) {
    Log::Error("SetReplayStream: position {0} lies beyond the {1} bytes of the stream, no stream stored.", position,
               bytes.size());
    mReplayStream.reset();
    return;
  }
  auto holder = std::make_shared<ReplayStreamHolder>(std::move(bytes));
  holder->reader.Skip(position);
  // The returned reader shares ownership of the holder and so of the bytes.
  mReplayStream = std::shared_ptr<NetReader>(holder, &holder->reader);
}

void BattlePersistentInfo::AddEnemyProxy(std::shared_ptr<DataStructure::BattlePawnProxyDesc> desc) {
  mEnemyProxyDescList.push_back(std::move(desc));
}

bool BattlePersistentInfo::StartNextRound() {
  // Cleared before the series check, so after a finished series both flags are false although the
  // call returns false. That tells the end of a series from a round with an empty side.
  mIsPlayerTeamEmpty = false;
  mIsEnemyTeamEmpty = false;
  // Calls after Clear give rounds 0, 1 and 2; the fourth reaches 3, which equals kMaxRounds, and
  // returns false with the teams untouched. The counter stops at the largest int32_t, because
  // going past it would be signed overflow.
  if (mRound < 0) {
    mRound = 0;
  } else if (mRound < std::numeric_limits<int32_t>::max()) {
    ++mRound;
  }
  if (mRound >= kMaxRounds) return false;

  // A round the stored series does not reach fields no team.
  const auto roundOf = [](const std::optional<std::vector<Team>>& teams) -> std::optional<Team> {
    if (!teams || static_cast<std::size_t>(mRound) >= teams->size()) return std::nullopt;
    // Returns a copy of the member list, so the stored series stays whole; the heroes themselves
    // are shared with it.
    return (*teams)[static_cast<std::size_t>(mRound)];
  };
  SetPlayerTeam(roundOf(mPlayerTeams));
  SetEnemyTeam(roundOf(mEnemyTeams), true);
  return !mIsPlayerTeamEmpty && !mIsEnemyTeamEmpty;
}
