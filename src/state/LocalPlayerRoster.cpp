// The account cache's heroes, gear and loadouts: their messages, queries and the sync of
// changed loadouts, and the roster interface through which the views read them.
//
// Every handler decodes its whole body into records first and only then changes the
// cache, so a message cut short or promising more records than it carries changes
// nothing (the read past its end closes the connection).

#include <algorithm>
#include <limits>
#include <utility>

#include "core/Events.h"
#include "core/Hook.h"
#include "core/Localization.h"
#include "core/Saturate.h"
#include "model/AccountInfo.h"
#include "model/GearInstance.h"
#include "model/GearView.h"
#include "model/ItemHelper.h"
#include "model/LoadoutView.h"
#include "model/LootcrateInstance.h"
#include "model/LootcrateKeyInstance.h"
#include "model/PawnHandbookRecordInfo.h"
#include "model/PawnInstance.h"
#include "model/PawnLoadoutInstance.h"
#include "model/PawnView.h"
#include "model/PlayerRoster.h"
#include "model/PowerRatingHelper.h"
#include "model/ServerRequestProgress.h"
#include "model/TeamInstance.h"
#include "model/WireRecord.h"
#include "net/NetReader.h"
#include "platform/Log.h"
#include "state/LocalPlayer.h"
#include "state/LocalResonatingCrystal.h"
#include "state/LocalTalentTree.h"
#include "tables/GearTable.h"
#include "tables/MerchType.h"
#include "tables/OverLimitTable.h"

// Keeps the account's heroes, gear and loadouts in three id-indexed lists that refer to each other
// by id: a loadout names its hero in mPawnID and its pieces in mGears. Server messages fill and
// change the lists, and the Roster class answers the views from them. Order matters when loading:
// a loadout joins only a hero already in the list, and marks as worn only gear already there, so
// heroes and gear have to come before loadouts. Changes made locally to loadouts wait under a
// dirty flag until SyncLoadout sends them.
IdIndexedList<Wrapper::Pawn> LocalPlayer::mPawns;
IdIndexedList<Wrapper::Gear> LocalPlayer::mGears;
IdIndexedList<Wrapper::Loadout> LocalPlayer::mLoadouts;

namespace {

using DataStructure::GearInstance;
using DataStructure::PawnInstance;
using DataStructure::PawnLoadoutInstance;

HookFor<LocalPlayer::LeaderboardRefreshHook> gLeaderboardRefreshHook{"LocalPlayer::SetLeaderboardRefresh"};
HookFor<LocalPlayer::LeaderboardRefreshHook>& LeaderboardRefresh() { return gLeaderboardRefreshHook; }

// The hero-update body after the hero id: rarity, level, experience, limit-break count,
// four limit-break points, awakening tier.
constexpr std::size_t kPawnUpdateBytes = 2 + 2 + 4 + 2 + 4 * 2 + 2;

}  // namespace

