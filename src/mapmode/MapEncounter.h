#pragma once
// MapEncounter: the component of a map object that shows one encounter record of its
// mode's cache (an enemy, a boss, the loot a battle left), shared by the map modes as a
// template over the mode's encounter class and record type. The mode's class (Self)
// gives two statics: CachedRecord(id), the cache's current record of the id or null, and
// IsParty(collider), whether the collider belongs to the player walker.
//
// Every live encounter component of a mode is kept in one static registry of weak
// handles, in order of creation; the mode's controller and battle side find encounters
// there by id. A component adds itself when its object is created and leaves when it is
// destroyed. The record shown is the cache's, looked up by id at each read, so the
// server's updates are seen at once; a copy taken at set-up stands in once the cache
// drops it. Main thread only.

#include <algorithm>
#include <cstdint>
#include <optional>
#include <vector>

#include "model/RealmEncounterFlags.h"
#include "model/RealmEncounterState.h"
#include "platform/Collider.h"
#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/Ref.h"
#include "platform/Time.h"
#include "tables/RealmEncounterType.h"

// Lets a tap through when none was let through within the interval before it (unscaled
// seconds); the first tap always passes.
class MapTapGate {
 public:
  bool Pass(float now, float interval) {
    if (mLast && now - *mLast <= interval) return false;
    mLast = now;
    return true;
  }

 private:
  std::optional<float> mLast;
};

template <class Self, class Record>
class MapEncounter : public Component {
 public:
  // The record shown: the cache's current record of the id, else the set-up copy.
  const Record& instance() const {
    const Record* cached = Self::CachedRecord(mEncounterInstance.mID);
    return cached ? *cached : mEncounterInstance;
  }
  int32_t encounterId() const { return mEncounterInstance.mID; }
  // Stores the record.
  virtual void Setup(const Record& record) { mEncounterInstance = record; }
  // OnClear; the walker leaves the mode's list of map figures; ClearVisual.
  void Clear() {
    OnClear();
    LeaveMode();
    ClearVisual();
  }
  // The HUD marks of the subclasses go; the base has none.
  virtual void OnClear() {}
  // Destroys the object at the end of the frame.
  virtual void ClearVisual() { Object::Destroy(&gameObject()); }
  // Touches are ignored for this many seconds of unscaled time from now.
  void SetCooldown(float seconds) { mEarliestNextEffectiveTime = Time::unscaledTime() + seconds; }
  bool coolingDown() const { return Time::unscaledTime() < mEarliestNextEffectiveTime; }

  // The first registered component whose record has the id; null when none.
  static Self* Get(int32_t encounterId) {
    for (const Ref<Self>& entry : mEncounterList)
      if (Self* e = entry.Get(); e && e->instance().mID == encounterId) return e;
    return nullptr;
  }
  static const std::vector<Ref<Self>>& GetAll() { return mEncounterList; }
  // Only the player walker's body counts.
  void OnTriggerEnter(Collider& other) override {
    if (Self::IsParty(other)) OnPartyEnter();
  }
  void OnTriggerExit(Collider& other) override {
    if (Self::IsParty(other)) OnPartyExit();
  }
  // Clear on every registered component, then the registry is emptied (Clear destroys at
  // the end of the frame; the registry empties at once).
  static void ClearAll() {
    ClearWhere([](const Self&) { return true; });
  }
  // Clear on every registered component whose record lacks the Persistent flag, then
  // the whole registry is emptied (persistent objects stay in the scene, unregistered).
  static void ClearNonPersistent() {
    ClearWhere([](const Self& e) {
      return (static_cast<int32_t>(e.instance().mFlags) & static_cast<int32_t>(RealmEncounterFlags::Persistent)) == 0;
    });
  }

 protected:
  void Awake() override {
    mEncounterList.emplace_back(static_cast<Self*>(this));
    mRegistered = true;
  }
  void OnDestroy() override {
    if (!mRegistered) return;
    std::erase_if(mEncounterList, [this](const Ref<Self>& entry) {
      return entry.IsNull() || static_cast<const MapEncounter*>(entry.Get()) == this;
    });
  }
  // The party touched or left the object.
  virtual void OnPartyEnter() {}
  virtual void OnPartyExit() {}
  // The walker on the object, if any, leaves the mode's list of map figures.
  virtual void LeaveMode() {}
  // A regular enemy out of its cooldown engages: an enemy record standing idle.
  bool Engages() const {
    if (coolingDown()) return false;
    const Record& shown = instance();
    return shown.mType == RealmEncounterType::Enemy && shown.mState == RealmEncounterState::Idle;
  }

  Record mEncounterInstance;
  float mEarliestNextEffectiveTime = 0.0f;

 private:
  template <class Pred>
  static void ClearWhere(Pred clears) {
    const std::vector<Ref<Self>> list = mEncounterList;
    for (const Ref<Self>& entry : list) {
      Self* e = entry.Get();
      if (!e) continue;
      if (clears(*e)) e->Clear();
      static_cast<MapEncounter*>(e)->mRegistered = false;
    }
    mEncounterList.clear();
  }

  bool mRegistered = false;
  static inline std::vector<Ref<Self>> mEncounterList;
};
