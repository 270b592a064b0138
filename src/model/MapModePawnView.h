#pragma once
// MapModeWrapper::Pawn: what the hero views of the three map modes (RealmWrapper,
// ExploreWrapper, MazeWrapper) share. It wraps a RealmPawn record (the hero instance of
// the run plus its source hero, recruit zone, party order, flags, lost energy and battle
// counters) and shares the record's hero instance with the general hero view it extends,
// so that every screen and rule written for hero views reads a map-mode hero through the
// overrides: the season level in place of the hero's level, limit-break points regained
// with the season level, star-stone places by season level, and the skin the source hero
// wore. Energy, limit-break points and places are worked out on every read, so a change
// of the season level reaches every hero at once. Main thread only.

#include <array>
#include <cstdint>
#include <memory>
#include <utility>

#include "model/PawnView.h"
#include "model/RealmPawn.h"

class NetReader;
namespace DataStructure {
class PawnLoadoutInstance;
struct BattleStats;
}  // namespace DataStructure

namespace MapModeWrapper {

class Loadout;

class Pawn : public Wrapper::Pawn {
 public:
  // The season level from which a hero has all its limit-break points back.
  static constexpr int32_t limitBreakPointCompleteRegainLevel = 25;
  // Season levels between two star-stone places.
  static constexpr int32_t RealmGemSlotUnlockInterval = 5;

  explicit Pawn(std::shared_ptr<DataStructure::RealmPawn> record);

  DataStructure::RealmPawn& realm() { return *mRealmPawnInstance; }
  const DataStructure::RealmPawn& realm() const { return *mRealmPawnInstance; }
  bool alive() const { return !mRealmPawnInstance->HasFlag(RealmPawnFlags::Death); }
  bool recruited() const { return mRealmPawnInstance->HasFlag(RealmPawnFlags::Recruited); }
  // Recruited and alive.
  bool fit() const { return recruited() && alive(); }
  // Id of the player's own hero this one was made from.
  int32_t originalID() const { return mRealmPawnInstance->mOriginalID; }
  int16_t partyOrder() const { return mRealmPawnInstance->mPartyOrder; }
  int16_t recruitZone() const { return mRealmPawnInstance->mRecruitZone; }
  int32_t battles() const { return mRealmPawnInstance->mBattles; }
  int32_t kills() const { return mRealmPawnInstance->mKills; }
  int32_t damageDealt() const { return mRealmPawnInstance->mDamageDealt; }
  // 0 for a dead hero; else the capacity less the energy spent.
  int16_t energy() const;
  int16_t maxEnergy() const;

  // The Realm save state's season level, the same for every map-mode hero.
  int32_t level() const override;
  // The record's points scaled by min(1, season level / 25), each rounded to the nearest
  // integer. The array is the view's own and is overwritten by every call.
  const std::array<int16_t, 4>& limitBreakPoints() const override;
  // One star-stone place per five season levels, at most six.
  int32_t gemLoad() const override;
  int32_t GemSlotUnlockLevel(int16_t index) const override;
  // Explore and Maze heroes are always in the team; the Realm's only in its party.
  bool isInActiveTeam() const override { return true; }
  // The skin kind the source hero's main loadout wore when first asked (0 without).
  int32_t GetDisplaySkinKind() const override;

  // Whether an update recruited the hero since the last call (true once per recruitment).
  bool checkNewRecruit();
  // Without consuming it: the recruitment checkNewRecruit would report.
  bool justRecruited() const { return mJustRecruited; }

  // The hero's own loadout, made on first use over a fresh record of the hero's id.
  const std::shared_ptr<Loadout>& loadout();

  // The server's update after the hero id, which the cache reads: i16 party order, i16
  // flags, i16 lost energy. Gaining the recruited bit is a new recruitment. Read whole
  // before anything changes.
  void UpdateRealmInfo(NetReader& reader);
  // Local only; no request.
  void SetOrder(int16_t order) { mRealmPawnInstance->mPartyOrder = order; }
  // After a map-mode battle: one battle more, its final blows and its damage dealt
  // (truncated toward zero; an amount the counter cannot hold saturates).
  void AccumulateStats(const DataStructure::BattleStats& stats);

 protected:
  // The mode's loadout over the hero's fresh record.
  virtual std::shared_ptr<Loadout> MakeLoadout(std::shared_ptr<DataStructure::PawnLoadoutInstance> record) const = 0;

 private:
  struct Held {};
  // record is not null.
  Pawn(std::shared_ptr<DataStructure::RealmPawn> record, Held);

  std::shared_ptr<DataStructure::RealmPawn> mRealmPawnInstance;
  mutable int32_t mOriginalSkinKind = -1;  // -1 until first asked
  mutable std::array<int16_t, 4> mAdjustedLimitBreakPoints{};
  bool mJustRecruited = false;
  std::shared_ptr<Loadout> mLoadout;
};

// The hero view of the Explore and Maze map leaders, whose loadout is ModeLoadout.
template <class ModeLoadout>
class LeaderPawn : public Pawn {
 public:
  using Pawn::Pawn;

 protected:
  std::shared_ptr<Loadout> MakeLoadout(std::shared_ptr<DataStructure::PawnLoadoutInstance> record) const override {
    return std::make_shared<ModeLoadout>(std::move(record));
  }
};

}  // namespace MapModeWrapper
