/*
 * Caches leaderboard replies, computes the player's own scores and asks the server to update a
 * board when the two disagree. Replies pass through AddEntry, which keeps a by-player and a
 * by-rank map of each board in step. On the way out, TrySubmitMyData asks ShouldSubmitMyData,
 * which compares the cached entry with CalcScore; hero scores come from ScoreOf's cache, which
 * RefreshMyData must invalidate before it tries the boards. Awake subscribes the handlers before
 * it starts the header routine, so the replies to its queries have a receiver.
 */
#include "state/LocalLeaderboard.h"

#include <algorithm>
#include <limits>

#include "core/Events.h"
#include "model/AccountInfo.h"
#include "model/GearView.h"
#include "model/LoadoutView.h"
#include "model/PawnView.h"
#include "model/ServerRequestProgress.h"
#include "model/ServerRequestSocial.h"
#include "model/TeamInstance.h"
#include "model/WireRecord.h"
#include "net/NetReader.h"
#include "net/ServerProxyManager.h"
#include "net/TcpServerProxy.h"
#include "platform/ComponentRegistry.h"
#include "state/LocalPlayer.h"
#include "tables/GearTable.h"
#include "tables/PawnRankScoreTable.h"
#include "tables/PawnTable.h"

namespace {

constexpr int kCountAll = static_cast<int>(LeaderboardType::Count_1);
// Bytes of one item of a player query reply: i16 type, u32 rank, i64 score, i64 time.
constexpr std::size_t kPlayerItemBytes = 22;

// A step table, not a formula: rarities outside 2 to 5 add nothing. Gear has its own table below
// with different steps, so the two cannot be merged.
int32_t PawnRarityPoints(int32_t rarity) {
  switch (rarity) {
    case 2:
      return 5;
    case 3:
      return 10;
    case 4:
      return 40;
    case 5:
      return 100;
    default:
      return 0;
  }
}

int32_t GearRarityPoints(int32_t rarity) {
  switch (rarity) {
    case 2:
      return 3;
    case 3:
      return 15;
    case 4:
      return 38;
    case 5:
      return 200;
    default:
      return 0;
  }
}

std::size_t Index(LeaderboardType type) { return static_cast<std::size_t>(type); }

}  // namespace

// The pointer leads into the static cache, so its contents change with later replies and empty on
// Clear. The overload below returns copies instead.
const LocalLeaderboard::RankList* LocalLeaderboard::GetRankList(LeaderboardType type) {
  return IsBoard(static_cast<int32_t>(type)) ? &mRankLists[Index(type)] : nullptr;
}

std::vector<LocalLeaderboard::Entry> LocalLeaderboard::GetRankList(LeaderboardType type, uint32_t first,
                                                                   uint32_t last) {
  std::vector<Entry> list;
  if (!IsBoard(static_cast<int32_t>(type))) return list;
  // Ranks past the board's total are cut off: asking for 1 to 50 with a total of 30 ends at 30.
  // The total comes only from range replies, so before the first one a request starting at rank 1
  // gives an empty list even if a player query has stored entries. Ranks not cached are skipped,
  // not filled in.
  const uint32_t end = std::min(last, mEntryCount[Index(type)]);
  const RankList& ranks = mRankLists[Index(type)];
  for (auto it = ranks.lower_bound(first); it != ranks.end() && it->first <= end; ++it) list.push_back(it->second);
  return list;
}

uint32_t LocalLeaderboard::GetTotalCount(LeaderboardType type) {
  return IsBoard(static_cast<int32_t>(type)) ? mEntryCount[Index(type)] : 0;
}

std::optional<LocalLeaderboard::Entry> LocalLeaderboard::GetPlayerRank(LeaderboardType type, int32_t player) {
  const int32_t board = static_cast<int32_t>(type);
  // Count_1 passes this check although it has no storage; it falls through to the zero entry below
  // and must not index the board arrays.
  if (board < 0 || board > kCountAll) return std::nullopt;
  if (board < kNumBoards) {
    const auto& entries = mEntryLists[static_cast<std::size_t>(board)];
    if (auto found = entries.find(player); found != entries.end()) return found->second;
  }
  return Entry(player, 0, 0, 0);
}

