/*
 * Builds the hero view over a record that is shared or newly made, and answers from it together
 * with table rows and the current roster. The public constructors all end in the one taking a
 * record, which settles the record first and the table row second. Level questions go through
 * level(), which may put a crystal's level in place of the stored one, so the caps, experience and
 * previous-level bookkeeping follow what it returns. Changes to experience, strategies or server
 * values are written into the record itself, so other holders of it see them.
 */
#include "model/PawnView.h"

#include <algorithm>

#include "core/Localization.h"
#include "model/FetterBaseInstance.h"
#include "model/GearView.h"
#include "model/LoadoutView.h"
#include "model/PlayerRoster.h"
#include "net/NetReader.h"
#include "net/ServerReplication.h"
#include "platform/Log.h"
#include "tables/AwakeningTable.h"
#include "tables/GearTable.h"
#include "tables/PawnHandbookTable.h"
#include "tables/PawnUpgradeTable.h"

namespace Wrapper {

namespace {

// Fields not passed in, such as experience and awakening tier, stay at 0.
std::shared_ptr<DataStructure::PawnInstance> RecordOf(int32_t kind, int32_t id, int16_t rarity, int16_t level) {
  auto record = std::make_shared<DataStructure::PawnInstance>();
  record->mKind = kind;
  record->mID = id;
  record->mRarity = rarity;
  record->mLevel = level;
  return record;
}

// Sets list[index] and data[index]; true when either changed.
template <class Policies, class Data>
bool SetPolicy(Policies& policies, Data& data, int32_t index, int16_t policy, int32_t value) {
  // Only the policy list's size is checked, so the data list must be at least as long.
  if (index < 0 || static_cast<std::size_t>(index) >= policies.size()) return false;
  const bool changed = policies[index] != policy || data[index] != value;
  policies[index] = policy;
  data[index] = value;
  return changed;
}

}  // namespace

// A null argument is replaced by an empty record, so the other methods dereference mInstance
// without a check. mInstance is declared before mData and is therefore initialised first, which
// the lookup by mKind relies on.
Pawn::Pawn(std::shared_ptr<DataStructure::PawnInstance> pi)
    : mInstance(pi ? std::move(pi) : std::make_shared<DataStructure::PawnInstance>()),
      mData(PawnTable::Get(mInstance->mKind)) {
  // Virtual dispatch stops at Pawn during construction, so this takes Pawn::level() even for a
  // derived view.
  RememberLevelAndExp();
}

Pawn::Pawn(const DataStructure::FetterBaseInstance& member)
    : Pawn(RecordOf(member.mPawnKind, member.mPawnID, member.mPawnRarity, member.mPawnLevel)) {
  mInstance->mAidID = member.mPawnAidID;
}

// The previous level is set to the level passed in, because the delegated constructor took it from
// level(), which may answer with a crystal level for this id.
Pawn::Pawn(int32_t kind, int32_t pawnID, int16_t rarity, int16_t level) : Pawn(RecordOf(kind, pawnID, rarity, level)) {
  mPreviousLevel = level;
  mPreviousExp = 0;
}

void Pawn::RememberLevelAndExp() {
  mPreviousLevel = level();
  mPreviousExp = mInstance->mExperience;
}

std::string Pawn::name() const { return mData ? Localization::Get(mData->mNameID) : std::string(); }

// Tiers count from 1 and the limit list from 0: a tier 2 hero on a level 120 crystal with
// limits[1] = 100 has level 100. A hero with no row, or a tier outside the list, gets a limit of
// 0.
int32_t Pawn::level() const {
  if (const auto crystal = PlayerRoster::current().CrystalLevelOf(id())) {
    const auto& limits = ServerReplication::crystalModule().mMaxCrystalPawnLevel;
    const int32_t tier = mData ? mData->mTier : 0;
    const int32_t limit = tier >= 1 && static_cast<std::size_t>(tier) <= limits.size() ? limits[tier - 1] : 0;
    return std::min(*crystal, limit);
  }
  return mInstance->mLevel;
}

int32_t Pawn::faction() const { return mData ? static_cast<int32_t>(mData->mFaction) : 0; }
int32_t Pawn::baseClass() const { return mData ? mData->mBaseClass : 0; }

int32_t Pawn::softLevelCap() const {
  const auto row = AwakeningTable::Get(awakeningTier());
  return row ? row->mMaxLevel : AwakeningTable::PawnLevelCapNoAwakening();
}

// From rarity 10 on, the roster's over-limit total is added to the table's cap.
int32_t Pawn::hardLevelCap() const {
  const int32_t cap = AwakeningTable::GetHardLevelCap(rarity());
  return rarity() >= 10 ? cap + PlayerRoster::current().totalOverLimitLevelCap() : cap;
}

// The gate uses the handbook's origin rarity, the count the current one. Integer division opens a
// place at every third step: rarity 5 gives 0, 6 gives 1, 9 gives 2.
int32_t Pawn::skillLoad() const {
  if (PawnHandbookTable::GetOriginRarity(kind()) < 3) return 0;
  return (rarity() - 3) / 3;
}

// The flag, not the pointer, marks the lookup as done, so a row that was not found is not searched
// for again.
const std::shared_ptr<ConstellationTable::Data>& Pawn::constellation() const {
  if (!mConstellationLooked && mData) {
    mConstellation = ConstellationTable::Get(mData->mConstellation);
    mConstellationLooked = true;
  }
  return mConstellation;
}

const std::shared_ptr<ClassTable::Data>& Pawn::classData() const {
  if (!mClassLooked && mData) {
    mClassData = ClassTable::Get(mData->mBaseClass);
    mClassLooked = true;
  }
  return mClassData;
}

// Bit n of the mask admits class n: mask 5 admits classes 0 and 2. The double modulo keeps the
// shift within 0 to 31 even for a negative class, -1 becoming 31.
bool Pawn::CanUseSkill(const Gear& skill) const {
  const auto& row = skill.data();
  if (!row || row->mApplicableClass < 1) return true;
  const int32_t baseClass = mData ? mData->mBaseClass : 0;
  return (row->mApplicableClass >> (((baseClass % 32) + 32) % 32) & 1) != 0;
}

// Falls back to the main loadout also when the team's loadout id finds nothing; the result is null
// if there is no main loadout either.
Pawn::LoadoutPtr Pawn::activeTeamLoadout() const {
  const auto& roster = PlayerRoster::current();
  const int32_t index = roster.GetInActiveTeamIndex(id());
  if (index >= 0) {
    if (auto lo = roster.GetLoadout(roster.GetActiveTeamLoadoutID(index))) return lo;
  }
  return mainLoadout();
}

bool Pawn::isInActiveTeam() const { return PlayerRoster::current().GetInActiveTeamIndex(id()) >= 0; }

// The log line comes before the refresh, so it shows the values remembered from the previous
// change. At level 3 with 80 experience, a gain of 150 and requirements of 100 and 200 lead to
// level 4 with 130 left.
void Pawn::GainExp(int32_t gain) {
  Log::Info("GainedExp: {0}, {1}, {2}", gain, mPreviousExp, mPreviousLevel);
  RememberLevelAndExp();
  mLastGrowth = gain;
  const int32_t cap = softLevelCap();
  if (level() >= cap) return;
  auto& record = *mInstance;
  // Widened so that a large gain cannot overflow the 32-bit experience on its way.
  int64_t experience = static_cast<int64_t>(record.mExperience) + gain;
  while (true) {
    const int32_t required = PawnUpgradeTable::GetExp(level());
    // A requirement of 0 or less must end the loop, since subtracting it would make no progress.
    if (experience < required || required <= 0) break;
    experience -= required;
    ++record.mLevel;
    if (record.mLevel >= cap) {
      // Reaching the cap discards the remainder.
      experience = 0;
      break;
    }
  }
  record.mExperience = static_cast<int32_t>(std::clamp<int64_t>(experience, INT32_MIN, INT32_MAX));
}

// Moves the remembered values up to the present ones but keeps mLastGrowth, which ClearExpRecord
// also resets.
void Pawn::UpdateLevelAndExp() {
  mPreviousExp = mInstance->mExperience;
  mPreviousLevel = level();
}

void Pawn::ClearExpRecord() {
  RememberLevelAndExp();
  mLastGrowth = 0;
}

// Reads 20 bytes, a subset of the full record without id, kind or strategies. Remembering comes
// last, so the previous level and experience equal the new ones and no growth shows.
void Pawn::UpdateFromServer(NetReader& reader) {
  auto& record = *mInstance;
  record.mRarity = reader.ReadI16();
  record.mLevel = reader.ReadI16();
  record.mExperience = reader.ReadI32();
  record.mLimitBreakCount = reader.ReadI16();
  for (int16_t& point : record.mLimitBreakPoints) point = reader.ReadI16();
  record.mAwakeningTier = reader.ReadI16();
  RememberLevelAndExp();
}

DataStructure::PawnInstance Pawn::GetPawnInstance() const {
  DataStructure::PawnInstance copy = mInstance->Clone();
  copy.mAidID = 0;
  copy.mLastUpgradeTime = 0;
  return copy;
}

// A loadout of type below 1 goes into both lists; the first such one added is what mainLoadout()
// returns.
void Pawn::AddLoadout(const LoadoutPtr& lo) {
  if (!lo) return;
  mLoadouts.push_back(lo);
  if (lo->type() < 1) mMainLoadouts.push_back(lo);
}

int32_t Pawn::IndexOfLoadout(const Loadout* lo) const {
  return !mLoadouts.empty() && lo && mLoadouts.front().get() == lo ? 0 : -1;
}

Pawn::LoadoutPtr Pawn::GetLoadoutOfType(int16_t type) const {
  for (const auto& lo : mLoadouts)
    if (lo->type() == type) return lo;
  return nullptr;
}

// Templates are stored as types from 10 up: index 2 asks for type 12.
Pawn::LoadoutPtr Pawn::GetLoadoutTemplate(int16_t index) const {
  return GetLoadoutOfType(static_cast<int16_t>(index + 10));
}

std::shared_ptr<Gear> Pawn::GetActiveTeamSkin() const {
  const auto lo = activeTeamLoadout();
  return lo ? lo->skin() : nullptr;
}

int32_t Pawn::GetDisplaySkinKind() const {
  const auto skin = GetActiveTeamSkin();
  return skin ? skin->kind() : mDisplaySkinkind;
}

// A kind that is not valid for this hero is ignored and the earlier choice stays.
void Pawn::SetDisplaySkinKind(int32_t kind) {
  if (GearTable::IsValidSkinKindForPawn(kind, this->kind())) mDisplaySkinkind = kind;
}

// The worn skin's kind is appended to the base name: "hero" with skin 7 gives "hero_7".
std::string Pawn::GetModelAssetName() const {
  const std::string plain = mData ? mData->mModelBundleAssetName : std::string();
  const auto skin = GetActiveTeamSkin();
  return skin ? plain + "_" + std::to_string(skin->kind()) : plain;
}

std::string Pawn::GetModelAssetName(int32_t skinKind) const {
  const std::string plain = mData ? mData->mModelBundleAssetName : std::string();
  return GearTable::IsValidSkinKindForPawn(skinKind, kind()) ? plain + "_" + std::to_string(skinKind) : plain;
}

// The pointer leads into the shared record, so it shows later policy updates and must not outlive
// that record.
const DataStructure::BattleStrategy* Pawn::GetStrategy(int16_t preset) const {
  if (preset < 0 || static_cast<std::size_t>(preset) >= mInstance->mStrategy.size()) return nullptr;
  return &mInstance->mStrategy[preset];
}

bool Pawn::UpdateStrategyPolicy(int16_t preset, int32_t index, int16_t policy, int32_t data) {
  if (!GetStrategy(preset)) return false;
  auto& s = mInstance->mStrategy[preset];
  return SetPolicy(s.mPolicies, s.mPolicyData, index, policy, data);
}

bool Pawn::UpdateUltraPolicy(int16_t preset, int32_t index, int16_t policy, int32_t data) {
  if (!GetStrategy(preset)) return false;
  auto& s = mInstance->mStrategy[preset];
  return SetPolicy(s.mUltraPolicies, s.mUltraPolicyData, index, policy, data);
}

bool Pawn::UpdateSupportPolicy(int16_t preset, int32_t index, int16_t policy, int32_t data) {
  if (!GetStrategy(preset)) return false;
  auto& s = mInstance->mStrategy[preset];
  return SetPolicy(s.mSupportPolicies, s.mSupportPolicyData, index, policy, data);
}

}  // namespace Wrapper
