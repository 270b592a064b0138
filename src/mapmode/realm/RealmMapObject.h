#pragma once
// RealmMapObject: what the Realm map's portals, treasure, revive spring, facility and
// coins share. Each destroys itself when the zone is rebuilt (RealmZoneResetStart), and
// answers the player walker entering and leaving its trigger volume; the others' bodies
// are ignored. An object with an edge pointer removes it when it goes. Main thread only.

#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/Routine.h"

class Collider;
class GameObject;
class UISystemRealmMarkers;

class RealmMapObject : public Component {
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
  // The HUD's markers screen; null when none is open.
  static UISystemRealmMarkers* Markers();
  // Removes this object's place markers, when the markers screen is open.
  void RemoveMarker();
  // Tells the touch control that the party touched a map object (it stops).
  static void RaiseTriggerEnter();
  // Takes the edge pointer the markers screen added for this object (null: none), whose
  // tap sends auto-run to where the object then stands.
  void AdoptPointer(GameObject* pointer);
  // A one-use object's end (the large treasure opened, the spring drunk from): its
  // effect shows effectAfter seconds in, its model hides modelAfter seconds after that,
  // and the object goes 2 s later.
  Routine UsedUp(float effectAfter, float modelAfter);

  Ref<GameObject> mModelRoot;      // the object's model
  Ref<GameObject> mTriggerEffect;  // the effect its use shows

 private:
  bool mPointerShown = false;
};
