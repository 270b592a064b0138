#pragma once
// LocalPawnAid: the heroes other players lend to this account for fetters, as aid
// records and as hero views built from them (one view per record, in the same order).
// The account's own heroes are never kept here. The fetter screens ask whether a lent
// hero could raise a fetter slot.
//
// State is process-wide and static. The component comes with the scenes: when its
// object wakes it empties both lists and subscribes its handlers on the world
// connection; logout empties them too. A load adds what is new and never empties the
// list. Every handler reads its whole body before it changes anything. Main thread only.

#include <cstdint>
#include <memory>
#include <vector>

#include "model/PawnAidInstance.h"
#include "platform/Component.h"
#include "tables/PawnFetterTable.h"

class NetReader;
namespace DataStructure {
class FetterGroupInstance;
}
namespace Wrapper {
class Pawn;
}

class LocalPawnAid : public Component {
 public:
  using PawnPtr = std::shared_ptr<Wrapper::Pawn>;

  static const std::vector<DataStructure::PawnAidInstance>& aidList() { return mAidList; }
  static const std::vector<PawnPtr>& aidPawns() { return mPawnAids; }
  static void aidPawns(std::vector<PawnPtr> pawns) { mPawnAids = std::move(pawns); }
  // Empties the views and builds one per aid record.
  static void RefreshPawnAid();
  // The first view lent under the aid id, or null.
  static PawnPtr GetPawn(int64_t aidID);
  // Whether a lent hero of the kind the row asks for in slot 0 to 2 could improve that
  // slot of the group: the slot is open (no group, no member, or an own hero), or the
  // lent hero is rarer and crosses one of the row's rarity steps.
  static bool HasBetterFetterPawn(const PawnFetterTable::Data* row, int32_t condSlot,
                                  const DataStructure::FetterGroupInstance* group);

  static void Clear();

  // A run of entries, each an i16 marker and, when it is 1, an aid record; the run ends
  // at the first other marker. A first marker of 0 changes nothing.
  void HandlePawnAidOtherLoad(NetReader& reader);
  // One aid record: a listed aid id takes its level and rarity, another is appended.
  void HandlePawnAidOtherUpdate(NetReader& reader);
  // i64 aid id.
  void HandlePawnAidOtherRemove(NetReader& reader);
  void OnLogout();

  static void Register();

 protected:
  void Awake() override;

 private:
  static DataStructure::PawnAidInstance* FindAid(int64_t aidID);

  // Written only by the handlers above, RefreshPawnAid, the view setter and Clear.
  static inline std::vector<DataStructure::PawnAidInstance> mAidList;
  static inline std::vector<PawnPtr> mPawnAids;
};
