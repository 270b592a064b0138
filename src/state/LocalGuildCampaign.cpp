/*
 * Caches the guild's campaign progress as the world connection reports it and answers queries from
 * that cache. Awake empties the cache and ties each message to its handler; the handlers fill it
 * and the getters read it without sending anything. Live damage records are shared objects edited
 * in place, while past chapters' damage is held in separate lists, and the last open chapter in
 * the history decides which of the two a damage history query reads. Logout and the start of a
 * progression load empty everything.
 */
#include "state/LocalGuildCampaign.h"

#include "core/Events.h"
#include "core/Localization.h"
#include "model/WireRecord.h"
#include "net/NetReader.h"
#include "net/ServerProxyManager.h"
#include "net/TcpServerProxy.h"
#include "platform/ComponentRegistry.h"
#include "state/LocalPlayer.h"
#include "tables/GuildChapterTable.h"

// Null when no record has arrived for the chapter. The pointer leads into the map entry itself, so
// it must not be kept across Clear.
const DataStructure::GuildChapterRecord* LocalGuildCampaign::GetChapterRecord(int32_t chapter) {
  const auto it = mChapterRecords.find(chapter);
  return it != mChapterRecords.end() ? &it->second : nullptr;
}

LocalGuildCampaign::DamagePtr LocalGuildCampaign::GetDamageRecord(int32_t chapter, int32_t contributor) {
  const auto it = mDamageRecords.find(MakeKey(chapter, contributor));
  return it != mDamageRecords.end() ? it->second : nullptr;
}

// Records are keyed by chapter and contributor together, so one chapter's set is found by scanning
// them all. The order is the map's, not a ranking, and the caller shares the live records.
std::vector<LocalGuildCampaign::DamagePtr> LocalGuildCampaign::GetDamageRecords(int32_t chapter) {
  std::vector<DamagePtr> records;
  for (const auto& [key, record] : mDamageRecords)
    if (record->mChapter == chapter) records.push_back(record);
  return records;
}

bool LocalGuildCampaign::IsChapterCleared(int32_t chapter) {
  // Chapter 0 has no record and counts as cleared; any other chapter needs a record with a clear
  // time above 0.
  if (chapter == 0) return true;
  const auto* record = GetChapterRecord(chapter);
  return record && record->mClearTime > 0;
}

// Returns the open chapter while it is uncleared, 0 when none is open but one can follow, and -1
// when the last one in the table is cleared. With last open chapter 3, the result is 3 until its
// clear time is set, then 0 if a row follows 3, otherwise -1.
int32_t LocalGuildCampaign::GetCurrentChapter() {
  const int32_t last = mHistory.mLastOpenChapter;
  if (last == 0) return 0;
  if (!IsChapterCleared(last)) return last;
  return GuildChapterTable::GetNextChapter(last) ? 0 : -1;
}

int32_t LocalGuildCampaign::GetNextChapter() {
  const auto row = GuildChapterTable::GetNextChapter(mHistory.mLastOpenChapter);
  return row ? row->mKind : -1;
}

bool LocalGuildCampaign::HasDamageHistory(int32_t chapter) {
  // The last open chapter counts even with no damage recorded yet, because its history is taken
  // from the live records.
  return mDamageHistory.contains(chapter) || chapter == mHistory.mLastOpenChapter;
}

std::vector<LocalGuildCampaign::DamagePtr> LocalGuildCampaign::GetDamageHistory(int32_t chapter) {
  if (chapter == mHistory.mLastOpenChapter) return GetDamageRecords(chapter);
  const auto it = mDamageHistory.find(chapter);
  return it != mDamageHistory.end() ? it->second : std::vector<DamagePtr>();
}

// A code outside these four cases gives an empty string.
std::string LocalGuildCampaign::GetErrorDesc(int16_t code) {
  switch (static_cast<GuildChapterOpenError>(code)) {
    case GuildChapterOpenError::NotAMember:
      return Localization::Get("guild_chapter_open_error_not_a_member");
    case GuildChapterOpenError::NoPermission:
      return Localization::Get("guild_chapter_open_error_no_permission");
    case GuildChapterOpenError::UnavailableCurrently:
      return Localization::Get("guild_chapter_open_error_expired");
    case GuildChapterOpenError::GuildNotExist:
      return Localization::Get("guild_chapter_open_error_guild_disband");
    default:
      return std::string();
  }
}

void LocalGuildCampaign::Clear() {
  mDamageRecords.clear();
  mChapterRecords.clear();
  mDamageHistory.clear();
  mHistory.Clear();
  mLastResult.Clear();
}

void LocalGuildCampaign::StoreDamage(const DataStructure::GuildBossDamageRecord& record) {
  const int64_t key = MakeKey(record.mChapter, record.mContributor);
  if (const auto it = mDamageRecords.find(key); it != mDamageRecords.end()) {
    // Overwriting in place keeps the shared object, so a screen that holds the pointer sees the
    // new values. Replacing the pointer would leave it with a stale record.
    it->second->OverwriteWith(record);
    return;
  }
  mDamageRecords.emplace(key, std::make_shared<DataStructure::GuildBossDamageRecord>(record));
}

// ---- Handlers: each reads its whole body before it changes anything; most bodies
// open with the guild id, which is read and ignored.

void LocalGuildCampaign::HandleHistoryLoad(NetReader& reader) {
  reader.ReadI32();
  DataStructure::GuildChapterHistory history;
  history.Read(reader);
  mHistory = history;
}

