/*
 * Keeps the expeditions, boosters and booster records pushed by the server and computes from them
 * what the screens show. The handlers fill plain vectors that the lookups search in order, the
 * first match winning. The loot preview runs from the elapsed checkpoints through the crew's
 * summed rarity and level to a seeded replay on the chapter description. BoostCollect works out
 * separately how many seconds of a span a booster covers and at what rates. The tip flags are a
 * snapshot built on demand from the campaign, the expeditions and the preferences; the message
 * handlers leave them as they are.
 */
#include "state/LocalExpedition.h"

#include <algorithm>
#include <memory>

#include "core/Events.h"
#include "core/TextFormat.h"
#include "model/PawnView.h"
#include "model/WireRecord.h"
#include "net/NetReader.h"
#include "net/ServerProxyManager.h"
#include "net/ServerReplication.h"
#include "net/TcpServerProxy.h"
#include "platform/ComponentRegistry.h"
#include "platform/Preferences.h"
#include "state/LocalCampaign.h"
#include "state/LocalPlayer.h"
#include "tables/ChapterDesc.h"
#include "tables/ChapterTable.h"
#include "tables/ExpeditionBoosterTable.h"

namespace {

// Spelled so in the store.
constexpr std::string_view kNewOpenChapterKeyFormat = "expedtion_new_open_chapter_status_{0}_{1}";

}  // namespace

int32_t LocalExpedition::BattleReturnChapter(int32_t from, int32_t toDest, bool battleEmpty, BattleMode mode,
                                             int32_t chapter) {
  constexpr int32_t kFromBattle = 2;
  constexpr int32_t kNoDestination = 0;
  if (from != kFromBattle || toDest != kNoDestination || battleEmpty || mode != BattleMode::Challenge) return 0;
  // 0 doubles as the answer for no chapter, so one the table lacks is reported the same way as a
  // start that is not a return from battle.
  return ChapterTable::Get(chapter) ? chapter : 0;
}

// The pointer leads into mExpeditions. A load, an update that adds an entry or a Clear can
// invalidate it, so it is not to be kept across messages.
const LocalExpedition::Expedition* LocalExpedition::Get(int32_t chapter) {
  for (const Expedition& expedition : mExpeditions)
    if (expedition.mChapter == chapter) return &expedition;
  return nullptr;
}

bool LocalExpedition::IsPawnOnExpedition(int32_t pawnID) {
  for (const Expedition& expedition : mExpeditions) {
    // A crew still listed on an expedition in another status does not count as busy.
    if (expedition.mStatus != ExpeditionStatus::Ongoing) continue;
    if (std::find(expedition.mPawns.begin(), expedition.mPawns.end(), pawnID) != expedition.mPawns.end()) return true;
  }
  return false;
}

int64_t LocalExpedition::GetNumCheckpoints(const Expedition& expedition, int64_t now) {
  if (expedition.mStatus != ExpeditionStatus::Ongoing) return 0;
  // The division drops the part minute: collected at 1000, the time 1190 gives 190 / 60 = 3, and
  // 51000 gives 833, cut to 720. A collect time less than a minute ahead gives 0, one 120 seconds
  // ahead gives -2.
  return std::min((now - expedition.mCollectTime) / intervalInSeconds, maxAccumulatedCheckpoints);
}

std::tuple<int64_t, int64_t> LocalExpedition::GetCrewRarityAndLevel(const Expedition& expedition) {
  int64_t rarity = 0;
  int64_t level = 0;
  for (int32_t id : expedition.mPawns) {
    const LocalPlayer::PawnPtr pawn = LocalPlayer::GetPawn(id);
    // A crew id the roster does not hold adds nothing to either sum, so the totals can stand for
    // fewer heroes than the crew lists.
    if (!pawn) continue;
    rarity += pawn->rarity();
    level += pawn->level();
  }
  return {rarity, level};
}

std::vector<MerchInfo> LocalExpedition::CheckExpeditionDrops(const Expedition& expedition, int32_t boostSeconds,
                                                             float dropBoost) {
  return CheckExpeditionDrops(expedition, boostSeconds, dropBoost, ServerReplication::serverTime());
}

std::vector<MerchInfo> LocalExpedition::CheckExpeditionDrops(const Expedition& expedition, int32_t boostSeconds,
                                                             float dropBoost, int64_t now) {
  std::vector<MerchInfo> drops;
  const int64_t checkpoints = GetNumCheckpoints(expedition, now);
  const auto row = ChapterTable::Get(expedition.mChapter);
  // Also stops the negative count that a collect time in the future gives. The list is then empty,
  // as it is for a chapter without a row or a description.
  if (checkpoints <= 0 || !row || !row->mDesc) return drops;
  const auto [rarity, level] = GetCrewRarityAndLevel(expedition);
  // Replayed from the first checkpoint on every call: the same expedition and elapsed
  // time always give the same list.
  ChapterDesc& desc = *row->mDesc;
  // The level, the crew sums and the seed enter the replay only here; NextExpeditionDrop is given
  // none of them, so this call has to come before the loop.
  desc.BeginExpeditionDrop(expedition.mLevel, rarity, level, expedition.mSeed);
  // Only whole intervals are boosted: 150 seconds give 2, so of 5 checkpoints the first two use
  // dropBoost and the other three 0. A count above the checkpoints boosts them all.
  const int64_t boosted = boostSeconds / intervalInSeconds;
  std::vector<std::shared_ptr<MerchInfo>> storage;
  for (int64_t i = 0; i < checkpoints; ++i) desc.NextExpeditionDrop(storage, i < boosted ? dropBoost : 0.0f);
  drops.reserve(storage.size());
  // The result holds copies, so the caller shares nothing with the replay's storage; null entries
  // are left out.
  for (const auto& merch : storage)
    if (merch) drops.push_back(*merch);
  return drops;
}

