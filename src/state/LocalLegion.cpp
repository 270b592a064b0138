/*
 * Fills the Legion cache from world-connection messages and answers the screens' questions from
 * it. Awake empties the season's records, installs the roster adapter and subscribes the handlers;
 * each handler then decodes one message into the static maps. Team rules such as PawnAvailable and
 * VerifyActiveTeamForBattle join the active ids in mLegionInfo with the heroes in mLegionPawnMap,
 * so an active id means something only once its hero is loaded. Edits to the team stay local until
 * SyncActiveTeam sends them. The schedule follows its own path: a request, HandleTimeQuery, then
 * mTimeSynced, which SyncSchedule waits for.
 */
#include "state/LocalLegion.h"

#include <algorithm>
#include <cmath>

#include "core/Events.h"
#include "core/Localization.h"
#include "model/GearView.h"
#include "model/LegionBattleStat.h"
#include "model/LegionLoadoutView.h"
#include "model/LegionPawnView.h"
#include "model/LegionRoster.h"
#include "model/PawnView.h"
#include "model/PowerRatingHelper.h"
#include "model/WireRecord.h"
#include "net/NetReader.h"
#include "net/ServerProxyManager.h"
#include "net/ServerReplication.h"
#include "net/ServerRequest.h"
#include "net/TcpServerProxy.h"
#include "platform/ComponentRegistry.h"
#include "platform/Log.h"
#include "state/KeyedRecords.h"
#include "state/LocalPlayer.h"
#include "tables/LegionChapterTable.h"
#include "tables/PawnTable.h"

namespace {

const char* StateName(LegionState state) {
  switch (state) {
    case LegionState::Waiting:
      return "Waiting";
    case LegionState::Ongoing:
      return "Ongoing";
    default:
      return "Closed";
  }
}

// Valid slots run from 0 to kTeamSize - 1, so with a team of 4 index 3 passes while -1 and 4 fail.
// Check it before the cast to size_t, where a negative index would become a huge one.
bool IsSlot(int32_t index) { return index >= 0 && index < LocalLegion::kTeamSize; }

}  // namespace

// What the Legion views read of the cache, answered from it.
class LocalLegion::Roster final : public LegionWrapper::LegionRoster {
 public:
  std::shared_ptr<LegionWrapper::Pawn> GetLegionPawn(int32_t pawnID) const override {
    return LocalLegion::GetLegionPawn(pawnID);
  }
  std::vector<DataStructure::LegionGear> GetGearsByPawn(int32_t pawnID) const override {
    return LocalLegion::GetGearsByPawn(pawnID);
  }
  const DataStructure::LegionSkill* GetSkill(int32_t skillID) const override { return LocalLegion::GetSkill(skillID); }
  std::shared_ptr<DataStructure::GearInstance> CreateGI(const DataStructure::LegionSkill* skill) const override {
    return LocalLegion::CreateGI(skill);
  }
  Team GetActiveTeam() const override { return LocalLegion::GetActiveTeam(); }
};

// The adapter has no fields and forwards to static methods, so one function-local instance serves
// the whole process. Its address stays the same, which makes installing it again on a later wake
// harmless.
void LocalLegion::InstallRoster() {
  static const Roster roster;
  LegionWrapper::LegionRoster::Install(&roster);
}

int32_t LocalLegion::aliveCount() {
  return static_cast<int32_t>(std::count_if(mLegionPawnMap.begin(), mLegionPawnMap.end(),
                                            [](const auto& entry) { return !entry.second->dead(); }));
}

bool LocalLegion::IsOngoing() {
  const int64_t now = ServerReplication::serverTime();
  return mSchedule.mStartTime <= now && now <= mSchedule.mEndTime;
}

// The end second still counts as taking part, as it does in IsOngoing.
bool LocalLegion::isParticipant() { return mLegionInfo.mEndTime >= ServerReplication::serverTime(); }

LocalLegion::PawnPtr LocalLegion::GetLegionPawn(int32_t pawnID) {
  auto found = mLegionPawnMap.find(pawnID);
  return found == mLegionPawnMap.end() ? nullptr : found->second;
}

std::vector<LocalLegion::PawnPtr> LocalLegion::GetPawns() {
  std::vector<PawnPtr> list;
  for (const auto& [id, pawn] : mLegionPawnMap) list.push_back(pawn);
  return list;
}