Routine LocalLeaderboard::RequestLeaderBoardHeader() {
  while (!LocalPlayer::loaded()) co_await NextFrame();
  // The own id is valid only once the account has loaded, hence the wait above.
  ServerRequest::ReuqestLeaderboardQueryPlayer(LocalPlayer::guid(), LeaderboardType::Count_1, false);
  for (int32_t board = 0; board < kNumBoards; ++board)
    ServerRequest::ReuqestLeaderboardQueryRangeByRank(static_cast<LeaderboardType>(board), 1, 1, false);
  // Tested after the queries, so a later wake still refreshes the board heads but does not repeat
  // the first submission.
  if (mInitialized) co_return;
  // The pause leaves time for the own entries to arrive; a board whose entry is still missing
  // reads as score 0 and would be submitted without a comparison.
  co_await WaitSeconds(kFirstSubmitDelay);
  TrySubmitMyData(LeaderboardType::Count_1);
  mInitialized = true;
}

// ---- Own scores

int32_t LocalLeaderboard::CalcGearScore(const Wrapper::Gear* gear) {
  if (!gear || !gear->data()) return 0;
  const GearTable::Data& row = *gear->data();
  switch (row.mType) {
    case GearType::Weapon:
    case GearType::Armor:
      // Rarity 4, level 10, quality 2 gives 38 + 30 + 16 = 84. A gem ignores rarity: quality 2 and
      // level 3 give 50.
      return GearRarityPoints(row.mRarity) + 3 * gear->level() + 8 * gear->quality();
    case GearType::Gem:
      return 10 * (gear->quality() + gear->level());
    default:
      return 0;
  }
}

// Returns the hero's cached score parts, recomputing them when an input differs. The reference
// stays valid while other heroes are added, because unordered_map does not move its elements;
// ComparePawnGrowth relies on this when it holds two at once. Erasing the hero or clearing the map
// ends it.
const LocalLeaderboard::HeroScore& LocalLeaderboard::ScoreOf(const Wrapper::Pawn& pawn) {
  HeroScore& held = mHeroScores[pawn.id()];
  // A new slot has a null pawn, so it fails this test and is computed. Comparing the address also
  // catches a different object under the same id. Gear is not compared directly: a gear change
  // shows only through the epoch or an erased slot.
  if (held.pawn == &pawn && held.rarity == pawn.rarity() && held.limitBreakLevel == pawn.limitBreakLevel() &&
      held.level == pawn.level() && held.gearEpoch == mGearEpoch)
    return held;
  held.pawn = &pawn;
  held.rarity = pawn.rarity();
  held.limitBreakLevel = pawn.limitBreakLevel();
  held.level = pawn.level();
  held.gearEpoch = mGearEpoch;
  // The slot is reused, so the old sum must be zeroed before the new gear is added.
  held.gearScore = 0;
  const Wrapper::Pawn::LoadoutPtr loadout = pawn.mainLoadout();
  held.hasLoadout = static_cast<bool>(loadout);
  if (loadout)
    for (const auto& gear : loadout->gears()) held.gearScore += CalcGearScore(gear.get());
  return held;
}

int32_t LocalLeaderboard::CalcScore(const Wrapper::Pawn* pawn) {
  if (!pawn) return 0;
  const HeroScore& score = ScoreOf(*pawn);
  // Rarity 5, limit break 2, level 60 and gear 300 give 100 + 50 + 120 + 300 = 570.
  return PawnRarityPoints(score.rarity) + 25 * score.limitBreakLevel + 2 * score.level + score.gearScore;
}

// Null ranks below any hero. The first three keys are read straight from the heroes, so the gear
// scores are needed only to break a full tie. A hero without a loadout ranks below one with a
// loadout, even if that loadout scores 0.
int32_t LocalLeaderboard::ComparePawnGrowth(const Wrapper::Pawn* a, const Wrapper::Pawn* b) {
  if (!a) return b ? -1 : 0;
  if (!b) return 1;
  if (a->rarity() != b->rarity()) return a->rarity() - b->rarity();
  if (a->limitBreakLevel() != b->limitBreakLevel()) return a->limitBreakLevel() - b->limitBreakLevel();
  if (a->level() != b->level()) return a->level() - b->level();
  const HeroScore& sa = ScoreOf(*a);
  const HeroScore& sb = ScoreOf(*b);
  if (!sa.hasLoadout && !sb.hasLoadout) return 0;
  if (!sa.hasLoadout) return -1;
  if (!sb.hasLoadout) return 1;
  return sa.gearScore - sb.gearScore;
}