// What the views read of the account, answered from the cache.
class LocalPlayer::Roster final : public Wrapper::PlayerRoster {
 public:
  // Id 0 marks an empty place in teams and gear slots, so this lookup and the two below answer it
  // with null without searching.
  std::shared_ptr<Wrapper::Pawn> GetPawn(int32_t id) const override { return id ? LocalPlayer::GetPawn(id) : nullptr; }
  std::shared_ptr<Wrapper::Gear> GetGear(int32_t id) const override { return id ? LocalPlayer::GetGear(id) : nullptr; }
  std::shared_ptr<Wrapper::Loadout> GetLoadout(int32_t id) const override {
    return id ? LocalPlayer::GetLoadout(id) : nullptr;
  }
  const GearList& gears() const override { return LocalPlayer::gears(); }
  const PawnList& pawns() const override { return LocalPlayer::pawns(); }
  std::shared_ptr<DataStructure::TeamInstance> GetOrCreateTeam(int32_t id) const override {
    return LocalPlayer::GetOrCreateTeam(id);
  }
  int32_t barrackCapacity() const override { return LocalPlayer::barrackCapacity(); }
  int64_t UseableResource(int32_t rarity) const override { return ItemHelper::useableResource(rarity); }
  bool FeatureCheck(UnlockableFeature feature, int32_t data) const override {
    return LocalPlayer::FeatureCheck(feature, data);
  }
  int32_t GetInActiveTeamIndex(int32_t pawnID) const override { return LocalPlayer::GetInActiveTeamIndex(pawnID); }
  int32_t GetActiveTeamLoadoutID(int32_t index) const override {
    const auto& loadouts = LocalPlayer::activeTeam().mLoadouts;
    // An index outside the team gives 0, the same answer as a place without a loadout, so callers
    // need no range check of their own.
    return index >= 0 && static_cast<std::size_t>(index) < loadouts.size() ? loadouts[index] : 0;
  }
  PawnList activeTeamPawns() const override {
    // The list has four entries whatever the team holds: empty places stay as null, which keeps
    // each index equal to the team place. Callers have to test each entry.
    const auto team = LocalPlayer::pawnsInActiveTeam();
    return PawnList(team.begin(), team.end());
  }
  const DataStructure::AccountInfo* accountInfo() const override { return LocalPlayer::accountInfo(); }
  // Answers false while no query has been installed.
  bool inRealmMode() const override { return LocalPlayer::inRealmModeQuery && LocalPlayer::inRealmModeQuery(); }
  int32_t totalOverLimitLevelCap() const override { return LocalPlayer::totalOverLimitLevelCap(); }
  std::vector<DataStructure::TalentInstance> talents() const override {
    std::vector<DataStructure::TalentInstance> list;
    // Each talent is copied, so changing the returned list does not touch the talent tree.
    for (const auto& talent : LocalTalentTree::GetAll()) list.push_back(*talent);
    return list;
  }
  std::optional<int32_t> CrystalLevelOf(int32_t pawnID) const override {
    // An empty result means the hero is in no crystal slot, which differs from any level. Heroes
    // that are in a slot all get the one shared crystal level.
    if (!LocalResonatingCrystal::IsPawnInCrystalSlot(pawnID)) return std::nullopt;
    return LocalResonatingCrystal::CrystalLevel();
  }
  int64_t GetStock(MerchType type, int32_t data0) const override {
    // data0 picks the summon resource or the crate or key kind; the two money types ignore it. A
    // crate or key answer is the amount of one stack, not a sum over stacks. The answer 0 covers
    // an empty stock, an account not yet loaded and a type not handled here, so it cannot tell
    // them apart.
    switch (type) {
      case MerchType::Money0:
      case MerchType::Money1: {
        const auto* account = LocalPlayer::accountInfo();
        const auto index = static_cast<std::size_t>(type == MerchType::Money0 ? 0 : 1);
        return account ? account->mMoney[index] : 0;
      }
      case MerchType::Summon:
        return LocalPlayer::GetSummonResource(data0);
      case MerchType::Lootcrate: {
        const auto* stack = LocalPlayer::GetLootcrate(data0);
        return stack ? stack->mAmount : 0;
      }
      case MerchType::LootcrateKey: {
        const auto* stack = LocalPlayer::GetLootcrateKey(data0);
        return stack ? stack->mAmount : 0;
      }
      default:
        return 0;
    }
  }
};

void LocalPlayer::InstallRoster() {
  // Built on the first call and kept until the program ends, so the pointer given to Install stays
  // valid. Later calls install the same object again.
  static const Roster roster;
  Wrapper::PlayerRoster::Install(&roster);
}

void LocalPlayer::SetLeaderboardRefresh(LeaderboardRefreshHook hook) { LeaderboardRefresh() = std::move(hook); }

void LocalPlayer::RefreshLeaderboard(const Wrapper::Pawn* pawn) {
  // The gear and loadout handlers pass null because their change is not tied to one hero, and a
  // hero update does so for an unknown id. An installed hook must accept null.
  if (LeaderboardRefresh()) LeaderboardRefresh()(pawn);
}

int32_t LocalPlayer::NextPawnID() { return mPawns.NextID(); }
int32_t LocalPlayer::NextGearID() { return mGears.NextID(); }
int32_t LocalPlayer::NextLoadoutID() { return mLoadouts.NextID(); }

// ---- Wrapping