std::vector<LocalLegion::PawnPtr> LocalLegion::GetPawns(int32_t baseClass) {
  std::vector<PawnPtr> list;
  for (const auto& [id, pawn] : mLegionPawnMap) {
    // A hero without a table row has no base class to compare and is left out, whatever class is
    // asked for.
    const auto& row = pawn->data();
    if (row && row->mBaseClass == baseClass) list.push_back(pawn);
  }
  return list;
}

std::vector<DataStructure::LegionGear> LocalLegion::GetGearsByPawn(int32_t pawnID) {
  auto found = mLegionGearMap.find(pawnID);
  return found == mLegionGearMap.end() ? std::vector<DataStructure::LegionGear>{} : found->second;
}

// The pointer leads into the map's own node. Loading other skills leaves it valid, loading the
// same skill again overwrites the record behind it, and ClearRecords makes it dangle, so don't
// keep it across a reset, wake or logout.
const DataStructure::LegionSkill* LocalLegion::GetSkill(int32_t skillID) {
  auto found = mLegionSkillMap.find(skillID);
  return found == mLegionSkillMap.end() ? nullptr : &found->second;
}

std::vector<LocalLegion::GearPtr> LocalLegion::GetSkillsByPawn(int32_t pawnID) {
  auto found = mPawnSkillMap.find(pawnID);
  return found == mPawnSkillMap.end() ? std::vector<GearPtr>{} : found->second;
}

std::shared_ptr<DataStructure::GearInstance> LocalLegion::CreateGI(const DataStructure::LegionSkill* skill) {
  // Null passes through, so the result of GetSkill can be handed in without a check.
  if (!skill) return nullptr;
  auto gi = std::make_shared<DataStructure::GearInstance>();
  gi->mID = skill->mID;
  gi->mKind = skill->mKind;
  gi->mExclusivePawnID = skill->mPawn;
  return gi;
}

std::array<LocalLegion::PawnPtr, LocalLegion::kTeamSize> LocalLegion::GetActiveTeam() {
  // The slots start as null pointers, and the loop only touches those with a nonzero id. Positions
  // are kept: ids {7, 0, 9, 0} give heroes in slots 0 and 2 and null in 1 and 3.
  std::array<PawnPtr, kTeamSize> team;
  for (std::size_t i = 0; i < team.size(); ++i)
    if (mLegionInfo.mActivePawns[i] != 0) team[i] = GetLegionPawn(mLegionInfo.mActivePawns[i]);
  return team;
}

std::vector<std::shared_ptr<Wrapper::Pawn>> LocalLegion::GetLastTeam() {
  std::vector<int32_t> ids;
  if (mLegionPawnMap.empty()) {
    // The brief list counts only while no Legion hero is loaded; a single loaded hero is enough to
    // make the map the source instead.
    ids = mLegionPawnCache;
  } else {
    for (const auto& [id, pawn] : mLegionPawnMap) ids.push_back(id);
  }
  std::vector<std::shared_ptr<Wrapper::Pawn>> team;
  for (int32_t id : ids)
    if (auto pawn = LocalPlayer::GetPawn(id)) team.push_back(std::move(pawn));
  return team;
}

bool LocalLegion::ChapterCleared(int32_t chapter) {
  // Chapter 0 stands for "no prerequisite": GetAvailableChapters passes mPrerequisite here, and
  // without this line a catalog's opening chapters could not become available.
  if (chapter == 0) return true;
  auto found = mLegionChapterMap.find(chapter);
  return found != mLegionChapterMap.end() && found->second.mCompleted;
}

bool LocalLegion::CatalogCleared() {
  for (const auto& row : LegionChapterTable::GetChaptersByCatalog(mSchedule.mCatalog))
    if (row && !ChapterCleared(row->mKind)) return false;
  return true;
}

std::vector<int32_t> LocalLegion::GetAvailableChapters() {
  std::vector<int32_t> chapters;
  // With chapter 1 (prerequisite 0) and chapter 2 (prerequisite 1), nothing cleared gives {1};
  // once 1 is completed the result is {2}, and once both are it is empty.
  for (const auto& row : LegionChapterTable::GetChaptersByCatalog(mSchedule.mCatalog))
    if (row && !ChapterCleared(row->mKind) && ChapterCleared(row->mPrerequisite)) chapters.push_back(row->mKind);
  return chapters;
}

