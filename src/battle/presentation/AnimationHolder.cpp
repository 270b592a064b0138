/*
 * Turns a gear row and a shield flag into a set of clip kinds, then looks those kinds up among the
 * model's entries and loads the clips from its bundle. KindsOf makes the weapon decision for every
 * getter that takes a row, so a new weapon kind needs a table and a case there. Clips come through
 * LoadClip and its cache, while asset name queries stop at the entries and load nothing. Register
 * ties the entry list to its JSON form, which is checked on the way in.
 */
#include "battle/presentation/AnimationHolder.h"

#include <array>

#include <nlohmann/json.hpp>

#include "core/ABM.h"
#include "platform/AnimationClipAsset.h"
#include "platform/AnimatorOverrideController.h"
#include "platform/ComponentRegistry.h"
#include "platform/Log.h"
#include "tables/WeaponType.h"

using PA = PawnAnimation;

// The clip kinds one weapon kind (and shield) uses.
struct AnimationHolder::Kinds {
  PA standby;
  PA attack;
  PA special;
  std::array<PA, 2> run;           // first found; Nothing ends the list
  std::array<PA, 4> move;          // forward, back, left, right
  std::array<PA, 4> moveFallback;  // used for a missing move clip, Nothing: none
};

// The result points at a function-local static, so it stays valid between calls and the caller
// must not free it.
const AnimationHolder::Kinds* AnimationHolder::KindsOf(const GearTable::Data* row, bool shield) {
  static constexpr std::array<PA, 4> kNone{PA::Nothing, PA::Nothing, PA::Nothing, PA::Nothing};
  // The run order mirrors the shield table's: the plain run comes first and the shield run is the
  // substitute.
  static const Kinds kOneHand{PA::Standby_1h,
                              PA::Attack_1h,
                              PA::Special_1h,
                              {PA::Run_1h, PA::Run_1h_Shield},
                              {PA::Move_Forward_1h, PA::Move_Back_1h, PA::Move_Left_1h, PA::Move_Right_1h},
                              kNone};
  // Only this table has move fallbacks. They apply per direction, so a model may mix shield and
  // plain one-hand moves.
  static const Kinds kShield{
      PA::Standby_1h_Shield,
      PA::Attack_1h_Shield,
      PA::Special_1h_Shield,
      {PA::Run_1h_Shield, PA::Run_1h},
      {PA::Move_Forward_1h_Shield, PA::Move_Back_1h_Shield, PA::Move_Left_1h_Shield, PA::Move_Right_1h_Shield},
      {PA::Move_Forward_1h, PA::Move_Back_1h, PA::Move_Left_1h, PA::Move_Right_1h}};
  static const Kinds kTwoHand{PA::Standby_2h,
                              PA::Attack_2h,
                              PA::Special_2h,
                              {PA::Run_2h, PA::Nothing},
                              {PA::Move_Forward_2h, PA::Move_Back_2h, PA::Move_Left_2h, PA::Move_Right_2h},
                              kNone};
  static const Kinds kBow{PA::Standby_Bow,
                          PA::Attack_Bow,
                          PA::Special_Bow,
                          {PA::Run_Bow, PA::Nothing},
                          {PA::Move_Forward_Bow, PA::Move_Back_Bow, PA::Move_Left_Bow, PA::Move_Right_Bow},
                          kNone};
  static const Kinds kDagger{
      PA::Standby_Dagger,
      PA::Attack_Dagger,
      PA::Special_Dagger,
      {PA::Run_Dagger, PA::Nothing},
      {PA::Move_Forward_Dagger, PA::Move_Back_Dagger, PA::Move_Left_Dagger, PA::Move_Right_Dagger},
      kNone};
  static const Kinds kRod{PA::Standby_Rod,
                          PA::Attack_Rod,
                          PA::Special_Rod,
                          {PA::Run_Rod, PA::Nothing},
                          {PA::Move_Forward_Rod, PA::Move_Back_Rod, PA::Move_Left_Rod, PA::Move_Right_Rod},
                          kNone};
  static const Kinds kOrb{PA::Standby_Orb,
                          PA::Attack_Orb,
                          PA::Special_Orb,
                          {PA::Run_Orb, PA::Nothing},
                          {PA::Move_Forward_Orb, PA::Move_Back_Orb, PA::Move_Left_Orb, PA::Move_Right_Orb},
                          kNone};
  // Without a row there are no kinds: the list getters then return an empty list, the others null,
  // nullopt or false.
  if (!row) return nullptr;
  switch (static_cast<WeaponType>(row->mSubType)) {
    case WeaponType::OneHand:
      // Only a one-hand weapon looks at the shield flag; for a bow, say, both values give the same
      // kinds.
      return shield ? &kShield : &kOneHand;
    case WeaponType::TwoHand:
      return &kTwoHand;
    case WeaponType::Bow:
      return &kBow;
    case WeaponType::Dagger:
      return &kDagger;
    case WeaponType::Rod:
      return &kRod;
    case WeaponType::Orb:
      return &kOrb;
  }
  // Reached when the row's sub type matches none of the cases; callers treat it like a missing
  // row.
  return nullptr;
}