LocalPlayer::PawnPtr LocalPlayer::WrapPawn(const PawnInstance& pi) {
  // The record is copied into its own shared instance, so the cached hero does not depend on the
  // lifetime of the caller's record.
  return std::make_shared<Wrapper::Pawn>(std::make_shared<PawnInstance>(pi));
}

LocalPlayer::GearPtr LocalPlayer::WrapGear(const GearInstance& gi) {
  auto gear = std::make_shared<Wrapper::Gear>(std::make_shared<GearInstance>(gi));
  // Callers must test the result: a piece whose kind has no gear row comes back as null after the
  // warning.
  if (!gear->data()) {
    Log::Warning("Gear {0} of kind {1} has no gear row; skipped", gi.mID, gi.mKind);
    return nullptr;
  }
  return gear;
}

LocalPlayer::LoadoutPtr LocalPlayer::AppendLoadout(const PawnLoadoutInstance& lo) {
  auto loadout = std::make_shared<Wrapper::Loadout>(std::make_shared<PawnLoadoutInstance>(lo));
  // The list and the hero are given the same pointer. HandlePawnRemove relies on this when it
  // takes the hero's loadouts and removes them from the list by address.
  mLoadouts.Append(loadout);
  if (const PawnPtr owner = GetPawn(lo.mPawnID)) owner->AddLoadout(loadout);
  return loadout;
}

// ---- Hero roster

LocalPlayer::PawnPtr LocalPlayer::GetPawn(int64_t aidID) {
  // Searches by aidID, one hero after another, and returns the first match. The value 0 is refused
  // up front, so it never matches a hero whose aidID is 0.
  if (aidID == 0) return nullptr;
  for (const PawnPtr& pawn : pawns())
    if (pawn->aidID() == aidID) return pawn;
  return nullptr;
}

// Asks the handbook by kind, not the roster. Removing a hero does not touch the handbook here, so
// this can be true for a kind no longer held; use pawns() to ask about present ownership.
bool LocalPlayer::HasPawn(int32_t pawnKind) { return mPawnHandbook.contains(pawnKind); }

float LocalPlayer::GetTotalRating() {
  float total = 0.0f;
  for (const PawnPtr& pawn : pawns()) total += PowerRatingHelper::GetShownPowerRatingOf(*pawn);
  return total;
}

void LocalPlayer::RefreshTotalOverLimitLevelCap() {
  // Summed in 64 bits and clamped at the end, so a large roster cannot wrap the 32-bit total. Only
  // heroes of rarity 10 and up count: caps of 30 and 20 at rarity 10 plus a hero of rarity 9 give
  // 50.
  int64_t total = 0;
  for (const PawnPtr& pawn : pawns()) {
    if (pawn->rarity() >= 10) total += OverLimitTable::GetTotalLevelCap(pawn->kind(), pawn->limitBreakLevel());
  }
  mTotalOverLimitLevelCap = SaturateToInt32(total);
}

LocalPlayer::PawnPtr LocalPlayer::AddPawn(const PawnInstance& pi) {
  PawnPtr pawn = WrapPawn(pi);
  mPawns.Append(pawn);
  return pawn;
}

bool LocalPlayer::SkinAcquirePreconditionMet(int32_t skinKind, std::string* explain) {
  // Cleared first so that no old text survives. It stays empty on success and also when the kind
  // is not a skin, so a false result can come without an explanation.
  if (explain) explain->clear();
  const auto row = GearTable::Get(skinKind);
  if (!row || row->mType != GearType::Skin) return false;
  // For a skin row mSubType is the kind of the hero who wears it. The roster is searched rather
  // than the handbook, so the hero must be held now.
  const bool ownsHero = std::any_of(pawns().begin(), pawns().end(),
                                    [&row](const PawnPtr& pawn) { return pawn->kind() == row->mSubType; });
  if (!ownsHero) {
    if (explain) *explain = Localization::Get("skinshard_exchange_denied_not_possess_pawn");
    return false;
  }
  if (PossessSuchKindGear(skinKind)) {
    if (explain) *explain = Localization::Get("skinshard_exchange_denied_already_possess_skin");
    return false;
  }
  return true;
}