int32_t LocalLeaderboard::TotalBattlePower() {
  // One copy per hero kind, in roster order: a later copy replaces the kept one only
  // when it ranks strictly higher.
  std::unordered_map<int32_t, const Wrapper::Pawn*> kept;
  std::vector<int32_t> kinds;
  for (const auto& pawn : LocalPlayer::pawns()) {
    if (!pawn || !pawn->data()) continue;
    auto [slot, added] = kept.try_emplace(pawn->kind(), pawn.get());
    if (added) kinds.push_back(pawn->kind());
    else if (ComparePawnGrowth(slot->second, pawn.get()) < 0) slot->second = pawn.get();
  }
  int32_t total = 0;
  // The copy was chosen by growth order, not by score: a bare rarity 5 hero at level 1 (102) is
  // counted over a bare rarity 4 copy at level 60 (160), with no limit breaks on either.
  for (int32_t kind : kinds) total += CalcScore(kept[kind]);
  return total;
}

int32_t LocalLeaderboard::TeamBattlePower() {
  int32_t best = 0;
  for (const auto& team : LocalPlayer::teams()) {
    if (!team) continue;
    int32_t sum = 0;
    for (int32_t member : team->mMembers) {
      // Id 0 marks an empty slot. A null hero adds 0, and copies of one kind are not merged here
      // as they are in TotalBattlePower.
      if (member == 0) continue;
      const LocalPlayer::PawnPtr pawn = LocalPlayer::GetPawn(member);
      sum += CalcScore(pawn.get());
    }
    best = std::max(best, sum);
  }
  return best;
}

int32_t LocalLeaderboard::CalcFactionScore(Faction faction) {
  std::unordered_map<int32_t, int32_t> bestByKind;
  std::vector<int32_t> kinds;
  for (const auto& pawn : LocalPlayer::pawns()) {
    if (!pawn || !pawn->data()) continue;
    if (faction != Faction::All && pawn->data()->mFaction != faction) continue;
    // This score depends on rarity and limit-break level alone, so levels and gear do not move the
    // faction boards. The highest score per kind is kept: copies worth 30 and 50 add 50, not 80.
    const int32_t score = PawnRankScoreTable::GetPawnScore(pawn->rarity(), pawn->limitBreakLevel());
    auto [slot, added] = bestByKind.try_emplace(pawn->kind(), score);
    if (added) kinds.push_back(pawn->kind());
    else slot->second = std::max(slot->second, score);
  }
  int32_t total = 0;
  for (int32_t kind : kinds) total += bestByKind[kind];
  return total;
}

int32_t LocalLeaderboard::CalcScore(LeaderboardType type) {
  const DataStructure::AccountInfo* account = LocalPlayer::accountInfo();
  switch (type) {
    case LeaderboardType::FactionRedScore:
    case LeaderboardType::FactionGreenScore:
    case LeaderboardType::FactionBlueScore:
      // The cast relies on each faction board's number being one below its faction's value, so
      // board 0 maps to faction 1. Renumbering either enum breaks it.
      return CalcFactionScore(static_cast<Faction>(static_cast<int32_t>(type) + 1));
    case LeaderboardType::ChapterScore:
      return account ? account->mCurrentChapter : 0;
    case LeaderboardType::TowerScore:
      // Without an installed source the hook is empty and must not be called.
      return mTowerFloor ? mTowerFloor() : 0;
    case LeaderboardType::TotalBattlePower:
      return TotalBattlePower();
    case LeaderboardType::TeamBattlePower:
      return TeamBattlePower();
    case LeaderboardType::AccountLevel:
      return account ? account->mLevel : 0;
    default:
      return 0;
  }
}

// ---- Submissions

