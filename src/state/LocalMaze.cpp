/*
 * Adds the Maze's own rules to the shared map state: door states, progress towards the boss,
 * chosen skills, enemy teams and the finished flag. Most answers combine the save record and the
 * current event group with rows of the Maze tables. The inherited handlers fill the shared state,
 * while HandleGroupUpdate stores the group and derives mMazeFinished from it. Awake clears the run
 * before it subscribes them all.
 */
#include "state/LocalMaze.h"

#include "core/Events.h"
#include "model/GearInstance.h"
#include "model/GearView.h"
#include "model/PawnView.h"
#include "model/ServerRequestBattle.h"
#include "net/NetReader.h"
#include "net/ServerProxyManager.h"
#include "net/ServerRequest.h"
#include "net/TcpServerProxy.h"
#include "platform/ComponentRegistry.h"
#include "state/LocalPlayer.h"
#include "state/LocalRealm.h"
#include "tables/MazeChapterTable.h"
#include "tables/MazeEnemyTable.h"
#include "tables/MazeGroupTable.h"
#include "tables/MazeSkillTable.h"

// The two directions differ in scope: a key finds its row in any chapter, while a chapter-local id
// is resolved in the chapter of the save's current zone. If row 12 has zone id 2, then 12 with
// isIndex gives 2.
int32_t LocalMaze::switchZoneId(int32_t zoneId, bool isIndex) {
  if (isIndex) {
    const auto row = MazeChapterTable::Get(zoneId);
    return row ? row->mZoneId : zoneId;
  }
  const auto current = MazeChapterTable::Get(mSaveData.mZoneId);
  return current ? MazeChapterTable::GetZoneIndex(current->mChapterId, zoneId) : zoneId;
}

ExploreDoorState LocalMaze::GetDoorState(int32_t nextZoneId) {
  // Tested first, so zones already reached stay open whatever the group's state. With mMaxZoneId
  // 7, the door to 7 is Opened; the door to 8 is Unlocked only while the player is in zone 7 and
  // its group is Finished.
  if (mSaveData.mMaxZoneId >= nextZoneId) return ExploreDoorState::Opened;
  if (isCurrentZone() && mGroupData.mState == MazeGroupType::Finished) return ExploreDoorState::Unlocked;
  return ExploreDoorState::Locked;
}

int32_t LocalMaze::MinPawnRarity() {
  const auto row = MazeChapterTable::Get(mSaveData.mZoneId);
  return row ? row->mStarLevel : 0;
}

bool LocalMaze::IsPawnEnable(const Wrapper::Pawn& pawn) {
  return pawn.rarity() >= MinPawnRarity() && IsPawnAlive(pawn.id());
}

int32_t LocalMaze::GetEventProgress(bool total) {
  const auto groups = MazeGroupTable::GetGroupList(mGroupData.mGroupId);
  // Away from the furthest zone, the current zone counts as fully done, so both calls give the
  // same number.
  if (total || !isCurrentZone()) return static_cast<int32_t>(groups.size());
  int32_t count = 0;
  for (const auto& group : groups) {
    // Relies on the groups coming in rising key order. With keys 11, 12, 13 and current group 12,
    // the count is 2.
    if (group->mKeyId > mGroupData.mGroupId) break;
    ++count;
  }
  return count;
}

int32_t LocalMaze::GetBossProgress() {
  const auto zones = MazeChapterTable::GetChapterZones(mSaveData.mZoneId);
  int32_t passed = 0;
  for (const auto& zone : zones) {
    // Zones before the furthest one count as passed, which again needs rising keys. With zones 11,
    // 12, 13 and mMaxZoneId 12, one is passed and 2 remain; once the group is Rewarded or
    // Finished, 1 remains.
    if (zone->mKeyId >= mSaveData.mMaxZoneId) break;
    ++passed;
  }
  if (mGroupData.mState == MazeGroupType::Rewarded || mGroupData.mState == MazeGroupType::Finished) ++passed;
  return static_cast<int32_t>(zones.size()) - passed;
}

std::vector<std::shared_ptr<Wrapper::Gear>> LocalMaze::GetMazeSkills() {
  std::vector<std::shared_ptr<Wrapper::Gear>> skills;
  for (const auto& [id, enemy] : mEnemyList) {
    if (enemy.mState != RealmEncounterState::Cleared || enemy.mSelectId == 0) continue;
    const auto row = MazeSkillTable::Get(enemy.mSelectId);
    if (!row) continue;
    auto instance = std::make_shared<DataStructure::GearInstance>();
    // The gear's kind is the row's skill id, not the select id that found the row.
    instance->mKind = row->mSkillId;
    instance->mQuality = static_cast<int16_t>(row->mQuality);
    instance->mLevel = 1;
    skills.push_back(std::make_shared<Wrapper::Gear>(instance));
  }
  return skills;
}