AnimationHolder::Clip AnimationHolder::LoadClip(const ClipInfo& info) const {
  // The key is the asset name alone, without the bundle, and entries are not dropped later. Set
  // bundleName before the first load, since changing it afterwards does not replace clips already
  // cached.
  auto found = mLoaded.find(info.mClipAssetName);
  if (found != mLoaded.end()) return found->second;
  Clip clip;
  if (auto asset = ABM::Load<AnimationClipAsset>(bundleName, info.mClipAssetName)) clip = asset->clip();
  // A null clip is stored as well, so a missing asset is tried once and later calls return null
  // without asking the bundle again.
  mLoaded.emplace(info.mClipAssetName, clip);
  return clip;
}

std::vector<AnimationHolder::Clip> AnimationHolder::GetClipList(PawnAnimation kind) const {
  std::vector<Clip> clips;
  // Clips that fail to load are dropped, so the list can be shorter than the matching entries and
  // its indexes need not line up with them.
  for (const ClipInfo& info : mClipInfos)
    if (info.mAnimType == kind)
      if (Clip clip = LoadClip(info)) clips.push_back(std::move(clip));
  return clips;
}

// Only the first entry of the kind is tried. If its clip fails to load the result is null, even
// when GetClipList would find a later one.
AnimationHolder::Clip AnimationHolder::GetClip(PawnAnimation kind) const {
  for (const ClipInfo& info : mClipInfos)
    if (info.mAnimType == kind) return LoadClip(info);
  return nullptr;
}

// Gives the authored name without loading, so a returned name does not prove that the clip exists.
std::optional<std::string> AnimationHolder::GetClipAssetName(PawnAnimation kind) const {
  for (const ClipInfo& info : mClipInfos)
    if (info.mAnimType == kind) return info.mClipAssetName;
  return std::nullopt;
}

std::vector<AnimationHolder::Clip> AnimationHolder::GetAttackClip(const GearTable::Data* row, bool shield) const {
  const Kinds* kinds = KindsOf(row, shield);
  return kinds ? GetClipList(kinds->attack) : std::vector<Clip>{};
}

std::vector<AnimationHolder::Clip> AnimationHolder::GetSpecialAttackClip(const GearTable::Data* row,
                                                                         bool shield) const {
  const Kinds* kinds = KindsOf(row, shield);
  return kinds ? GetClipList(kinds->special) : std::vector<Clip>{};
}

AnimationHolder::Clip AnimationHolder::GetStandbyClip(const GearTable::Data* row, bool shield) const {
  const Kinds* kinds = KindsOf(row, shield);
  return kinds ? GetClip(kinds->standby) : nullptr;
}

std::optional<std::string> AnimationHolder::GetStandybyClipAssetName(const GearTable::Data* row, bool shield) const {
  const Kinds* kinds = KindsOf(row, shield);
  return kinds ? GetClipAssetName(kinds->standby) : std::nullopt;
}