void LocalGuildCampaign::HandleChapterRecordLoad(NetReader& reader) {
  reader.ReadI32();
  const auto records = WireRecord::ReadI16List<DataStructure::GuildChapterRecord>(reader);
  // Merges by chapter: records not named in this message stay. Only Clear removes them.
  for (const auto& record : records) mChapterRecords[record.mChapter] = record;
}

void LocalGuildCampaign::HandleChapterRecordUpdate(NetReader& reader) {
  reader.ReadI32();
  DataStructure::GuildChapterRecord record;
  record.Read(reader);
  mChapterRecords[record.mChapter] = record;
}

void LocalGuildCampaign::HandleDamageRecordLoad(NetReader& reader) {
  reader.ReadI32();
  const auto records = WireRecord::ReadI32List<DataStructure::GuildBossDamageRecord>(reader);
  for (const auto& record : records) StoreDamage(record);
}

void LocalGuildCampaign::HandleDamageRecordClear(NetReader& reader) {
  reader.ReadI32();
  // Drops the live records of every chapter, but lists stored in mDamageHistory remain.
  mDamageRecords.clear();
}

void LocalGuildCampaign::HandleDamageRecordUpdate(NetReader& reader) {
  reader.ReadI32();
  DataStructure::GuildBossDamageRecord record;
  record.Read(reader);
  StoreDamage(record);
}

// This body has no guild id: the count comes first, then the day, and both are kept by
// LocalPlayer.
void LocalGuildCampaign::HandleParticipateTimesUpdate(NetReader& reader) {
  const int16_t times = reader.ReadI16();
  const int32_t day = reader.ReadI32();
  LocalPlayer::UpdateGuildChapterParticipation(times, day);
}

void LocalGuildCampaign::HandleResultLoad(NetReader& reader) {
  reader.ReadI32();
  DataStructure::GuildChapterResult result;
  result.Read(reader);
  mLastResult = result;
}

// Empties the cache before the load messages that follow, since those only merge into the maps.
void LocalGuildCampaign::HandleProgressionLoadBegin(NetReader&) { Clear(); }

void LocalGuildCampaign::HandleProgressionLoadComplete(NetReader& reader) { reader.ReadI32(); }

void LocalGuildCampaign::HandleDamageHistoryQuery(NetReader& reader) {
  // The first field here is the chapter, not a guild id.
  const int32_t chapter = reader.ReadI32();
  const auto records = WireRecord::ReadI16List<DataStructure::GuildBossDamageRecord>(reader);
  std::vector<DamagePtr> list;
  list.reserve(records.size());
  for (const auto& record : records) list.push_back(std::make_shared<DataStructure::GuildBossDamageRecord>(record));
  // Replaces any earlier list. An empty reply is stored too, so HasDamageHistory then reports true
  // for the chapter.
  mDamageHistory[chapter] = std::move(list);
}

void LocalGuildCampaign::HandleDamageHistoryClear(NetReader& reader) { mDamageHistory.erase(reader.ReadI32()); }

void LocalGuildCampaign::OnLogout() { Clear(); }

void LocalGuildCampaign::Awake() {
  Clear();
  TcpServerProxy& world = ServerProxyManager::worldServerProxy();
  using C = LocalGuildCampaign;
  world.Subscribe(PlayerMessage::GuildChapterHistoryLoad, this, &C::HandleHistoryLoad);
  // Load and update share a handler because both carry the whole history, which replaces the old
  // one.
  world.Subscribe(PlayerMessage::GuildChapterHistoryUpdate, this, &C::HandleHistoryLoad);
  world.Subscribe(PlayerMessage::GuildChapterRecordLoad, this, &C::HandleChapterRecordLoad);
  world.Subscribe(PlayerMessage::GuildChapterRecordUpdate, this, &C::HandleChapterRecordUpdate);
  world.Subscribe(PlayerMessage::GuildBossDamageRecordLoad, this, &C::HandleDamageRecordLoad);
  world.Subscribe(PlayerMessage::GuildBossDamageRecordClear, this, &C::HandleDamageRecordClear);
  world.Subscribe(PlayerMessage::GuildBossDamageRecordUpdate, this, &C::HandleDamageRecordUpdate);
  world.Subscribe(PlayerMessage::GuildChapterParticipateTimesUpdate, this, &C::HandleParticipateTimesUpdate);
  world.Subscribe(PlayerMessage::GuildChapterResultLoad, this, &C::HandleResultLoad);
  world.Subscribe(PlayerMessage::GuildChapterResultUpdate, this, &C::HandleResultLoad);
  world.Subscribe(PlayerMessage::GuildChapterProgressionLoadBegin, this, &C::HandleProgressionLoadBegin);
  world.Subscribe(PlayerMessage::GuildChapterProgressionLoadComplete, this, &C::HandleProgressionLoadComplete);
  world.Subscribe(PlayerMessage::GuildBossDamageHistoryQuery, this, &C::HandleDamageHistoryQuery);
  world.Subscribe(PlayerMessage::GuildBossDamageHistoryClear, this, &C::HandleDamageHistoryClear);
  Events::Subscribe(EventEnum::Logout, this, &C::OnLogout);
}

void LocalGuildCampaign::Register() { ComponentRegistry::Register<LocalGuildCampaign>("LocalGuildCampaign"); }
