#pragma once
// MapObject: what the map objects of every map mode share (portals, treasures, springs,
// facilities, coins, the event figure). Each destroys itself when the zone is rebuilt
// (RealmZoneResetStart) and answers the player walker entering and leaving its trigger
// volume; other bodies (patrolling enemies) are ignored, so they neither raise markers
// nor stop the party. An object with an edge pointer removes it when it goes. A mode's
// objects derive from a thin class that names the mode's markers screen, player walker
// and touch control. Main thread only.

#include <glm/vec3.hpp>

#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/Routine.h"

class Collider;
class GameObject;
class UISystemMapMarkers;

class MapObject : public Component {
 public:
  void OnTriggerEnter(Collider& other) override;
  void OnTriggerExit(Collider& other) override;
  bool pointerShown() const { return mPointerShown; }

 protected:
  // Subscribes the zone rebuild; subclasses that override call it first.
  void Awake() override;
  void OnDestroy() override;
  // The zone is rebuilt: the object's place markers and the object go.
  virtual void OnZoneResetStart();
  virtual void OnPartyEnter() {}
  // The party left: the object's place markers go.
  virtual void OnPartyExit() { RemoveMarker(); }

  // ---- The mode's parts
  // The mode's markers screen; null when none is open.
  virtual UISystemMapMarkers* MarkersScreen() const = 0;
  // The collider belongs to the mode's player walker.
  virtual bool IsParty(const Collider& other) const = 0;
  // Sends the mode's auto-run towards the position.
  virtual void RouteTowards(const glm::vec3& position) const = 0;
  // The mode's run state is Explore.
  virtual bool Exploring() const = 0;
  // The mode's party walkers are set up again (after a revive).
  virtual void RefreshParty() const = 0;

  // Removes this object's place markers, when the markers screen is open.
  void RemoveMarker();
  // Tells the touch control that the party touched a map object (it stops).
  static void RaiseTriggerEnter();
  // Takes the edge pointer the markers screen added for this object (null: none), whose
  // tap sends auto-run to where the object then stands.
  void AdoptPointer(GameObject* pointer);
  // A one-use object's end (a treasure opened, a spring drunk from): its effect shows
  // effectAfter seconds in, its model hides modelAfter seconds after that, and the
  // object goes 2 s later; scaled time throughout.
  Routine UsedUp(float effectAfter, float modelAfter);

  Ref<GameObject> mModelRoot;      // the object's model
  Ref<GameObject> mTriggerEffect;  // the effect its use shows

 private:
  bool mPointerShown = false;
};