// i16 count, then the heroes; a hero already in the roster (or earlier in the same
// message) is skipped.
void LocalPlayer::HandlePawnLoad(NetReader& reader) {
  const auto records = WireRecord::ReadI16List<PawnInstance>(reader);
  mPawns.Reserve(records.size());
  for (const PawnInstance& pi : records) {
    if (!mPawns.Contains(pi.mID)) mPawns.Append(WrapPawn(pi));
  }
  // Once after the loop, since each refresh walks the whole roster.
  RefreshTotalOverLimitLevelCap();
}

// A new hero and its loadout.
void LocalPlayer::HandlePawnAdd(NetReader& reader) {
  PawnInstance pi;
  pi.Read(reader);
  PawnLoadoutInstance lo;
  lo.Read(reader);
  PawnPtr pawn = AddPawn(pi);
  // Called without the mType test that HandleLoadoutAdd makes, so the gear of a loadout arriving
  // with its hero is marked as worn whatever the type.
  ProcessNewLoadout(lo);
  auto loadout = std::make_shared<Wrapper::Loadout>(std::make_shared<PawnLoadoutInstance>(lo));
  mLoadouts.Append(loadout);
  pawn->AddLoadout(loadout);
  RefreshLeaderboard(pawn.get());
}

// i32 hero id. The hero's loadouts let go of their gear and leave the cache, its team
// places empty (their strategy presets stay), then it leaves the roster.
void LocalPlayer::HandlePawnRemove(NetReader& reader) {
  const int32_t pawnID = reader.ReadI32();
  const PawnPtr pawn = GetPawn(pawnID);
  if (!pawn) return;
  // Sent before anything is taken apart, so listeners still find the hero in the roster with its
  // loadouts and team places.
  Events::Invoke<Wrapper::Pawn*>(EventEnum::PawnRemove, pawn.get());
  // A copy of the list, whose shared pointers keep each loadout alive after mLoadouts.Remove has
  // dropped it.
  const std::vector<LoadoutPtr> owned = pawn->loadouts();
  for (const LoadoutPtr& loadout : owned) {
    for (const int32_t gearID : loadout->instance().mGears) {
      if (gearID == 0) continue;
      if (const GearPtr gear = GetGear(gearID)) gear->RemoveEquipLoadout(pawnID);
    }
    mLoadouts.Remove(loadout.get());
  }
  // Goes through every team, not just the active one. Member and loadout are emptied together
  // because they share an index: removing hero 5 from members 5, 8, 0, 0 leaves 0, 8, 0, 0, with
  // loadout place 0 also set to 0.
  for (const TeamPtr& team : mTeams) {
    for (std::size_t i = 0; i < team->mMembers.size(); ++i) {
      if (team->mMembers[i] != pawnID) continue;
      team->mMembers[i] = 0;
      team->mLoadouts[i] = 0;
    }
  }
  // The refresh has to follow the removal because it sums over the roster; run earlier, it would
  // still count this hero. A hero without limit breaks spares the walk.
  const bool hadLimitBreaks = pawn->limitBreakLevel() > 0;
  mPawns.Remove(pawn.get());
  if (hadLimitBreaks) RefreshTotalOverLimitLevelCap();
}

// i32 hero id, then the values the hero applies. The body is checked whole before the
// hero takes any of it.
void LocalPlayer::HandlePawnUpdate(NetReader& reader) {
  const int32_t pawnID = reader.ReadI32();
  // The copy is moved past the 20 bytes due after the id (2 + 2 + 4 + 2 + 8 + 2) while the reader
  // itself stays at the rarity for UpdateFromServer. A short body thus fails here, before the hero
  // has taken some fields and not others. The constant must change whenever the fields of the
  // message do.
  NetReader probe = reader;
  probe.Skip(kPawnUpdateBytes);
  const PawnPtr pawn = GetPawn(pawnID);
  if (pawn) pawn->UpdateFromServer(reader);
  RefreshLeaderboard(pawn.get());
  // Tested after the update, so a hero gaining its first limit break in this message is counted.
  if (pawn && pawn->limitBreakLevel() > 0) RefreshTotalOverLimitLevelCap();
}

// ---- Gear inventory

namespace {

template <class Accept>
int32_t CountGear(const std::vector<LocalPlayer::GearPtr>& gears, Accept accept) {
  return static_cast<int32_t>(
      std::count_if(gears.begin(), gears.end(), [&accept](const LocalPlayer::GearPtr& g) { return accept(*g); }));
}

}  // namespace