// The hero table row's kind; the instance's kind without a row.
int32_t LocalLegion::KindOf(const LegionWrapper::Pawn& pawn) {
  const auto& row = pawn.data();
  return row ? row->mKind : pawn.kind();
}

bool LocalLegion::PawnAvailable(const LegionWrapper::Pawn* pawn) {
  std::string reason;
  return PawnAvailable(pawn, reason);
}

// The reason is cleared first, so text from an earlier refusal can't survive into this answer. A
// null hero is refused without text, so callers must go by the return value and not by an empty
// reason.
bool LocalLegion::PawnAvailable(const LegionWrapper::Pawn* pawn, std::string& reason) {
  reason.clear();
  if (!pawn) return false;
  if (pawn->dead()) {
    reason = Localization::Get("legion_pawn_dead");
    return false;
  }
  const int32_t kind = KindOf(*pawn);
  for (int32_t id : mLegionInfo.mActivePawns) {
    if (id <= 0) continue;
    const PawnPtr active = GetLegionPawn(id);
    // Kinds are compared rather than ids, so two different heroes of one kind exclude each other.
    // An active id whose hero isn't loaded blocks nothing.
    if (active && KindOf(*active) == kind) {
      reason = Localization::Get("legion_same_kind_pawn_in_team");
      return false;
    }
  }
  return true;
}

int64_t LocalLegion::PowerRating(std::span<const PawnPtr> pawns) {
  float sum = 0.0f;
  for (const PawnPtr& pawn : pawns)
    if (pawn) sum += PowerRatingHelper::GetPowerRatingOf(*pawn, pawn->loadout().get());
  // Converting NaN or infinity to an integer is undefined behaviour, hence the test before the
  // cast. A sum of 1234.9 becomes 1234.
  return std::isfinite(sum) ? static_cast<int64_t>(sum) : 0;
}

bool LocalLegion::VerifyActiveTeamForBattle(std::string& reason) {
  reason.clear();
  bool any = false;
  for (int32_t id : mLegionInfo.mActivePawns) {
    if (id <= 0) continue;
    const PawnPtr pawn = GetLegionPawn(id);
    // An id without a loaded hero counts as an empty slot, so a team made up only of such ids gets
    // the empty-team reason. One living hero is enough to pass; the other slots may be empty.
    if (!pawn) continue;
    if (pawn->dead()) {
      reason = Localization::Get("legion_pawn_in_team_dead");
      return false;
    }
    any = true;
  }
  if (!any) {
    reason = Localization::Get("legion_empty_battle_team");
    return false;
  }
  return true;
}

// Changes the local copy only; call SyncActiveTeam afterwards to send it. An index outside the
// team leaves both slots as they were.
void LocalLegion::SwapActivePawn(int32_t a, int32_t b) {
  if (!IsSlot(a) || !IsSlot(b)) return;
  std::swap(mLegionInfo.mActivePawns[static_cast<std::size_t>(a)],
            mLegionInfo.mActivePawns[static_cast<std::size_t>(b)]);
}

// Stores the id as given, without asking PawnAvailable, so the caller has to check the hero first.
// An id of 0 empties the slot.
void LocalLegion::ReplaceActivePawn(int32_t index, int32_t pawnID) {
  if (IsSlot(index)) mLegionInfo.mActivePawns[static_cast<std::size_t>(index)] = pawnID;
}

void LocalLegion::AssembleDefaultActiveTeam() {
  mLegionInfo.mActivePawns[0] = 0;
  std::size_t slot = 0;
  for (const auto& [id, pawn] : mLegionPawnMap) {
    if (slot >= mLegionInfo.mActivePawns.size()) break;
    // Each id is stored before the next hero is tested, so PawnAvailable already sees it and a
    // second hero of the same kind is passed over.
    if (PawnAvailable(pawn.get())) mLegionInfo.mActivePawns[slot++] = id;
  }
  SyncActiveTeam();
}

void LocalLegion::SyncActiveTeam() { ServerRequest::LegionActiveTeamSync(mLegionInfo.mActivePawns); }