int32_t LocalExpedition::GetBoosterAmount(int32_t kind) {
  const auto* booster = GetBoosterInstance(kind);
  return booster ? booster->mAmount : 0;
}

// Null when no booster of the kind is held. Like the result of Get, the pointer lasts only until
// the vector next changes.
const DataStructure::ExpeditionBoosterInstance* LocalExpedition::GetBoosterInstance(int32_t kind) {
  for (const auto& booster : mBoosters)
    if (booster.mKind == kind) return &booster;
  return nullptr;
}

const DataStructure::ExpeditionBoosterUsageRecord* LocalExpedition::GetBoosterRecord(int32_t chapter) {
  for (const auto& record : mBoosterRecords)
    if (record.mChapter == chapter) return &record;
  return nullptr;
}

LocalExpedition::BoostShare LocalExpedition::BoostCollect(int32_t chapter, int32_t span, int64_t now, bool regular) {
  BoostShare share;
  const auto* record = GetBoosterRecord(chapter);
  // An effect time below 1 counts as no booster, and the share stays all zero.
  if (!record || record->mEffectTime < 1) return share;
  // The differences are 32-bit, as the record's effect time is.
  const int32_t elapsed = static_cast<int32_t>(now - record->mStartTime);
  int32_t effective = std::min(record->mEffectTime, span);
  // Effect time 3600 started at 1000, span 7200, now 1600: 600 seconds have elapsed, so regular
  // gives 600 and the other case 3600 - 600 = 3000. At 5000 regular stays at 3600, while the time
  // left is -400.
  effective = regular ? std::min(effective, elapsed)
                      : std::min(effective, static_cast<int32_t>(static_cast<int64_t>(record->mEffectTime) - elapsed));
  share.effectiveSeconds = effective;
  // Without a table row the seconds are still reported, with both boosts at 0.
  if (const auto row = ExpeditionBoosterTable::Get(record->mKind)) {
    share.moneyBoost = row->mSilverRateBoost;
    share.dropBoost = row->mDropRateBoost;
  }
  return share;
}

// For guid 42 and chapter 3 the key ends in "_42_3". The guid keeps accounts on one device apart,
// and changing the format would lose the flags already stored.
std::string LocalExpedition::NewOpenChapterKey(int32_t chapter) {
  return TextFormat::Format(kNewOpenChapterKeyFormat, LocalPlayer::guid(), chapter);
}

void LocalExpedition::UpdateNewOpenChapterTips() {
  // Emptied before the records test, so that the map stays empty until they arrive; the bubble
  // queries take an empty map as not built yet and try again.
  mNewOpenChapterTips.clear();
  if (!LocalCampaign::RecordsLoaded()) return;
  for (const auto& [kind, row] : ChapterTable::GetAll()) {
    if (row->mCategory != ChapterCategory::Challenge) continue;
    // A prerequisite of 0 means that the chapter is open from the start.
    const bool opened = row->mPrerequisite == 0 || LocalCampaign::IsChapterCleared(row->mPrerequisite);
    // Chapters without a tip are stored too, as false, so that a lookup can tell them from
    // chapters not evaluated. The stored preference is read last, only when the other conditions
    // hold.
    mNewOpenChapterTips[kind] = opened && !Get(kind) && Preferences::GetInt(NewOpenChapterKey(kind), 0) == 0;
  }
}

bool LocalExpedition::ShouldShowExpeditionBubble() {
  // The call that finds the map empty builds it and answers false; the flags count from the next
  // call on.
  if (mNewOpenChapterTips.empty()) {
    UpdateNewOpenChapterTips();
    return false;
  }
  return std::any_of(mNewOpenChapterTips.begin(), mNewOpenChapterTips.end(),
                     [](const auto& tip) { return tip.second; });
}

bool LocalExpedition::ShouldShowExpeditionBubble(int32_t chapter) {
  // A chapter that is not in the map, such as one of another category, causes a rebuild on every
  // call and gets false.
  if (auto found = mNewOpenChapterTips.find(chapter); found != mNewOpenChapterTips.end()) return found->second;
  UpdateNewOpenChapterTips();
  return false;
}

void LocalExpedition::Clear() {
  // Only the data goes; the installed presenter stays across logouts and scene changes.
  mExpeditions.clear();
  mBoosters.clear();
  mBoosterRecords.clear();
  mNewOpenChapterTips.clear();
}