int32_t LocalPlayer::AmountOfUnequippedGear() {
  // Weapons and armour only; jewellery and gems have their own counts below.
  return CountGear(gears(), [](const Wrapper::Gear& g) {
    return (g.type() == GearType::Weapon || g.type() == GearType::Armor) && !g.hasEquipPawn();
  });
}

int32_t LocalPlayer::AmountOfUnequippedJewellery() {
  return CountGear(gears(),
                   [](const Wrapper::Gear& g) { return g.type() == GearType::Jewellery && !g.hasEquipPawn(); });
}

int32_t LocalPlayer::AmountOfUnequippedGem() {
  return CountGear(gears(), [](const Wrapper::Gear& g) { return g.type() == GearType::Gem && !g.hasEquipPawn(); });
}

int32_t LocalPlayer::AmountOfSkillScroll() {
  // A skill piece counts as a scroll while it is bound to no hero, that is while exclusivePawn is
  // below 1. Once it holds a hero's id, GetListOfLearnedSkills returns it for that hero.
  return CountGear(gears(),
                   [](const Wrapper::Gear& g) { return g.type() == GearType::Skill && g.exclusivePawn() < 1; });
}

std::vector<LocalPlayer::GearPtr> LocalPlayer::GetListOfLearnedSkills(int32_t pawnID) {
  // Without this test, id 0 would match every piece whose exclusivePawn is 0, and so list unbound
  // gear as learned.
  if (pawnID == 0) return {};
  return GetGearList([pawnID](const Wrapper::Gear& g) { return g.exclusivePawn() == pawnID; });
}

bool LocalPlayer::PossessSuchKindGear(int32_t gearKind) {
  // data() is tested because AddGear, unlike WrapGear, keeps a piece whose kind has no gear row.
  return std::any_of(gears().begin(), gears().end(),
                     [gearKind](const GearPtr& g) { return g->data() && g->data()->mKind == gearKind; });
}

LocalPlayer::GearPtr LocalPlayer::AddGear(const GearInstance& gi) {
  GearInstance record = gi;
  // The id in the caller's record is ignored: the copy takes the next free one from the list, and
  // the caller has to read it from the returned piece.
  record.mID = NextGearID();
  auto gear = std::make_shared<Wrapper::Gear>(std::make_shared<GearInstance>(record));
  mGears.Append(gear);
  return gear;
}

// i16 count, then the pieces; a piece already held, or without a gear row, is skipped.
void LocalPlayer::HandleGearLoad(NetReader& reader) {
  const auto records = WireRecord::ReadI16List<GearInstance>(reader);
  // An upper bound, as skipped pieces leave room unused.
  mGears.Reserve(records.size());
  for (const GearInstance& gi : records) {
    if (mGears.Contains(gi.mID)) continue;
    if (GearPtr gear = WrapGear(gi)) mGears.Append(gear);
  }
}

void LocalPlayer::HandleGearAdd(NetReader& reader) {
  GearInstance gi;
  gi.Read(reader);
  if (GearPtr gear = WrapGear(gi)) mGears.Append(gear);
}

// i32 gear id. The loadouts that name it rebuild their gear on next access; their slots
// keep the id.
void LocalPlayer::HandleGearRemove(NetReader& reader) {
  const int32_t gearID = reader.ReadI32();
  // Only flagged here: by the time a loadout rebuilds, the piece has left mGears and its id finds
  // nothing. The flag is set even if the cache does not hold the piece.
  for (const LoadoutPtr& loadout : loadouts()) {
    if (loadout->ContainsGear(gearID)) loadout->gearDirty(true);
  }
  if (const GearPtr gear = GetGear(gearID)) mGears.Remove(gear.get());
}

void LocalPlayer::HandleGearUpdate(NetReader& reader) {
  GearInstance gi;
  gi.Read(reader);
  // The piece is changed in place, so pointers to it stay valid; an unknown id changes nothing,
  // though the leaderboard is refreshed either way.
  if (const GearPtr gear = GetGear(gi.mID)) gear->UpdateValue(gi);
  RefreshLeaderboard(nullptr);
}

// ---- Loadouts

