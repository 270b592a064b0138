#pragma once
// RealmEncounter: the component of a map object that shows one encounter of the Realm
// cache (an enemy group, a boss, the loot a battle left). It decides when the party
// engages: a regular enemy fights as soon as the party walks into it; the boss and the
// loot chest (subclasses) answer through their HUD markers instead.
//
// Every live encounter component is kept in one static registry of weak handles; the
// controller and the battle side find encounters there by id. A component adds itself
// when its object is created and leaves when it is destroyed. The instance a component
// shows is the Realm cache's record, looked up by id at each read, so the server's
// updates are seen at once; a copy taken at set-up stands in once the cache drops it.
// Main thread only.

#include <cstdint>
#include <optional>
#include <vector>

#include "model/RealmEncounterInstance.h"
#include "platform/Component.h"
#include "platform/Ref.h"

class Collider;
class RealmAgent;

class RealmEncounter : public Component {
 public:
  // The instance shown: the cache's current record of the id, else the set-up copy.
  const DataStructure::RealmEncounterInstance& instance() const;
  int32_t encounterId() const { return mEncounterInstance.mID; }
  // Stores the instance and caches its state.
  virtual void Setup(const DataStructure::RealmEncounterInstance& instance);
  // OnClear; the walker leaves the controller's enemy list; ClearVisual.
  void Clear();
  // The HUD marks of the subclasses go; the base has none.
  virtual void OnClear() {}
  // Destroys the object at the end of the frame.
  virtual void ClearVisual();
  // Touches are ignored for this many seconds of unscaled time from now.
  void SetCooldown(float seconds);
  bool coolingDown() const;
  RealmEncounterState cachedState() const { return mCachedState; }
  // The walker on the same object, if any.
  RealmAgent* agent() const;

  // The first registered component whose instance has the id; null when none.
  static RealmEncounter* Get(int32_t encounterId);
  static const std::vector<Ref<RealmEncounter>>& GetAll() { return mEncounterList; }
  // Clear on every registered component, then the registry is emptied.
  static void ClearAll();
  // Clear on every registered component whose instance lacks the Persistent flag, then
  // the whole registry is emptied (persistent objects stay in the scene, unregistered).
  static void ClearNonPersistent();
  // The collider belongs to the player walker; the other map objects ask the same.
  static bool IsParty(const Collider& other);

  static void Register();

 protected:
  void Awake() override;
  void OnDestroy() override;
  void OnTriggerEnter(Collider& other) override;
  void OnTriggerExit(Collider& other) override;
  // The party touched or left the object.
  virtual void OnPartyEnter();
  virtual void OnPartyExit() {}

  DataStructure::RealmEncounterInstance mEncounterInstance;
  RealmEncounterState mCachedState{};
  float mEarliestNextEffectiveTime = 0.0f;
  bool mRegistered = false;

 private:
  static void Unregister(const RealmEncounter* encounter);
  static inline std::vector<Ref<RealmEncounter>> mEncounterList;
};

// A boss: its marker's fight button starts the battle once the zone's progress allows
// it, and a pointer leads the party to it from then on.
class RealmEncounterBoss : public RealmEncounter {
 public:
  void Setup(const DataStructure::RealmEncounterInstance& instance) override;
  void OnClear() override;
  // The marker's fight button.
  void OnBossEncounterDecision();
  bool pointerShown() const { return mPointerShown; }
  // The save state's zone progress has reached the zone's requirement.
  static bool ZoneProgressMet();

  static void Register();

 protected:
  void Update() override;
  void OnPartyEnter() override;
  void OnPartyExit() override;

 private:
  bool mPointerShown = false;
};

// A loot chest: tapping its marker asks the server for the loot (once a second at most).
class RealmEncounterObtainable : public RealmEncounter {
 public:
  // Seconds of unscaled time between two accepted taps.
  static constexpr float tapInterval = 1.0f;

  void Setup(const DataStructure::RealmEncounterInstance& instance) override;
  void OnClear() override;
  void ClearVisual() override;
  // The marker's button: sends the trigger request unless a tap was accepted within the
  // last second.
  void OnTapped();

  static void Register();

 protected:
  void OnPartyEnter() override;
  void OnPartyExit() override;

 private:
  std::optional<float> mLastTapTime;
};

// A tutor encounter: the base behaviour.
class RealmEncounterTutor : public RealmEncounter {
 public:
  static void Register();
};