bool LocalLeaderboard::ShouldSubmitMyData(LeaderboardType type) {
  if (type == LeaderboardType::Count_1) return false;
  int32_t key = LocalPlayer::guid();
  // The guild board is looked up by guild id, so without a guild there is nothing to submit.
  if (type == LeaderboardType::GuildBattlePower) {
    const std::optional<int32_t> guild = mGuild ? mGuild() : std::nullopt;
    if (!guild) return false;
    key = *guild;
  }
  const std::optional<Entry> entry = GetPlayerRank(type, key);
  if (!entry) return false;
  // A missing entry arrives here as a zero entry, so a board the player is not on is submitted
  // even when the own score is also 0.
  if (entry->mScore < 1) return true;
  return entry->mScore != static_cast<int64_t>(CalcScore(type));
}

void LocalLeaderboard::TrySubmitMyData(LeaderboardType type) {
  if (type == LeaderboardType::Count_1) {
    // Boards numbered after TowerScore are not covered by this sweep and need a call that names
    // them.
    for (int32_t board = 0; board <= static_cast<int32_t>(LeaderboardType::TowerScore); ++board)
      TrySubmitMyData(static_cast<LeaderboardType>(board));
    return;
  }
  if (ShouldSubmitMyData(type)) ServerRequest::ReuqestLeaderboardSubmit(type, false);
}

void LocalLeaderboard::RefreshMyData(const Wrapper::Pawn* pawn) {
  // Erasing the slot makes ScoreOf read this hero's gear again, which its field comparison would
  // not notice. This must come before the submissions below, because they compute from the cache.
  if (pawn) mHeroScores.erase(pawn->id());
  else ++mGearEpoch;  // any gear or loadout may have changed: every gear score is stale
  TrySubmitMyData(LeaderboardType::TotalBattlePower);
  TrySubmitMyData(LeaderboardType::TeamBattlePower);
  if (!pawn) {
    TrySubmitMyData(LeaderboardType::FactionRedScore);
    TrySubmitMyData(LeaderboardType::FactionGreenScore);
    TrySubmitMyData(LeaderboardType::FactionBlueScore);
    return;
  }
  // Without table data the faction is unknown; the two battle-power boards have already been
  // tried.
  if (!pawn->data()) return;
  switch (pawn->data()->mFaction) {
    case Faction::Red:
      TrySubmitMyData(LeaderboardType::FactionRedScore);
      break;
    case Faction::Green:
      TrySubmitMyData(LeaderboardType::FactionGreenScore);
      break;
    case Faction::Blue:
      TrySubmitMyData(LeaderboardType::FactionBlueScore);
      break;
    default:
      break;
  }
}

// ---- Boards

void LocalLeaderboard::AddEntry(int32_t type, const Entry& entry) {
  // The type must be a board number from 0 to 11; callers check it, since it indexes the arrays
  // directly.
  auto& entries = mEntryLists[static_cast<std::size_t>(type)];
  auto& ranks = mRankLists[static_cast<std::size_t>(type)];
  if (auto held = entries.find(entry.mPlayer); held != entries.end() && held->second.mRank != entry.mRank) {
    // Only the old rank's slot if it still holds this player's entry.
    if (auto old = ranks.find(held->second.mRank); old != ranks.end() && old->second.mPlayer == entry.mPlayer)
      ranks.erase(old);
  }
  // When player 7 moves from rank 5 to rank 3, slot 5 is freed and slot 3 now shows player 7. A
  // player who held rank 3 loses that slot but keeps the by-player entry until a newer one
  // arrives.
  entries.insert_or_assign(entry.mPlayer, entry);
  ranks.insert_or_assign(entry.mRank, entry);
}

void LocalLeaderboard::Clear() {
  for (auto& entries : mEntryLists) entries.clear();
  for (auto& ranks : mRankLists) ranks.clear();
  mEntryCount = {};
  // Lets the next header routine make its delayed first submission again, for example after a new
  // login.
  mInitialized = false;
  mHeroScores.clear();
  ++mGearEpoch;
}