void LocalLegion::QueryTimeIfNecessary() {
  // All three conditions must hold to skip the request. While the state is Closed or the end time
  // has passed, each call asks again.
  if (mTimeSynced && mState != LegionState::Closed && mSchedule.mEndTime >= ServerReplication::serverTime()) return;
  ServerRequest::LegionTimeQuery();
}

Routine LocalLegion::SyncSchedule() {
  // Lowered before the request, so an answer received earlier can't end the wait. The routine then
  // looks once per frame until HandleTimeQuery raises the flag.
  mTimeSynced = false;
  ServerRequest::LegionTimeQuery();
  while (!mTimeSynced) co_await NextFrame();
}

// Leaves mLegionInfo alone, which is the difference from Clear: a LegionReset message drops
// heroes, gear, skills, chapters and the last team but keeps coins and active ids.
void LocalLegion::ClearRecords() {
  mLegionGearMap.clear();
  mLegionPawnMap.clear();
  mLegionPawnCache.clear();
  mLegionSkillMap.clear();
  mPawnSkillMap.clear();
  mLegionChapterMap.clear();
}

void LocalLegion::Clear() {
  mLegionInfo = {};
  ClearRecords();
}

void LocalLegion::ClearAll() {
  Clear();
  mState = LegionState::Closed;
  mSchedule = {};
  mTimeSynced = false;
}

// Every handler reads its whole body before it changes anything.
void LocalLegion::HandleParticipantLoad(NetReader& reader) {
  DataStructure::LegionParticipant record;
  record.Read(reader);
  mLegionInfo = record;
}

void LocalLegion::HandleReset(NetReader&) { ClearRecords(); }

void LocalLegion::HandleTimeQuery(NetReader& reader) {
  const int16_t state = reader.ReadI16();
  DataStructure::LegionSchedule schedule;
  schedule.Read(reader);
  // Only 1 and 2 open the mode; any other number from the wire, such as 0 or 5, counts as Closed.
  mState = state == 1 ? LegionState::Waiting : state == 2 ? LegionState::Ongoing : LegionState::Closed;
  mSchedule = schedule;
  Log::Info("Legion Synced. Schedule: {0} start time: {1} end time: {2}", StateName(mState), mSchedule.mStartTime,
            mSchedule.mEndTime);
  // Raised once state and schedule are stored, because it tells SyncSchedule and
  // QueryTimeIfNecessary that both can be read.
  mTimeSynced = true;
}

void LocalLegion::HandleChapterLoad(NetReader& reader) {
  KeyedRecords::KeepI16List(reader, mLegionChapterMap, &DataStructure::LegionChapterRecord::mChapter);
}

void LocalLegion::HandleChapterUpdate(NetReader& reader) {
  KeyedRecords::KeepOne(reader, mLegionChapterMap, &DataStructure::LegionChapterRecord::mChapter);
}

void LocalLegion::HandlePawnLoad(NetReader& reader) {
  for (auto& record : WireRecord::ReadI16List<DataStructure::LegionPawn>(reader)) {
    // The id is copied out before the record is moved from. Reading it inside the call below would
    // depend on the order in which the arguments are evaluated.
    const int32_t id = record.mInstance.mID;
    // A hero loaded again gets a new view object. Anyone still holding the old pointer keeps the
    // old record and misses later battle updates, so look heroes up by id instead of storing them.
    mLegionPawnMap.insert_or_assign(
        id, std::make_shared<LegionWrapper::Pawn>(std::make_shared<DataStructure::LegionPawn>(std::move(record))));
  }
}

void LocalLegion::HandlePawnBriefLoad(NetReader& reader) {
  // The count is checked against the message before the vector is sized by it, at 4 bytes per id.
  const std::size_t count = WireRecord::CheckCount(reader, reader.ReadI16(), sizeof(int32_t));
  std::vector<int32_t> ids(count);
  for (int32_t& id : ids) id = reader.ReadI32();
  mLegionPawnCache = std::move(ids);
}

void LocalLegion::HandleGearLoad(NetReader& reader) {
  const int32_t pawnID = reader.ReadI32();
  const auto gears = WireRecord::ReadI16List<DataStructure::LegionGear>(reader);
  // Adds to the hero's list and doesn't replace it; the list is emptied only by ClearRecords.
  auto& list = mLegionGearMap[pawnID];
  list.insert(list.end(), gears.begin(), gears.end());
}