// Every handler reads its whole body before it changes anything.
void LocalExpedition::HandleExpeditionLoad(NetReader& reader) {
  const auto records = WireRecord::ReadI16List<Expedition>(reader);
  // A load adds to what is held and replaces nothing; the emptying is left to Clear. A chapter
  // sent in two loads therefore has two entries.
  mExpeditions.insert(mExpeditions.end(), records.begin(), records.end());
}

void LocalExpedition::HandleExpeditionUpdate(NetReader& reader) {
  Expedition update;
  update.Read(reader);
  bool matched = false;
  for (Expedition& held : mExpeditions) {
    // The loop does not stop at the first match, so every entry of the chapter gets the new
    // values. They are copied field by field, and a field added to the record would need its own
    // line here.
    if (held.mChapter != update.mChapter) continue;
    held.mLevel = update.mLevel;
    held.mCollectTime = update.mCollectTime;
    held.mStatus = update.mStatus;
    held.mPawns = update.mPawns;
    held.mSeed = update.mSeed;
    matched = true;
  }
  if (!matched) mExpeditions.push_back(update);
}

void LocalExpedition::HandleExpeditionBoosterLoad(NetReader& reader) {
  const auto records = WireRecord::ReadI16List<DataStructure::ExpeditionBoosterInstance>(reader);
  mBoosters.insert(mBoosters.end(), records.begin(), records.end());
}

void LocalExpedition::HandleExpeditionBoosterUpdate(NetReader& reader) {
  DataStructure::ExpeditionBoosterInstance update;
  update.Read(reader);
  for (auto& held : mBoosters) {
    if (held.mKind == update.mKind) {
      // Only the amount is taken, and only the first entry of the kind changes, the one
      // GetBoosterInstance returns.
      held.mAmount = update.mAmount;
      return;
    }
  }
  mBoosters.push_back(update);
}

void LocalExpedition::HandleExpeditionBoosterRecordLoad(NetReader& reader) {
  const auto records = WireRecord::ReadI16List<DataStructure::ExpeditionBoosterUsageRecord>(reader);
  mBoosterRecords.insert(mBoosterRecords.end(), records.begin(), records.end());
}

void LocalExpedition::HandleExpeditionBoosterRecordUpdate(NetReader& reader) {
  DataStructure::ExpeditionBoosterUsageRecord update;
  update.Read(reader);
  for (auto& held : mBoosterRecords) {
    if (held.mChapter == update.mChapter) {
      // A chapter's record is overwritten when another booster starts there, so the earlier kind,
      // start and effect time are gone.
      held.mKind = update.mKind;
      held.mEffectTime = update.mEffectTime;
      held.mStartTime = update.mStartTime;
      return;
    }
  }
  mBoosterRecords.push_back(update);
}

void LocalExpedition::HandleExpeditionCollectAll(NetReader& reader) {
  const int32_t money = reader.ReadI32();
  // The money comes first and decides the rest: below 1, no loot list is read.
  if (money < 1) {
    if (mPresenter) mPresenter(nullptr);
    return;
  }
  std::vector<MerchInfo> loot = WireRecord::ReadMerchList(reader, reader.ReadI16());
  // The money joins the list as one more item, so the presenter gets everything in one place: 250
  // money with two items makes three entries, the last with mData1 = 250.
  MerchInfo silver;
  silver.mType = MerchType::Money0;
  silver.mData1 = money;
  loot.push_back(silver);
  // The list is a local, so the pointer is valid only during the call; a presenter that shows it
  // later has to copy it.
  if (mPresenter) mPresenter(&loot);
}

void LocalExpedition::OnLogout() { Clear(); }

void LocalExpedition::Awake() {
  // Emptied before the handlers are attached, because the load handlers append and would otherwise
  // add to the entries of the previous scene.
  Clear();
  TcpServerProxy& world = ServerProxyManager::worldServerProxy();
  world.Subscribe(PlayerMessage::ExpeditionLoad, this, &LocalExpedition::HandleExpeditionLoad);
  world.Subscribe(PlayerMessage::ExpeditionUpdate, this, &LocalExpedition::HandleExpeditionUpdate);
  world.Subscribe(PlayerMessage::ExpeditionBoosterLoad, this, &LocalExpedition::HandleExpeditionBoosterLoad);
  world.Subscribe(PlayerMessage::ExpeditionBoosterUpdate, this, &LocalExpedition::HandleExpeditionBoosterUpdate);
  world.Subscribe(PlayerMessage::ExpeditionBoosterRecordLoad, this,
                  &LocalExpedition::HandleExpeditionBoosterRecordLoad);
  world.Subscribe(PlayerMessage::ExpeditionBoosterRecordUpdate, this,
                  &LocalExpedition::HandleExpeditionBoosterRecordUpdate);
  world.Subscribe(PlayerMessage::ExpeditionCollectAll, this, &LocalExpedition::HandleExpeditionCollectAll);
  Events::Subscribe(EventEnum::Logout, this, &LocalExpedition::OnLogout);
}

void LocalExpedition::Register() { ComponentRegistry::Register<LocalExpedition>("LocalExpedition"); }