// Each reply is read whole before any board changes.
void LocalLeaderboard::HandleQueryPlayer(NetReader& reader) {
  const int32_t player = reader.ReadI32();
  // The item size given here must match the reads in the loop below: 2 + 4 + 8 + 8 = 22 bytes.
  const std::size_t count = WireRecord::CheckCount(reader, reader.ReadI32(), kPlayerItemBytes);
  struct Item {
    int16_t type;
    Entry entry;
  };
  std::vector<Item> items(count);
  for (Item& item : items) {
    item.type = reader.ReadI16();
    item.entry.mPlayer = player;
    item.entry.mRank = reader.ReadU32();
    item.entry.mScore = reader.ReadI64();
    item.entry.mTime = reader.ReadI64();
  }
  // Items of unknown types are still read above, because the next item starts right behind them;
  // they are dropped only here. The hooks run last so that the screens see the stored entries.
  for (const Item& item : items)
    if (IsBoard(item.type)) AddEntry(item.type, item.entry);
  if (mRangingQuerySelf) mRangingQuerySelf();
  if (mBoardRefresh) mBoardRefresh();
}

void LocalLeaderboard::HandleQueryRangeByRank(NetReader& reader) {
  const int16_t type = reader.ReadI16();
  // An unknown type ends the handling before the rest is read, with no change and no screen
  // refresh.
  if (!IsBoard(type)) return;
  const uint32_t total = reader.ReadU32();
  const auto entries = WireRecord::ReadI32List<Entry>(reader);
  mEntryCount[static_cast<std::size_t>(type)] = total;
  // The range is merged into the cache: ranks outside this reply keep their older entries.
  for (const Entry& entry : entries) AddEntry(type, entry);
  if (mRangingQueryRange) mRangingQueryRange();
  if (mBoardRefresh) mBoardRefresh();
}

void LocalLeaderboard::HandleSubmit(NetReader& reader) {
  const int16_t type = reader.ReadI16();
  if (!IsBoard(type)) return;
  const uint32_t rank = reader.ReadU32();
  // The score is 32 bits wide in this reply but 64 in the player query, so the two layouts cannot
  // share a reader. Rank also comes first here, while Entry takes it last.
  const int32_t score = reader.ReadI32();
  const int64_t time = reader.ReadI64();
  // Stored under the player's own id on every board, the guild board included.
  AddEntry(type, Entry(LocalPlayer::guid(), score, time, rank));
  if (mBoardRefresh) mBoardRefresh();
}

// The hooks get static functions, so they do not depend on a live component object.
void LocalLeaderboard::InstallHooks() {
  LocalPlayer::SetLeaderboardRefresh(&RefreshMyData);
  LocalPlayer::SetLeaderboardSubmit(&TrySubmitMyData);
  ServerRequest::SetLeaderboardSubmitter(&TrySubmitMyData);
}

void LocalLeaderboard::RemoveHooks() {
  LocalPlayer::SetLeaderboardRefresh(nullptr);
  LocalPlayer::SetLeaderboardSubmit(nullptr);
  ServerRequest::SetLeaderboardSubmitter(nullptr);
}

void LocalLeaderboard::OnLogout() { Clear(); }

void LocalLeaderboard::Awake() {
  // Unlike Clear, this leaves mInitialized and the hero scores alone: a scene change refreshes the
  // boards without repeating the first submission, and the cached scores stay usable.
  for (auto& entries : mEntryLists) entries.clear();
  for (auto& ranks : mRankLists) ranks.clear();
  mEntryCount = {};
  TcpServerProxy& world = ServerProxyManager::worldServerProxy();
  world.Subscribe(PlayerMessage::LeaderboardQueryPlayer, this, &LocalLeaderboard::HandleQueryPlayer);
  world.Subscribe(PlayerMessage::LeaderboardQueryRangeByRank, this, &LocalLeaderboard::HandleQueryRangeByRank);
  world.Subscribe(PlayerMessage::LeaderboardSubmit, this, &LocalLeaderboard::HandleSubmit);
  Events::Subscribe(EventEnum::Logout, this, &LocalLeaderboard::OnLogout);
  StartRoutine(RequestLeaderBoardHeader());
}

void LocalLeaderboard::Register() { ComponentRegistry::Register<LocalLeaderboard>("LocalLeaderboard"); }