void LocalLegion::HandleSkillLoad(NetReader& reader) {
  for (const auto& skill : WireRecord::ReadI16List<DataStructure::LegionSkill>(reader)) {
    // A skill sent again replaces its view, so that no list shows it twice.
    if (const auto held = mLegionSkillMap.find(skill.mID); held != mLegionSkillMap.end())
      std::erase_if(mPawnSkillMap[held->second.mPawn],
                    [&skill](const GearPtr& g) { return g && g->id() == skill.mID; });
    mLegionSkillMap.insert_or_assign(skill.mID, skill);
    mPawnSkillMap[skill.mPawn].push_back(std::make_shared<Wrapper::Gear>(CreateGI(&skill)));
  }
}

void LocalLegion::HandleBattleStatsUpdate(NetReader& reader) {
  std::array<DataStructure::LegionBattleStat, kTeamSize> stats;
  // All kTeamSize entries are read first, as the message has a fixed length and unused entries
  // still take up space in it.
  for (auto& stat : stats) stat.Read(reader);
  for (const auto& stat : stats) {
    if (stat.mPawnID <= 0) continue;
    auto found = mLegionPawnMap.find(stat.mPawnID);
    if (found == mLegionPawnMap.end()) continue;
    // Writes into the held record, so views handed out earlier for this hero show the new life and
    // dead flag too.
    auto& record = found->second->legionPI();
    record.mDead = stat.mDead != 0;
    record.mLifePercent = stat.mLifePercent;
  }
}

void LocalLegion::HandleCoinUpdate(NetReader& reader) { mLegionInfo.mCoins = reader.ReadI32(); }

void LocalLegion::OnLogout() { ClearAll(); }

// Kept apart from the hooks so the rule depends on its arguments alone: (2, 0, true) is a return,
// while (2, 1, true) and (1, 0, true) are not.
bool LocalLegion::ReturnsFromLegionBattle(int32_t from, int32_t toDest, bool legionBattle) {
  constexpr int32_t kFromBattle = 2;
  constexpr int32_t kNoDestination = 0;
  return from == kFromBattle && toDest == kNoDestination && legionBattle;
}

void LocalLegion::OnCastleSessionStart(int32_t from, int32_t toDest) {
  // Both hooks must be set before either is called; otherwise the castle opens without the Legion
  // screens.
  if (!lastBattleWasLegion || !screenOpener) return;
  if (ReturnsFromLegionBattle(from, toDest, lastBattleWasLegion())) screenOpener(mSchedule.mCatalog);
}

void LocalLegion::Awake() {
  // Clear and not ClearAll, so a schedule already received survives a change of scene. It runs
  // before the subscriptions, so records delivered by the handlers aren't wiped.
  Clear();
  InstallRoster();
  TcpServerProxy& world = ServerProxyManager::worldServerProxy();
  world.Subscribe(PlayerMessage::LegionParticipantLoad, this, &LocalLegion::HandleParticipantLoad);
  world.Subscribe(PlayerMessage::LegionReset, this, &LocalLegion::HandleReset);
  world.Subscribe(PlayerMessage::LegionTimeQuery, this, &LocalLegion::HandleTimeQuery);
  world.Subscribe(PlayerMessage::LegionChapterLoad, this, &LocalLegion::HandleChapterLoad);
  world.Subscribe(PlayerMessage::LegionChapterUpdate, this, &LocalLegion::HandleChapterUpdate);
  world.Subscribe(PlayerMessage::LegionPawnLoad, this, &LocalLegion::HandlePawnLoad);
  world.Subscribe(PlayerMessage::LegionPawnBriefLoad, this, &LocalLegion::HandlePawnBriefLoad);
  world.Subscribe(PlayerMessage::LegionGearLoad, this, &LocalLegion::HandleGearLoad);
  world.Subscribe(PlayerMessage::LegionSkillLoad, this, &LocalLegion::HandleSkillLoad);
  world.Subscribe(PlayerMessage::LegionBattleStatsUpdate, this, &LocalLegion::HandleBattleStatsUpdate);
  world.Subscribe(PlayerMessage::LegionCoinUpdate, this, &LocalLegion::HandleCoinUpdate);
  Events::Subscribe(EventEnum::Logout, this, &LocalLegion::OnLogout);
}

void LocalLegion::Register() { ComponentRegistry::Register<LocalLegion>("LocalLegion"); }