void LocalPlayer::ProcessNewLoadout(const PawnLoadoutInstance& lo) {
  // Marks each piece as worn by the loadout's hero. Slots holding 0 are empty, and a piece not in
  // the cache is passed over without being marked later.
  for (const int32_t gearID : lo.mGears) {
    if (gearID == 0) continue;
    if (const GearPtr gear = GetGear(gearID)) gear->AddEquipLoadout(lo.mPawnID);
  }
}

LocalPlayer::LoadoutPtr LocalPlayer::AddLoadout(const PawnLoadoutInstance& lo) {
  PawnLoadoutInstance record = lo;
  // Takes a new id as AddGear does, then joins the hero through AppendLoadout. The gear's wearer
  // counts are not changed on this path.
  record.mID = NextLoadoutID();
  return AppendLoadout(record);
}

void LocalPlayer::SyncLoadout() {
  bool sent = false;
  for (const LoadoutPtr& loadout : loadouts()) {
    // One request goes out for each changed loadout, and its flag is cleared on sending, not on a
    // reply, so a second call sends nothing until something changes again. With three loadouts of
    // which two changed, this makes two requests and a single leaderboard refresh.
    if (loadout->syncDirty()) {
      Log::Info("SyncLoadout type {0}", loadout->type());
      ServerRequest::LoadoutUpdateGear(*loadout);
      sent = true;
    }
    loadout->syncDirty(false);
  }
  if (sent) RefreshLeaderboard(nullptr);
}

// i16 count, then the loadouts, each added as by LoadoutAdd.
void LocalPlayer::HandleLoadoutLoad(NetReader& reader) {
  const auto records = WireRecord::ReadI16List<PawnLoadoutInstance>(reader);
  mLoadouts.Reserve(records.size());
  for (const PawnLoadoutInstance& lo : records) {
    // Type 0 passes and type 1 does not: further loadouts may name the same gear without making it
    // count as worn.
    if (lo.mType < 1) ProcessNewLoadout(lo);
    AppendLoadout(lo);
  }
}

// A main loadout counts its gear as worn by its hero; every loadout joins its hero when
// the roster holds it, else stays in the list without one.
void LocalPlayer::HandleLoadoutAdd(NetReader& reader) {
  PawnLoadoutInstance lo;
  lo.Read(reader);
  if (lo.mType < 1) ProcessNewLoadout(lo);
  AppendLoadout(lo);
}

// The loadout takes the record's slots; the gear's wearer counts are left as they are.
void LocalPlayer::HandleLoadoutUpdateGear(NetReader& reader) {
  PawnLoadoutInstance lo;
  lo.Read(reader);
  // Copied into the existing object, so the hero that holds this loadout sees the new slots too.
  // An unknown id is ignored.
  if (const LoadoutPtr loadout = GetLoadout(lo.mID)) loadout->CopyFrom(lo);
  RefreshLeaderboard(nullptr);
}

// ---- Teams that read the roster

// A slot naming no loadout, or a loadout the cache does not hold, locks nothing.
bool LocalPlayer::IsLockedTeam(const DataStructure::TeamInstance& team) {
  // A team is locked once one hero uses a held loadout other than its main one. For a hero whose
  // main loadout is 11, a place naming 11 locks nothing, while one naming 12 does. The test
  // compares pointers, so both sides must come from the same cached objects.
  for (std::size_t i = 0; i < team.mMembers.size(); ++i) {
    const PawnPtr pawn = team.mMembers[i] ? GetPawn(team.mMembers[i]) : nullptr;
    if (!pawn) continue;
    const LoadoutPtr used = team.mLoadouts[i] ? GetLoadout(team.mLoadouts[i]) : nullptr;
    if (used && used != pawn->mainLoadout()) return true;
  }
  return false;
}

std::array<LocalPlayer::PawnPtr, 4> LocalPlayer::pawnsInActiveTeam() {
  std::array<PawnPtr, 4> team;
  const auto& members = activeTeam().mMembers;
  // Places keep their index. An empty place, or a hero the roster does not hold, stays null, so
  // callers must test each of the four.
  for (std::size_t i = 0; i < team.size(); ++i) {
    if (members[i] != 0) team[i] = GetPawn(members[i]);
  }
  return team;
}
