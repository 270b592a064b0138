/*
 * Answers the roster queries of the code under test from plain public members, which a test sets
 * directly or through the Add helpers. Lookups of shared objects go through Find and give null for
 * an unknown id, while missing amounts read as 0. The Add helpers keep the id maps and the ordered
 * lists in step, so a test that writes to one of these directly has to update the other as well.
 */
#pragma once
// A player roster the tests fill by hand: owned heroes, gear and loadouts by id, the
// active team, the account record, talents, crystal levels and stock. It installs
// itself for its lifetime.

#include <map>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "model/AccountInfo.h"
#include "model/GearInstance.h"
#include "model/GearView.h"
#include "model/LoadoutView.h"
#include "model/PawnView.h"
#include "model/PlayerRoster.h"
#include "model/TalentInstance.h"
#include "model/TeamInstance.h"
#include "tables/MerchType.h"

class FakeRoster : public Wrapper::PlayerRoster {
 public:
  FakeRoster() { Install(this); }
  // Installs null, not whatever roster was there before. Two of these with overlapping lifetimes
  // would leave none installed once the first is gone, so keep one alive at a time.
  ~FakeRoster() override { Install(nullptr); }
  // A copy would not install itself, but its destructor would still uninstall the original.
  FakeRoster(const FakeRoster&) = delete;
  FakeRoster& operator=(const FakeRoster&) = delete;

  std::shared_ptr<Wrapper::Pawn> GetPawn(int32_t id) const override { return Find(mPawns, id); }
  std::shared_ptr<Wrapper::Gear> GetGear(int32_t id) const override { return Find(mGearById, id); }
  std::shared_ptr<Wrapper::Loadout> GetLoadout(int32_t id) const override { return Find(mLoadouts, id); }
  const GearList& gears() const override { return mGears; }
  const PawnList& pawns() const override { return mPawnList; }
  // Nothing is created here despite the name: a team that was not put into mTeams comes back as
  // null.
  std::shared_ptr<DataStructure::TeamInstance> GetOrCreateTeam(int32_t id) const override { return Find(mTeams, id); }
  int32_t barrackCapacity() const override { return mBarrackCapacity; }
  // One switch answers for all features; both arguments are ignored.
  bool FeatureCheck(UnlockableFeature, int32_t) const override { return mFeaturesUnlocked; }
  int64_t UseableResource(int32_t rarity) const override {
    const auto it = mUseableResource.find(rarity);
    return it == mUseableResource.end() ? 0 : it->second;
  }
  bool inRealmMode() const override { return mInRealmMode; }
  // A hero id of 0 marks an empty position and never matches. With a team of {0, 0}, {7, 1007},
  // asking for 7 gives 1 and asking for 0 gives -1.
  int32_t GetInActiveTeamIndex(int32_t pawnID) const override {
    for (std::size_t i = 0; i < mActiveTeam.size(); ++i)
      if (mActiveTeam[i].first != 0 && mActiveTeam[i].first == pawnID) return static_cast<int32_t>(i);
    return -1;
  }
  int32_t GetActiveTeamLoadoutID(int32_t index) const override {
    return index >= 0 && static_cast<std::size_t>(index) < mActiveTeam.size() ? mActiveTeam[index].second : 0;
  }
  // An unknown or empty position adds a null entry instead of being left out, so indexes agree
  // with mActiveTeam.
  PawnList activeTeamPawns() const override {
    PawnList team;
    for (const auto& [pawn, loadout] : mActiveTeam) team.push_back(GetPawn(pawn));
    return team;
  }
  std::vector<DataStructure::TalentInstance> talents() const override { return mTalents; }
  const DataStructure::AccountInfo* accountInfo() const override { return &mAccount; }
  int32_t totalOverLimitLevelCap() const override { return mOverLimitCap; }
  std::optional<int32_t> CrystalLevelOf(int32_t pawnID) const override {
    const auto it = mCrystal.find(pawnID);
    return it == mCrystal.end() ? std::nullopt : std::optional<int32_t>(it->second);
  }
  int64_t GetStock(MerchType type, int32_t data0) const override {
    const auto it = mStock.find({type, data0});
    return it == mStock.end() ? 0 : it->second;
  }

  // An owned gear of the kind at the level and quality.
  std::shared_ptr<Wrapper::Gear> AddGear(int32_t id, int32_t kind, int16_t level = 1, int16_t quality = 0) {
    auto record = std::make_shared<DataStructure::GearInstance>();
    record->mID = id;
    record->mKind = kind;
    record->mLevel = level;
    record->mQuality = quality;
    auto gear = std::make_shared<Wrapper::Gear>(record);
    // List and map share one object. Adding an id twice leaves both gears in the list, while the
    // map keeps only the later one.
    mGears.push_back(gear);
    mGearById[id] = gear;
    return gear;
  }
  // An owned hero with its main loadout (type 0, id = hero id + 1000).
  std::shared_ptr<Wrapper::Pawn> AddPawn(int32_t id, int32_t kind, int16_t rarity, int16_t level) {
    // The constructor takes the kind before the id, the reverse of this method's own order. Both
    // are integers, so a swap would compile.
    auto pawn = std::make_shared<Wrapper::Pawn>(kind, id, rarity, level);
    mPawns[id] = pawn;
    mPawnList.push_back(pawn);
    AddLoadout(*pawn, id + 1000, 0);
    return pawn;
  }
  // Registers the loadout under its id and attaches it to the hero. An id already in use is
  // replaced in mLoadouts; hero 7 already occupies 1007 with its main loadout.
  std::shared_ptr<Wrapper::Loadout> AddLoadout(Wrapper::Pawn& pawn, int32_t id, int16_t type) {
    auto record = std::make_shared<DataStructure::PawnLoadoutInstance>();
    record->mID = id;
    record->mPawnID = pawn.id();
    record->mType = type;
    auto loadout = std::make_shared<Wrapper::Loadout>(record);
    mLoadouts[id] = loadout;
    pawn.AddLoadout(loadout);
    return loadout;
  }

  GearList mGears;
  std::map<int32_t, std::shared_ptr<Wrapper::Gear>> mGearById;
  std::map<int32_t, std::shared_ptr<Wrapper::Pawn>> mPawns;
  PawnList mPawnList;  // roster order: the order of AddPawn
  std::map<int32_t, std::shared_ptr<DataStructure::TeamInstance>> mTeams;
  int32_t mBarrackCapacity = 0;
  // Features start out unlocked, so only a test about locking needs to touch this.
  bool mFeaturesUnlocked = true;
  std::map<int32_t, int64_t> mUseableResource;  // by gear rarity
  bool mInRealmMode = false;
  std::map<int32_t, std::shared_ptr<Wrapper::Loadout>> mLoadouts;
  std::vector<std::pair<int32_t, int32_t>> mActiveTeam;  // hero id, loadout id by position
  std::vector<DataStructure::TalentInstance> mTalents;
  DataStructure::AccountInfo mAccount;
  int32_t mOverLimitCap = 0;
  // Crystal level by hero id. A hero without an entry has no level at all, which differs from
  // level 0.
  std::map<int32_t, int32_t> mCrystal;
  std::map<std::pair<MerchType, int32_t>, int64_t> mStock;

 private:
  template <class Map>
  static typename Map::mapped_type Find(const Map& map, int32_t id) {
    // Fits only maps whose values can be made from nullptr, which is why the maps of numbers do
    // their own lookup.
    const auto it = map.find(id);
    return it == map.end() ? nullptr : it->second;
  }
};