AnimationHolder::Clip AnimationHolder::GetRunClip(const GearTable::Data* row, bool shield) const {
  const Kinds* kinds = KindsOf(row, shield);
  if (!kinds) return nullptr;
  // A shield user whose model has only a Run_1h entry gets null for Run_1h_Shield, then the Run_1h
  // clip on the second pass.
  for (PA kind : kinds->run)
    if (kind != PA::Nothing)
      if (Clip clip = GetClip(kind)) return clip;
  return nullptr;
}

bool AnimationHolder::OverrideMoveClip(const GearTable::Data* row, bool shield,
                                       AnimatorOverrideController& overrides) const {
  const Kinds* kinds = KindsOf(row, shield);
  if (!kinds) return false;
  // All four clips are gathered before any is set, so a false return leaves the overrides
  // untouched.
  std::array<Clip, 4> moves;
  for (size_t i = 0; i < moves.size(); ++i) {
    moves[i] = GetClip(kinds->move[i]);
    // If Move_Left_1h_Shield is missing, i = 2 takes Move_Left_1h while the other directions keep
    // their shield clips.
    if (!moves[i] && kinds->moveFallback[i] != PA::Nothing) moves[i] = GetClip(kinds->moveFallback[i]);
    if (!moves[i]) return false;
  }
  // The order must match Kinds::move (forward, back, left, right), as the index alone pairs a clip
  // with its slot.
  static constexpr std::array<const char*, 4> kSlots{"MoveForward", "MoveBackward", "MoveLeft", "MoveRight"};
  for (size_t i = 0; i < moves.size(); ++i) overrides.SetClip(kSlots[i], moves[i]);
  // Standby is not required for success: a missing clip is passed on as null and the result is
  // still true.
  overrides.SetClip("Standby", GetClip(kinds->standby));
  return true;
}

namespace {

// "clipInfos": [{"kind": <PawnAnimation number>, "asset": "<clip asset name>"}, ...];
// a malformed entry is skipped with a warning.
void SetClipInfos(AnimationHolder& holder, const nlohmann::ordered_json& value) {
  // Cleared before the type check, so a value that is not a list leaves the holder with no
  // entries.
  holder.mClipInfos.clear();
  if (!value.is_array()) {
    Log::Warning("AnimationHolder {0}: clipInfos is not a list", holder.gameObject().name());
    return;
  }
  for (const auto& entry : value) {
    const auto kind = entry.is_object() ? entry.find("kind") : entry.end();
    const auto asset = entry.is_object() ? entry.find("asset") : entry.end();
    // The tests run left to right, so a field is read only once it is known to be present and of
    // the right type. The kind must lie strictly between 0 and Count, and it is compared as 64
    // bits so that a huge number is rejected before the narrowing to 32 bits below.
    if (!entry.is_object() || kind == entry.end() || !kind->is_number_integer() || asset == entry.end() ||
        !asset->is_string() || kind->get<int64_t>() <= 0 ||
        kind->get<int64_t>() >= static_cast<int64_t>(PawnAnimation::Count)) {
      Log::Warning("AnimationHolder {0}: skipped clip entry {1}", holder.gameObject().name(), entry.dump());
      continue;
    }
    holder.mClipInfos.push_back({static_cast<PawnAnimation>(kind->get<int32_t>()), asset->get<std::string>()});
  }
}

// Writes the shape SetClipInfos reads, in entry order. Entries skipped while reading were not
// stored, so they do not come back here.
nlohmann::ordered_json GetClipInfos(const AnimationHolder& holder) {
  nlohmann::ordered_json list = nlohmann::ordered_json::array();
  for (const auto& info : holder.mClipInfos)
    list.push_back({{"kind", static_cast<int32_t>(info.mAnimType)}, {"asset", info.mClipAssetName}});
  return list;
}

}  // namespace

void AnimationHolder::Register() {
  ComponentRegistry::Register<AnimationHolder>("AnimationHolder")
      .Property("bundleName", &AnimationHolder::bundleName)
      .Property<nlohmann::ordered_json>("clipInfos", &SetClipInfos, &GetClipInfos);
}
