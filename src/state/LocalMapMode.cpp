/*
 * Holds one map run in static containers, fills them from server messages and answers queries over
 * them. The handlers merge records by id through InsertOrRefill; the queries look them up through
 * Find or walk the enemy list. The save record supplies the current zone, used when a zone query
 * gets an id below 1. SyncSave and HandleSaveUpdate pair up over mSaveUpdated: the first asks and
 * waits, the second stores the record and raises the flag.
 */
#include "state/LocalMapMode.h"

#include <cmath>

#include "model/ExploreEnemyInfo.h"
#include "model/ExploreEnemyState.h"
#include "model/ExplorePawnState.h"
#include "model/ExplorePawnView.h"
#include "model/ExploreSaveData.h"
#include "model/ExploreZoneInfo.h"
#include "model/MazeEnemyInfo.h"
#include "model/MazeEnemyState.h"
#include "model/MazePawnState.h"
#include "model/MazePawnView.h"
#include "model/MazeSaveData.h"
#include "model/MazeZoneInfo.h"
#include "model/PawnView.h"
#include "model/RealmPawn.h"
#include "model/WireRecord.h"
#include "net/NetPacket.h"
#include "net/NetReader.h"
#include "state/LocalPlayer.h"

namespace {

// Nearest integer, halves to the even neighbour (the default rounding mode).
int32_t RoundHalfEven(float value) { return static_cast<int32_t>(std::nearbyint(value)); }

// Stores each record under its key; a record already held keeps its first player id.
template <class Map, class Record, class Key>
void InsertOrRefill(Map& map, const Record& record, Key key) {
  // A refill writes in place, so an enemy keeps its position in the arrival order.
  // tsl::ordered_map iterators give only const access through second, hence value() for the
  // writes.
  auto it = map.find(key);
  if (it == map.end()) {
    map.emplace(key, record);
    return;
  }
  const int32_t player = it->second.mPlayer;
  it.value() = record;
  it.value().mPlayer = player;
}

// More specialised than the template above, so overload resolution picks it for std::map, whose
// iterators have no value().
template <class Record, class Key>
void InsertOrRefill(std::map<int32_t, Record>& map, const Record& record, Key key) {
  auto [it, inserted] = map.emplace(key, record);
  if (inserted) return;
  const int32_t player = it->second.mPlayer;
  it->second = record;
  it->second.mPlayer = player;
}

// The record held under the key, or null.
template <class Map>
const typename Map::mapped_type* Find(const Map& map, int32_t key) {
  // The pointer leads into the map itself and dangles once the entry is erased or the map cleared;
  // do not keep it across messages.
  const auto it = map.find(key);
  return it == map.end() ? nullptr : &it->second;
}

}  // namespace

#define MAP_MODE_TEMPLATE \
  template <class Save, class Zone, class Enemy, class PawnState, class EnemyState, class Leader>
#define MAP_MODE LocalMapMode<Save, Zone, Enemy, PawnState, EnemyState, Leader>

MAP_MODE_TEMPLATE
const Zone* MAP_MODE::GetZoneInfo(int32_t zoneId) { return Find(mZoneList, zoneId < 1 ? mSaveData.mZoneId : zoneId); }

MAP_MODE_TEMPLATE
std::vector<const Enemy*> MAP_MODE::GetZoneEnemys(int32_t zoneId) {
  if (zoneId < 1) zoneId = mSaveData.mZoneId;
  std::vector<const Enemy*> list;
  for (const auto& [id, enemy] : mEnemyList)
    if (enemy.mZone == zoneId) list.push_back(&enemy);
  return list;
}

MAP_MODE_TEMPLATE
const Enemy* MAP_MODE::GetEnemy(int32_t enemyId) { return Find(mEnemyList, enemyId); }

MAP_MODE_TEMPLATE
std::vector<int32_t> MAP_MODE::GetExploreSkills() {
  std::vector<int32_t> skills;
  for (const auto& [id, enemy] : mEnemyList)
    if (enemy.mState == RealmEncounterState::Cleared && enemy.mSelectId != 0) skills.push_back(enemy.mSelectId);
  return skills;
}

MAP_MODE_TEMPLATE
int32_t MAP_MODE::GetCurrentEnemys(bool total) {
  int32_t count = 0;
  // Any state but Idle counts as defeated. Five ordinary enemies, two of them Idle, give 3, or 5
  // with total, so IsBossUnlocked is false; without ordinary enemies both are 0 and it is true.
  for (const Enemy* enemy : GetZoneEnemys(0))
    if (enemy->mType == RealmEncounterType::Enemy && (total || enemy->mState != RealmEncounterState::Idle)) ++count;
  return count;
}

MAP_MODE_TEMPLATE
bool MAP_MODE::CurrentZoneCleared() {
  for (const Enemy* enemy : GetZoneEnemys(0))
    if (enemy->mState == RealmEncounterState::Idle) return false;
  return true;
}

MAP_MODE_TEMPLATE
const PawnState* MAP_MODE::GetPawnState(int32_t pawnId) { return Find(mPawnState, pawnId); }

MAP_MODE_TEMPLATE
const EnemyState* MAP_MODE::GetEnemyState(int32_t enemyId) { return Find(mEnemyState, enemyId); }

MAP_MODE_TEMPLATE
float MAP_MODE::GetPawnHpPercent(int32_t pawnId) {
  const PawnState* state = GetPawnState(pawnId);
  return state ? static_cast<float>(state->mHp) / 100.0f : 1.0f;
}

