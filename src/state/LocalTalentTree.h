#pragma once
// LocalTalentTree: the levels of the account talents, in arrival order. The talent tree
// screen reads single talents and the whole list; the hero rules read the list through
// the account cache's roster.
//
// Each talent is held by a shared pointer: an update of a listed kind changes the level
// of the same object, so a caller holding it sees the new level, and a load that
// replaces the list leaves what a caller holds alive.
//
// State is process-wide and static. The component comes with the scenes: when its object
// wakes it empties the list and subscribes its handlers on the world connection; logout
// empties it too. Neither message raises an event. Main thread only.

#include <cstdint>
#include <memory>
#include <vector>

#include "model/TalentInstance.h"
#include "platform/Component.h"

class NetReader;

class LocalTalentTree : public Component {
 public:
  using TalentPtr = std::shared_ptr<DataStructure::TalentInstance>;

  // The first talent of the kind, or null.
  static std::shared_ptr<const DataStructure::TalentInstance> GetTalent(int32_t kind);
  static const std::vector<TalentPtr>& GetAll() { return mTalents; }

  static void Clear() { mTalents.clear(); }

  // i16 count, the talent records: the list is replaced by them.
  void HandleTalentLoad(NetReader& reader);
  // One talent record: a listed kind takes its level, another kind is appended.
  void HandleTalentUpdate(NetReader& reader);
  void OnLogout();

  static void Register();

 protected:
  void Awake() override;

 private:
  // Written only by the handlers above and Clear.
  static inline std::vector<TalentPtr> mTalents;
};