std::optional<std::array<float, 4>> LocalMaze::GetEnemyHpPercent(int32_t enemyId) {
  const auto* state = GetEnemyState(enemyId);
  if (!state) return std::nullopt;
  return std::array<float, 4>{static_cast<float>(state->mHp1) / 100.0f, static_cast<float>(state->mHp2) / 100.0f,
                              static_cast<float>(state->mHp3) / 100.0f, static_cast<float>(state->mHp4) / 100.0f};
}

std::optional<std::vector<std::shared_ptr<Wrapper::Pawn>>> LocalMaze::GetEnemyPawns(int32_t enemyId) {
  const auto row = MazeEnemyTable::Get(enemyId);
  if (!row) return std::nullopt;
  std::vector<std::shared_ptr<Wrapper::Pawn>> pawns;
  // Members with an id below 1 are left out, so a hero's index in the result can differ from its
  // place in the row.
  for (const auto& member : row->mEnemys)
    if (member.mPawnId >= 1)
      pawns.push_back(std::make_shared<Wrapper::Pawn>(member.mPawnId, 0, static_cast<int16_t>(member.mRarity),
                                                      static_cast<int16_t>(member.mLevel)));
  return pawns;
}

bool LocalMaze::IsNeedBubble() {
  // mMazeFinished survives ClearAll, so the IsHadInit test is what brings the notice back when the
  // season window has run out.
  return LocalPlayer::FeatureCheck(UnlockableFeature::Maze, 0) && (!IsHadInit() || !mMazeFinished);
}

void LocalMaze::UpdateLocation(int32_t x, int32_t y) { SendLocation(x, y, &ServerRequest::MazeLocationUpdate); }

void LocalMaze::OnCastleSessionStart(int32_t from, int32_t toDest) {
  constexpr int32_t kFromMaze = 5;
  constexpr int32_t kNoDestination = 0;
  if (from == kFromMaze && toDest == kNoDestination && mEntranceOpener) mEntranceOpener();
}

void LocalMaze::LoadBattle() {
  // Drops the data of a run that is no longer current before the request goes out; ClearAll also
  // lowers mSaveUpdated, so the next sync asks for the save.
  if (!IsHadInit()) ClearAll();
  ServerRequest::MazeLoadBattle();
}

Routine LocalMaze::SyncSaveUpdate() { return SyncSave(&ServerRequest::MazeSaveUpdate); }

void LocalMaze::ClearAll() {
  ClearRun();
  mGroupData.Clear();
}

void LocalMaze::HandleGroupUpdate(NetReader& reader) {
  DataStructure::MazeGroupData group;
  group.Read(reader);
  mGroupData = group;
  // Needs the new group stored first, since GetBossProgress reads mGroupData, and it also depends
  // on the save record held at this moment. A later save update does not recompute the flag.
  mMazeFinished = mGroupData.mState == MazeGroupType::Finished && GetBossProgress() == 0;
}

void LocalMaze::Awake() {
  // The state is static and outlives the component, so a new object must empty what an earlier one
  // left.
  ClearAll();
  LocalRealm::InstallRoster();  // the leader view reads the season level there
  TcpServerProxy& world = ServerProxyManager::worldServerProxy();
  world.Subscribe(PlayerMessage::MazeSaveUpdate, this, &LocalMaze::HandleSaveUpdate);
  world.Subscribe(PlayerMessage::MazeZoneUpdate, this, &LocalMaze::HandleZoneUpdate);
  world.Subscribe(PlayerMessage::MazeEnemyUpdate, this, &LocalMaze::HandleEnemyUpdate);
  world.Subscribe(PlayerMessage::MazeDataDelete, this, &LocalMaze::HandleDataDelete);
  world.Subscribe(PlayerMessage::MazePawnStateUpdate, this, &LocalMaze::HandlePawnStateUpdate);
  world.Subscribe(PlayerMessage::MazeEnemyStateUpdate, this, &LocalMaze::HandleEnemyStateUpdate);
  world.Subscribe(PlayerMessage::MazeEnemyStateDelete, this, &LocalMaze::HandleEnemyStateDelete);
  world.Subscribe(PlayerMessage::MazeGroupUpdate, this, &LocalMaze::HandleGroupUpdate);
  Events::Subscribe(EventEnum::Logout, this, &LocalMaze::OnLogout);
}

void LocalMaze::Register() { ComponentRegistry::Register<LocalMaze>("LocalMaze"); }