MAP_MODE_TEMPLATE
std::array<float, 4> MAP_MODE::GetPlayerHpPercent(std::span<const Wrapper::Pawn* const> playerTeam) {
  // Starts as four zeros, so skipped slots and those past the end of a short team stay 0; heroes
  // past the fourth are ignored.
  std::array<float, 4> hp{};
  for (std::size_t i = 0; i < hp.size() && i < playerTeam.size(); ++i)
    if (playerTeam[i] && playerTeam[i]->kind() > 0) hp[i] = GetPawnHpPercent(playerTeam[i]->id());
  return hp;
}

MAP_MODE_TEMPLATE
std::shared_ptr<Leader> MAP_MODE::GetExploreLeader() {
  const auto& roster = LocalPlayer::pawns();
  if (roster.empty() || !roster.front()) return nullptr;
  auto leader = std::make_shared<DataStructure::RealmPawn>();
  leader->mOriginalID = roster.front()->instance().mID;
  leader->mInstance = roster.front()->instance();
  // Must follow the copy of the instance, which would otherwise bring the roster id back; that id
  // lives on in mOriginalID.
  leader->mInstance.mID = 1;
  leader->mFlags = RealmPawnFlags::Recruited;
  leader->mLostEnergy = 0;
  leader->mPartyOrder = 0;
  return std::make_shared<Leader>(std::move(leader));
}

MAP_MODE_TEMPLATE
void MAP_MODE::SendLocation(int32_t x, int32_t y, void (*send)(const Save&)) {
  // Written before the send, which passes the whole record, so the message carries the new cell.
  mSaveData.mPositionX = x;
  mSaveData.mPositionY = y;
  send(mSaveData);
}

MAP_MODE_TEMPLATE
void MAP_MODE::PackBattleResult(NetPacket& packet, std::span<const MapModeBattlePawn> pawns) {
  packet.Push(static_cast<int32_t>(pawns.size()));
  for (const MapModeBattlePawn& pawn : pawns) {
    packet.Push(pawn.mPawnId);
    packet.Push(pawn.mTeam);
    packet.Push(pawn.mIndexInTeam);
    // 0.125 becomes 12.5 and is sent as 12, while 0.375 becomes 37.5 and is sent as 38.
    packet.Push(RoundHalfEven(pawn.mHpFraction * 100.0f));
    packet.Push(RoundHalfEven(pawn.mCharge));
  }
}

MAP_MODE_TEMPLATE
void MAP_MODE::ClearRun() {
  mSaveData.Clear();
  mZoneList.clear();
  mEnemyList.clear();
  mPawnState.clear();
  mEnemyState.clear();
  mSaveUpdated = false;
}

MAP_MODE_TEMPLATE
Routine MAP_MODE::SyncSave(void (*ask)()) {
  // Only the flag drops here; the old record stays in mSaveData until HandleSaveUpdate replaces
  // it. With a current save already received, nothing is sent and the routine ends without waiting
  // a frame.
  if (!mSaveData.IsEffectived()) mSaveUpdated = false;
  if (!mSaveUpdated) ask();
  while (!mSaveUpdated) co_await NextFrame();
}

MAP_MODE_TEMPLATE
void MAP_MODE::HandleSaveUpdate(NetReader& reader) {
  Save save;
  save.Read(reader);
  mSaveData = save;
  mSaveUpdated = true;
}

MAP_MODE_TEMPLATE
void MAP_MODE::HandleZoneUpdate(NetReader& reader) {
  Zone zone;
  zone.Read(reader);
  InsertOrRefill(mZoneList, zone, static_cast<int32_t>(zone.mZone));
}

MAP_MODE_TEMPLATE
void MAP_MODE::HandleEnemyUpdate(NetReader& reader) {
  // Merges: enemies that the message does not name stay. If it names one id twice, the later
  // record wins, except for the player id.
  for (const Enemy& enemy : WireRecord::ReadI32List<Enemy>(reader)) InsertOrRefill(mEnemyList, enemy, enemy.mID);
}

MAP_MODE_TEMPLATE
void MAP_MODE::HandleDataDelete(NetReader&) {
  // Unlike ClearRun, this leaves the save record and mSaveUpdated alone, so the current zone id
  // survives.
  mZoneList.clear();
  mEnemyList.clear();
  mPawnState.clear();
  mEnemyState.clear();
}

MAP_MODE_TEMPLATE
void MAP_MODE::HandlePawnStateUpdate(NetReader& reader) {
  for (const PawnState& state : WireRecord::ReadI32List<PawnState>(reader))
    InsertOrRefill(mPawnState, state, state.mPawnId);
}

MAP_MODE_TEMPLATE
void MAP_MODE::HandleEnemyStateUpdate(NetReader& reader) {
  for (const EnemyState& state : WireRecord::ReadI32List<EnemyState>(reader))
    InsertOrRefill(mEnemyState, state, state.mEnemyId);
}

MAP_MODE_TEMPLATE
void MAP_MODE::HandleEnemyStateDelete(NetReader& reader) { mEnemyState.erase(reader.ReadI32()); }

#undef MAP_MODE
#undef MAP_MODE_TEMPLATE

// The member definitions live in this source file, so both modes are instantiated here; a further
// mode needs its own instantiation, or its users fail to link.
template class LocalMapMode<DataStructure::MazeSaveData, DataStructure::MazeZoneInfo, DataStructure::MazeEnemyInfo,
                            DataStructure::MazePawnState, DataStructure::MazeEnemyState, MazeWrapper::Pawn>;
template class LocalMapMode<DataStructure::ExploreSaveData, DataStructure::ExploreZoneInfo,
                            DataStructure::ExploreEnemyInfo, DataStructure::ExplorePawnState,
                            DataStructure::ExploreEnemyState, ExploreWrapper::Pawn>;
